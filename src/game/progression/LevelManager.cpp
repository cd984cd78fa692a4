/*
 * Turns experience into levels, with level, experience and pop-up flag kept in the settings store
 * rather than in the object. AddEX drives the flow: it stores the new experience, compares it with
 * NeedEX and calls Upgrade for each level covered. Upgrade carries out one level's effects, from
 * the stored values to the analytics event and the LevelUp broadcast. The table has to be in place
 * first, since AddEX and Upgrade do nothing while it is empty.
 */
#include "game/progression/LevelManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/Messenger.h"
#include "game/data/ComputerDifficulty.h"
#include "game/data/DataManager.h"
#include "game/data/StoreKeys.h"
#include "game/platform/FlurryManager.h"
#include "game/progression/GameStatistics.h"

namespace mobtown {

void LevelManager::Awake() {
    SingletonScene<LevelManager>::Awake();
    if (IsPendingDestroy() || !levelInfos.empty()) return;
    if (const LevelData* table = DataManager::LevelData())
        levelInfos = table->LevelInfos;
    else
        Log::Warning("can't find level data");
}

int32_t LevelManager::PlayerLevel() { return StoreKeys::CurrentLevel.Get(); }
void LevelManager::SetPlayerLevel(int32_t level) { StoreKeys::CurrentLevel.Set(level); }
int32_t LevelManager::CurrentEX() { return StoreKeys::CurrentEX.Get(); }
void LevelManager::SetCurrentEX(int32_t ex) { StoreKeys::CurrentEX.Set(ex); }
bool LevelManager::ShouldShowLevelUpgrade() { return StoreKeys::LevelUpgradeShow.Get(); }
void LevelManager::SetShouldShowLevelUpgrade(bool show) { StoreKeys::LevelUpgradeShow.Set(show); }

const LevelItem* LevelManager::GetCurLevelInfo() const {
    if (levelInfos.empty()) return nullptr;
    // The empty check above keeps the clamp's upper bound at 0 or more; a stored level of 12 with
    // ten rows then reads row 9.
    return &levelInfos[static_cast<size_t>(std::clamp(PlayerLevel(), 0, MaxLevel()))];
}

int32_t LevelManager::NeedEX() const {
    const LevelItem* level = GetCurLevelInfo();
    return level ? level->NeedEX : 1;
}

// With 7 stored, 50 added and needs of 20 and then 30, the first pass carries over 37 and the
// second 7, which stays in the level reached.
void LevelManager::AddEX(int32_t ex) {
    if (levelInfos.empty()) return;
    for (;;) {
        SetCurrentEX(CurrentEX() + ex);
        const int32_t need = NeedEX();
        if (CurrentEX() < need) return;
        const int32_t surplus = CurrentEX() - need;
        if (!Upgrade()) {
            SetCurrentEX(levelInfos.back().NeedEX);
            return;
        }
        ex = surplus;  // the new level starts from 0
    }
}

bool LevelManager::Upgrade() {
    if (levelInfos.empty() || ReachMaxLevel()) return false;
    const int32_t level = PlayerLevel() + 1;
    SetPlayerLevel(level);
    SetCurrentEX(0);
    SetShouldShowLevelUpgrade(true);
    if (level % 3 == 0) {
        ComputerDifficulty::SetDifficultyGrade(levelInfos[static_cast<size_t>(level)].DifficultyGrade);
        GameStatistics::ResetGameStreak();
    }
    FlurryManager::Upgrade(level);
    // Sent after the store is written, so listeners read the new level; experience still reads 0
    // here, because AddEX adds the surplus afterwards.
    Messenger::Broadcast(MsgType::LevelUp);
    return true;
}

float LevelManager::GetEXProgress() const {
    return std::clamp(static_cast<float>(CurrentEX()) / static_cast<float>(NeedEX()), 0.0f, 1.0f);
}

std::string LevelManager::GetEXProgressStr() const { return fmt::format("{0}/{1}", CurrentEX(), NeedEX()); }

std::string LevelManager::GetLevelIcon(int32_t level, int size) const {
    if (level < 0 || level > MaxLevel()) return {};
    const LevelItem& item = levelInfos[static_cast<size_t>(level)];
    return size == 0 ? item.sIcon : size == 2 ? item.lIcon : item.mIcon;
}

}  // namespace mobtown
