/*
 * Answers whether a skin or bag is owned by asking the catalogue first and the settings store
 * second. The unlock methods write only the store, so a later ownership query sees the change
 * without any cached state to refresh. Without a catalogue, the store entry alone decides.
 */
#include "game/progression/SkinManager.h"

#include "game/data/BagSetting.h"
#include "game/data/DataManager.h"
#include "game/data/SkinSetting.h"
#include "game/data/StoreKeys.h"
#include "game/platform/FlurryManager.h"

namespace mobtown {

// Stops the build if the public prefixes differ from the ones the store entries are really written
// under.
static_assert(SkinManager::SkinUnlockKey == StoreKeys::SkinUnlock.prefix);
static_assert(SkinManager::BagUnlockKey == StoreKeys::BagUnlock.prefix);

void SkinManager::Awake() {
    SingletonScene<SkinManager>::Awake();
    if (IsPendingDestroy()) return;
    skinData = DataManager::SkinData();
    bagData = DataManager::BagData();
}

bool SkinManager::IsSkinUnlock(int32_t skinID) const {
    const SkinItem* item = skinData ? skinData->GetSkinItem(skinID) : nullptr;
    if (item && item->unlockMethod.GainType == SkinGainType::Free) return true;
    return StoreKeys::SkinUnlock.Get(skinID);
}

bool SkinManager::IsBagUnlock(int32_t bagID) const {
    const BagItem* item = bagData ? bagData->GetBagItem(bagID) : nullptr;
    if (item && item->unlockMethod.GainType == SkinGainType::Free) return true;
    return StoreKeys::BagUnlock.Get(bagID);
}

void SkinManager::UnlockSkin(int32_t skinID) {
    S_UnlockSkin(skinID);
    FlurryManager::SkinUnlock(skinID);
}

void SkinManager::UnlockBag(int32_t bagID) {
    S_UnlockBag(bagID);
    FlurryManager::BagUnlock(bagID);
}

void SkinManager::S_UnlockSkin(int32_t skinID) { StoreKeys::SkinUnlock.Set(skinID, true); }

void SkinManager::S_UnlockBag(int32_t bagID) { StoreKeys::BagUnlock.Set(bagID, true); }

// An identifier still counts while either half is locked: an owned skin 21 with a locked bag 21
// would give true if 21 is listed.
bool SkinManager::HasProgressReward() const {
    for (int32_t id : rewardIDs)
        if (!IsSkinUnlock(id) || !IsBagUnlock(id)) return true;
    return false;
}

}  // namespace mobtown
