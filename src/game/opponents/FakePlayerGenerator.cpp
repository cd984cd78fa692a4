/*
 * Hands out looks and names to the computer crowds from pools that shrink as ids are drawn. Init
 * has to run before a round's draws: it fills the three look pools, then takes out what resembles
 * the player's saved look. GeneratorFakePlayer draws from what is left. When the player changes
 * look, KeepPlayerLookUnique returns the old ids, withdraws the new ones and redraws the leaders
 * that clash.
 */
#include "game/opponents/FakePlayerGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/data/DataManager.h"
#include "game/data/StoreKeys.h"

namespace mobtown {
namespace {

// A name comes back only once more than 70 % of the list has been used since the last refill.
constexpr float kNameRefillShare = 0.3f;

bool Contains(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

const std::vector<std::vector<int32_t>> FakePlayerGenerator::similarSkins = {
    {0, 21, 30, 32, 35}, {1},          {3, 11, 12, 17, 18, 25}, {4, 6, 16, 26, 37}, {5, 29},
    {9, 13, 22, 24, 33}, {10, 23, 27}, {15, 19, 20, 36},        {31, 34},
};

void FakePlayerGenerator::Awake() {
    SingletonScene<FakePlayerGenerator>::Awake();
    if (IsPendingDestroy()) return;
    if (!skinData) skinData = DataManager::SkinData();
    if (!bagData) bagData = DataManager::BagData();
}

void FakePlayerGenerator::Init() {
    normalPool.clear();
    rarePool.clear();
    legendaryPool.clear();
    if (skinData)
        for (const SkinItem& item : skinData->SkinItems) PushPool(item.SkinID);
    // Removal has to follow the fill, or the player's look-alikes would be free again. The bag id
    // goes through the same pools because a computer crowd wears skin n with bag n.
    RemovePoolWithSimilar(StoreKeys::UserSkinID.Get());
    RemovePoolWithSimilar(StoreKeys::UserBagID.Get());

    const std::vector<std::string>* names = DataManager::AINames();
    const auto n = names ? static_cast<int32_t>(names->size()) : 0;
    // With 100 names the refill happens at 30 left but not at 31. The pool is cleared first, since
    // adding all indices to the leftovers would list some names twice.
    if (static_cast<float>(NamePool.size()) <= kNameRefillShare * static_cast<float>(n)) {
        NamePool.clear();
        for (int32_t i = 0; i < n; ++i) NamePool.push_back(i);
    }
}

// The pool must not be empty, as there would be no element to take; PopID and GeneratorFakePlayer
// check this before they call.
int32_t FakePlayerGenerator::TakeRandom(std::vector<int32_t>& pool) {
    const auto at = static_cast<size_t>(Random::Rules().Range(0, static_cast<int>(pool.size())));
    const int32_t id = pool[at];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    return id;
}

int32_t FakePlayerGenerator::PopID() {
    const float r = Random::Rules().Value();
    std::vector<int32_t>* pool = r < 0.65f ? &normalPool : r < 0.9f ? &rarePool : &legendaryPool;
    // Each test looks at the pool chosen so far: a draw of 0.95 with no legendary or common look
    // left ends at the rare pool.
    if (pool->empty()) pool = &normalPool;
    if (pool->empty()) pool = &rarePool;
    if (pool->empty()) pool = &legendaryPool;
    if (pool->empty()) {
        Log::Warning("no free look left for a computer crowd: the skin table is too small");
        return skinData && !skinData->SkinItems.empty() ? skinData->SkinItems.front().SkinID : 0;
    }
    return TakeRandom(*pool);
}

FakePlayerGenerator::PlayerInfo FakePlayerGenerator::GeneratorFakePlayer() {
    PlayerInfo info;
    info.skinID = info.bagID = PopID();
    const std::vector<std::string>* names = DataManager::AINames();
    if (!NamePool.empty() && names) {
        const int32_t index = TakeRandom(NamePool);
        // NamePool outlives a round, so an index could lie beyond a shorter list; the name then
        // stays empty and the index is still used up.
        if (index < static_cast<int32_t>(names->size()))
            info.playerName = (*names)[static_cast<size_t>(index)];
    }
    const LevelData* levels = DataManager::LevelData();
    const int maxLevel =
        levels && !levels->LevelInfos.empty() ? static_cast<int>(levels->LevelInfos.size()) - 1 : 0;
    info.level = Random::Rules().Range(0, maxLevel + 1);  // both ends included
    return info;
}

std::vector<int32_t>& FakePlayerGenerator::GetPool(int32_t id) {
    const SkinItem* item = skinData ? skinData->GetSkinItem(id) : nullptr;
    const SkinKind kind = item ? item->skinKind : SkinKind::Common;
    return kind == SkinKind::Rare ? rarePool : kind == SkinKind::Legendary ? legendaryPool : normalPool;
}

void FakePlayerGenerator::PushPool(int32_t id) {
    std::vector<int32_t>& pool = GetPool(id);
    // Ids must stay unique within a pool because RemovePool erases one occurrence; a second copy
    // would remain drawable.
    if (!Contains(pool, id)) pool.push_back(id);
}

void FakePlayerGenerator::RemovePool(int32_t id) {
    std::vector<int32_t>& pool = GetPool(id);
    if (auto it = std::find(pool.begin(), pool.end(), id); it != pool.end()) pool.erase(it);
}

const std::vector<int32_t>* FakePlayerGenerator::GetSimilarSkin(int32_t id) {
    for (const auto& group : similarSkins)
        if (Contains(group, id)) return &group;
    return nullptr;
}

bool FakePlayerGenerator::IsSimilarSkin(int32_t a, int32_t b) {
    if (a == b) return true;
    const std::vector<int32_t>* group = GetSimilarSkin(a);
    return group && Contains(*group, b);
}

bool FakePlayerGenerator::NomanUseSkin(int32_t id) {
    const LooterManager* manager = LooterManager::Instance();
    if (!manager) return true;
    for (const LooterBellWether* leader : manager->BellWethers)
        if (leader && leader->SkinID == id) return false;
    return true;
}

void FakePlayerGenerator::PushPoolWithSimilar(int32_t id) {
    if (NomanUseSkin(id)) PushPool(id);
    if (const std::vector<int32_t>* group = GetSimilarSkin(id))
        for (int32_t other : *group)
            if (other != id && NomanUseSkin(other)) PushPool(other);
}

void FakePlayerGenerator::RemovePoolWithSimilar(int32_t id) {
    // This covers an id that is in no group, such as 2; for a grouped id the loop below meets it
    // again and finds nothing to erase.
    RemovePool(id);
    if (const std::vector<int32_t>* group = GetSimilarSkin(id))
        for (int32_t other : *group) RemovePool(other);
}

void FakePlayerGenerator::KeepPlayerLookUnique(int32_t oldSkinID, int32_t oldBagID, int32_t newSkinID,
                                               int32_t newBagID) {
    if (oldSkinID != newSkinID) PushPoolWithSimilar(oldSkinID);
    if (oldBagID != newBagID) PushPoolWithSimilar(oldBagID);
    // Withdrawal comes after the return: going from skin 0 to 21 puts back unworn ids of their
    // shared group, and this takes them out again. The bag is withdrawn even when unchanged,
    // because the old skin's group may just have returned looks that resemble it.
    RemovePoolWithSimilar(newSkinID);
    RemovePoolWithSimilar(newBagID);
    LooterManager* manager = LooterManager::Instance();
    if (!manager) return;
    for (LooterBellWether* leader : manager->BellWethers) {
        if (!leader || leader->GroupID == 0) continue;
        if (!IsSimilarSkin(leader->SkinID, newSkinID) && !IsSimilarSkin(leader->BagID, newBagID)) continue;
        const int32_t id = PopID();
        // The replaced id is not put back into a pool, because it resembles the player's new look.
        leader->SetPlayerInfo(leader->GroupID, id, id, true);
    }
}

}  // namespace mobtown
