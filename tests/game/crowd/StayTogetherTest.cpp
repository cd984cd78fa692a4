// A crowd whose leader runs and turns the way crowds do keeps every member close: members
// steered at the leader's speed do not fall behind far enough to be dropped as lost, and the
// crowd stays as compact on either physics backend.
#include "CrowdFixture.h"

namespace mobtown {
namespace {

class StayTogether : public CrowdFixture {
protected:
    /// Walks a crowd of 40 behind a wandering leader for 30 s on `tier` with the arena's `seed`;
    /// the farthest any member got from the leader, sampled every second.
    float FarthestInAWalk(Quality tier, uint64_t seed) {
        Restart();
        QualityManager::SetCurrentQuality(tier);
        CrowdScenarioConfig config;
        config.groupCount = 1;
        config.totalMembers = 40;
        config.stealableCount = 0;
        config.seed = seed;
        crowd->BuildArena(config);
        const LooterBellWether& leader = *crowd->leaders()[0];
        float farthest = 0.0f;
        for (int second = 0; second < 30; ++second) {
            crowd->RunFrames(30);
            for (LooterAgent* m : members(leader))
                farthest = std::max(farthest, Vec3::Distance(At(m), leader.transform().position()));
        }
        EXPECT_EQ(leader.GroupSize(), 40)
            << "tier " << static_cast<int>(tier) << ", seed " << seed << ": no member was dropped";
        return farthest;
    }
};

TEST_F(StayTogether, AWanderingLeaderKeepsItsWholeCrowdOnEveryTier) {
    // High steps every body on its own; the lower tiers also merge bodies out of view. Twenty
    // arenas, since a few wander paths string any crowd out past 14 m on either backend (over
    // forty arenas, 7 of 120 walks on Box2D and 4 on the crowd backend): a handful of arenas
    // passes or fails by which it happens to hold.
    float sum = 0.0f;
    int walks = 0, strung = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed)
        for (Quality tier : {Quality::High, Quality::Medium, Quality::Worst}) {
            const float farthest = FarthestInAWalk(tier, seed);
            EXPECT_LT(farthest, 18.0f) << "tier " << static_cast<int>(tier) << ", seed " << seed;
            strung += farthest >= 14.0f;
            sum += farthest;
            ++walks;
        }
    EXPECT_LE(strung * 10, walks) << strung << " of " << walks << " walks strung out past 14 m";
    // A leader pushes through the members ahead of it only as fast as they let it, and members
    // rubbing past each other drag each other along: the farthest member ends about 11 m away
    // on average. A crowd that lets its leader slip through strings out behind it to 13 m.
    EXPECT_LT(sum / static_cast<float>(walks), 12.0f);
}

}  // namespace
}  // namespace mobtown
