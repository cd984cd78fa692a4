// A crowd whose leader runs and turns the way crowds do keeps every member close: members
// steered at the leader's speed do not fall behind far enough to be dropped as lost.
#include "CrowdFixture.h"

namespace mobtown {
namespace {

class StayTogether : public CrowdFixture {};

TEST_F(StayTogether, AWanderingLeaderKeepsItsWholeCrowdOnEveryTier) {
    // High steps every body on its own; the lower tiers also merge bodies out of view.
    for (Quality tier : {Quality::High, Quality::Medium, Quality::Worst}) {
        Restart();
        QualityManager::SetCurrentQuality(tier);
        CrowdScenarioConfig config;
        config.groupCount = 1;
        config.totalMembers = 40;
        config.stealableCount = 0;
        crowd->BuildArena(config);
        const LooterBellWether& leader = *crowd->leaders()[0];
        float farthest = 0.0f;
        for (int second = 0; second < 30; ++second) {
            crowd->RunFrames(30);
            for (const LooterAgent* m : members(leader))
                farthest = std::max(
                    farthest, Vec3::Distance(At(const_cast<LooterAgent*>(m)), leader.transform().position()));
        }
        EXPECT_EQ(leader.GroupSize(), 40) << "tier " << static_cast<int>(tier) << ": no member was dropped";
        EXPECT_LT(farthest, 14.0f) << "tier " << static_cast<int>(tier);
    }
}

}  // namespace
}  // namespace mobtown
