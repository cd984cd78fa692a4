// Stealing on the real physics: a looter touching a stealable turns its value into members,
// one per full grow threshold (scaled by the quality tier), only while the round runs.
#include "CrowdFixture.h"
#include "game/crowd/GrowthLimits.h"
#include "game/world/Stolenable.h"

namespace mobtown {
namespace {

class Growth : public CrowdFixture {};

TEST_F(Growth, AStolenValueBuysOneMemberPerFullThresholdAndKeepsTheRest) {
    struct Case {
        Quality tier;
        float threshold;  // 30 × the tier's growth factor
    };
    const Case cases[] = {{Quality::High, 30.0f}, {Quality::Medium, 36.0f}, {Quality::Low, 45.0f}};
    for (const auto& c : cases) {
        Restart();
        QualityManager::SetCurrentQuality(c.tier);
        LooterBellWether& g = Group(1, {0, 0, 0}, 3);
        Settle();
        Play(g);
        Game::SetState(GameState::Running);
        ASSERT_FLOAT_EQ(g.GrowThreshold(), c.threshold);
        Stolenable& car = crowd->AddStealable(At(members(g)[1]), 2.5f * c.threshold);
        crowd->RunFrames(1);
        EXPECT_TRUE(car.beStolen());
        EXPECT_EQ(g.GroupSize(), 5) << "two members for two and a half thresholds";
        EXPECT_NEAR(g.processToGrow, 0.5f * c.threshold, 1e-3f);
        EXPECT_FLOAT_EQ(g.score, 2.5f * c.threshold);
    }
}

TEST_F(Growth, AnObjectIsStolenOnceAndOnlyWhileTheRoundRuns) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 2);
    Settle();
    Play(g);
    Stolenable& early = crowd->AddStealable(At(members(g)[0]), 30.0f);
    crowd->RunFrames(2);
    EXPECT_FALSE(early.beStolen()) << "the Ready state steals nothing";
    early.transform().SetPosition({80, 0, 80});

    Game::SetState(GameState::Running);
    // One big object under the leader and both members: three touches, one theft.
    Stolenable& house = crowd->AddStealable(g.transform().position() + Vec3{0, 0, 1}, 30.0f, 6.0f);
    crowd->RunFrames(1);
    EXPECT_TRUE(house.beStolen());
    EXPECT_FALSE(house.gameObject().activeSelf());
    EXPECT_EQ(g.GroupSize(), 3);
    EXPECT_FLOAT_EQ(g.score, 30.0f);
    crowd->RunFrames(2);
    EXPECT_EQ(g.GroupSize(), 3);
}

TEST_F(Growth, NewMembersStandBehindTheLeaderOnBodiesOfTheirOwn) {
    LooterBellWether& g = Group(1, {5, 0, 5}, 0);
    Settle();
    g.AddNewMember(4, false);
    ASSERT_EQ(g.GroupSize(), 4);
    const Vec3 leader = g.transform().position(), forward = g.transform().forward();
    for (LooterAgent* m : members(g)) {
        EXPECT_EQ(m->bellWether, &g);
        ASSERT_NE(m->physicsHost, nullptr);
        EXPECT_EQ(m->physicsHost->MountAgentCount(), 1);
        EXPECT_FALSE(m->physicsHost->rigidbody()->isKinematic());
        const Vec3 back = leader - At(m);
        EXPECT_GE(Vec3::Dot(back, forward), 0.8f - 1e-4f);
        EXPECT_LE(back.Length(), 1.2f + 1e-4f);
    }
    EXPECT_EQ(manager().LooterAgentCount, 4);
    EXPECT_EQ(manager().PhysicsMountPointCount, 4);
}

TEST_F(Growth, AThresholdOfZeroIsReportedAndBuysNothing) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 1);
    g.controller->growThreshold = 0.0f;
    LogCapture log;
    Stolenable& item = crowd->AddStealable({50, 0, 50}, 10.0f);
    g.Steal(item.Value);
    EXPECT_EQ(g.GroupSize(), 1);
    EXPECT_FLOAT_EQ(g.processToGrow, 10.0f);
    EXPECT_TRUE(log.Contains("grow threshold"));
}

TEST_F(Growth, ATinyThresholdEndsTheStealWithABoundedNumberOfMembers) {
    // Below about 1e-7 of the stolen value a threshold no longer changes the float it is taken
    // from; a steal that took it off one member at a time never ended.
    for (float threshold : {1e-45f, 1e-7f, 0.1f}) {
        Restart();
        LooterBellWether& g = Group(1, {0, 0, 0}, 1);
        g.controller->growThreshold = threshold;
        Stolenable& item = crowd->AddStealable({50, 0, 50}, 10.0f);
        g.Steal(item.Value);
        EXPECT_EQ(g.GroupSize(), 1 + kMaxMembersPerSteal) << threshold;
        EXPECT_GE(g.processToGrow, 0.0f);
        EXPECT_FLOAT_EQ(g.score, 10.0f);
    }
}

}  // namespace
}  // namespace mobtown
