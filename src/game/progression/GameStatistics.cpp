#include "game/progression/GameStatistics.h"

#include <algorithm>
#include <array>

#include "game/core/Game.h"
#include "game/core/GroupChange.h"
#include "game/core/Messenger.h"
#include "game/core/StealGain.h"
#include "game/data/DataManager.h"
#include "game/data/StoreKeys.h"

namespace mobtown {
namespace {

struct Listener {
    void OnGroupSizeChange(const GroupChange& change) {
        if (change.groupID != 0) return;
        if (change.kind == GroupChangeKind::Grown && Game::IsRunning()) {
            // The round's largest size counts the leader.
            GameStatistics::SetSingleRoundMaxSize(
                std::max(GameStatistics::SingleRoundMaxSize(), change.groupSize + 1));
            GameStatistics::Convert();
        } else if (change.kind == GroupChangeKind::Converted) {
            if (change.otherIsAnimal) GameStatistics::CollectAnimal();
            GameStatistics::ConvertOther();
        }
    }
    void OnKillComputer(LooterBellWether*, LooterBellWether*) { GameStatistics::KillComputer(); }
    void OnPlayerSteal(const StealGain& gain) {
        if (gain.type == StolenableType::Tree) GameStatistics::CollectTree();
        if (gain.type == StolenableType::Car) GameStatistics::CollectCar();
    }
};

Listener listener;

}  // namespace

void GameStatistics::StartListening() {
    StopListening();
    Messenger::AddListener(MsgType::GroupSizeChange, &listener, &Listener::OnGroupSizeChange);
    Messenger::AddListener(MsgType::KillComputer, &listener, &Listener::OnKillComputer);
    Messenger::AddListener(MsgType::PlayerSteal, &listener, &Listener::OnPlayerSteal);
}

void GameStatistics::StopListening() {
    Messenger::RemoveListener(MsgType::GroupSizeChange, &listener, &Listener::OnGroupSizeChange);
    Messenger::RemoveListener(MsgType::KillComputer, &listener, &Listener::OnKillComputer);
    Messenger::RemoveListener(MsgType::PlayerSteal, &listener, &Listener::OnPlayerSteal);
}

void GameStatistics::PlayerSurvive(bool victory) {
    StoreKeys::SurviveRoundCount.Set(StoreKeys::SurviveRoundCount.Get() + 1);
    if (!victory) {
        ResetGameStreak();
        return;
    }
    StoreKeys::VictoryRoundCount.Set(StoreKeys::VictoryRoundCount.Get() + 1);
    const int streak = GameStreakCount() + 1;
    StoreKeys::GameStreak.Set(streak);
    if (streak % 2 == 0)
        if (const ComputerDifficulty* computers = DataManager::ComputerData())
            computers->IncreaseDifficulty();
}

void GameStatistics::PlayerDeath() {
    StoreKeys::DeathRoundCount.Set(StoreKeys::DeathRoundCount.Get() + 1);
    ResetGameStreak();
    if (const ComputerDifficulty* computers = DataManager::ComputerData()) computers->ReduceDifficulty();
}

int GameStatistics::GameStreakCount() { return StoreKeys::GameStreak.Get(); }

void GameStatistics::ResetGameStreak() { StoreKeys::GameStreak.Set(0); }

int GameStatistics::SurviveRoundCount() { return StoreKeys::SurviveRoundCount.Get(); }
int GameStatistics::PlayRoundCount() { return StoreKeys::PlayRoundCount.Get(); }
void GameStatistics::CollectKey() { StoreKeys::CollectKeyCount.Set(StoreKeys::CollectKeyCount.Get() + 1); }
bool GameStatistics::HasNewSkinUnlock() { return StoreKeys::HasNewSkinUnlock.Get(); }
void GameStatistics::SetHasNewSkinUnlock(bool unlocked) { StoreKeys::HasNewSkinUnlock.Set(unlocked); }

bool GameStatistics::ShouldShowRate() {
    static constexpr std::array<int, 4> canRateLevel{3, 5, 10, 20};
    const int index = StoreKeys::RateLevelIndex.Get();
    return !StoreKeys::AlreadyRate.Get() && index >= 0 && index < static_cast<int>(canRateLevel.size()) &&
           StoreKeys::VictoryRoundCount.Get() == canRateLevel[static_cast<size_t>(index)];
}

void GameStatistics::NextCanRateLevel() {
    StoreKeys::RateLevelIndex.Set(StoreKeys::RateLevelIndex.Get() + 1);
}

}  // namespace mobtown
