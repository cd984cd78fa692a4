// The achievements, as far as the round and the main menu call them. No achievement is defined
// yet: nothing is ever reached, no reward ever waits and the main menu's hint follows
// only what the menu itself sets.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/AchievementData.h"
#include "game/data/StoreKeys.h"

namespace mobtown {

class AchievementManager {
public:
    AchievementManager() = delete;

    /// Settles the finished round against every achievement. Nothing to settle yet.
    static void RoundSettlement() {}
    /// The achievements whose rewards wait to be shown on the main menu, in order. None yet.
    static std::vector<int32_t> GetWaitRewardList() { return {}; }
    /// The achievement `id`, or null. None is defined yet.
    static const AchievementRecord* GetAchievement(int32_t /*id*/) { return nullptr; }
    /// Hands out the reward of achievement `id`. Nothing to hand out yet.
    static void AchievementReward(int32_t /*id*/) {}
    /// Rewards wait: the main menu marks its skin button.
    static bool ShouldTipSkinOnMainMenu() { return StoreKeys::ShouldTipSkin.Get(); }
    static void SetShouldTipSkinOnMainMenu(bool tip) { StoreKeys::ShouldTipSkin.Set(tip); }
};

}  // namespace mobtown
