// Which skins and bags the player owns. Ownership lives only in the settings store, one entry
// per item ("SkinUnlock_21", "BagUnlock_21"); free items are owned without an entry. Nothing
// ever locks an item again, and unlocking never changes what the player wears.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/data/LookIDs.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {

class SkinSetting;
class BagSetting;

class SkinManager : public SingletonScene<SkinManager> {
public:
    static constexpr std::string_view SkinUnlockKey = "SkinUnlock_";
    static constexpr std::string_view BagUnlockKey = "BagUnlock_";
    /// What the progress reward gives, in this order; each number names both a skin and a bag.
    /// The reward menu and the chest room draw from the same list.
    static constexpr const auto& rewardIDs = kProgressRewardIDs;

    /// The catalogues, taken from the data sets when the manager is created.
    const SkinSetting* skinData = nullptr;
    const BagSetting* bagData = nullptr;

    /// Owned: free in the catalogue, or its store entry holds 1. An identifier the catalogue
    /// does not have is owned only through its store entry.
    bool IsSkinUnlock(int32_t skinID) const;
    bool IsBagUnlock(int32_t bagID) const;
    /// Writes the ownership entry, then reports the unlock to analytics.
    void UnlockSkin(int32_t skinID);
    void UnlockBag(int32_t bagID);
    /// Only write the ownership entry.
    static void S_UnlockSkin(int32_t skinID);
    static void S_UnlockBag(int32_t bagID);
    /// Some identifier of rewardIDs is still locked as a skin or as a bag.
    bool HasProgressReward() const;

    void Awake() override;
};

}  // namespace mobtown
