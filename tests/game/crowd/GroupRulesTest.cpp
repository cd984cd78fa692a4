// The group's own rules: the conversion streak and the protection it gives, elimination that
// happens once, scaling with the group under its A/B switch, hiding members, and the
// conversion burst's pool and rate limit.
#include "CrowdFixture.h"
#include "game/core/Messenger.h"
#include "game/presentation/AgentCulling.h"
#include "game/progression/GameStatistics.h"
#include "game/ui/effects/ConvertFXFactory.h"

namespace mobtown {
namespace {

class GroupRules : public CrowdFixture {};

TEST_F(GroupRules, ConversionsCloseTogetherBuildAStreakThatEndsAfterASecondWithoutOne) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 0);
    Settle();
    for (int i = 0; i < 3; ++i) {
        g.EnrollBuff();
        crowd->RunFrames(15);  // 0.5 s
    }
    EXPECT_EQ(g.buffEnrollCount, 3);
    EXPECT_TRUE(g.inBuff);
    crowd->RunFrames(20);  // 1.17 s since the last
    EXPECT_EQ(g.buffEnrollCount, 0);
    EXPECT_FALSE(g.inBuff);
}

TEST_F(GroupRules, ALongerStreakGivesWonMembersAShorterProtection) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 0);
    const struct {
        int streak;
        float seconds;
    } cases[] = {{0, 0.4f}, {15, 0.3f}, {30, 0.2f}, {60, 0.2f}};
    for (const auto& c : cases) {
        g.buffEnrollCount = c.streak;
        EXPECT_NEAR(g.ConvertDuration(), c.seconds, 1e-4f) << "streak " << c.streak;
    }
}

struct KillProbe {
    int calls = 0;
    LooterBellWether* lastKilled = nullptr;
    void OnKill(LooterBellWether*, LooterBellWether* killed) {
        ++calls;
        lastKilled = killed;
    }
};

TEST_F(GroupRules, AGroupIsEliminatedOnceAndThePlayersKillsAreAnnounced) {
    LooterBellWether& player = Group(0, {0, 0, 0}, 3);
    LooterBellWether& computer = Group(4, {30, 0, 0}, 0);
    KillProbe probe;
    Messenger::AddListener(MsgType::KillComputer, &probe, &KillProbe::OnKill);
    const int statsBefore = GameStatistics::KillCount();
    player.KillPlayer(computer);
    player.KillPlayer(computer);
    Messenger::RemoveListener(MsgType::KillComputer, &probe, &KillProbe::OnKill);
    EXPECT_EQ(player.killCount, 1);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.lastKilled, &computer);
    EXPECT_EQ(GameStatistics::KillCount(), statsBefore + 1);
    EXPECT_EQ(computer.killBy, 0);
    EXPECT_EQ(computer.realTimeRank, -1);

    computer.KillPlayer(player);  // an eliminated group can still be asked; it is not the player's kill
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(GroupRules, TheLeaderScalesWithItsGroupOnlyUnderTheSwitch) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 0);
    g.MaxGroupSize = 100;
    const struct {
        bool on;
        int size;
        float scale;
    } cases[] = {{false, 50, 1.0f}, {true, 0, 1.0f}, {true, 50, 1.25f}, {true, 100, 1.5f}, {true, 400, 1.5f}};
    for (const auto& c : cases) {
        LooterBellWether::ScaleWithGroupSize = c.on;
        g.transform().SetLocalScale(Vec3::One());
        g.GroupScale(c.size);
        EXPECT_NEAR(g.transform().localScale().x, c.scale, 1e-4f)
            << (c.on ? "on" : "off") << " at " << c.size;
    }
    LooterBellWether::ScaleWithGroupSize = false;
}

TEST_F(GroupRules, HiddenMembersAreLeftOutOfDrawingOrSwitchedOffWithoutInstancing) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 3);
    for (bool instancing : {true, false}) {
        QualityManager::SetGPUInstancingEnable(instancing);
        g.HideFollower();
        for (LooterAgent* m : members(g)) {
            if (instancing) {
                EXPECT_FALSE(m->agentCulling->canShow);
            } else {
                EXPECT_FALSE(m->gameObject().activeSelf());
            }
        }
        g.ShowFollower();
        for (LooterAgent* m : members(g)) {
            EXPECT_TRUE(m->agentCulling->canShow);
            EXPECT_TRUE(m->gameObject().activeSelf());
        }
    }
    QualityManager::SetGPUInstancingEnable(true);
}

TEST_F(GroupRules, UnforcedBurstsWithinTheTiersIntervalAreSkippedAndAllGoBackToThePool) {
    QualityManager::SetCurrentQuality(Quality::Medium);  // 0.3 s between unforced bursts
    ConvertFXFactory* fx = ConvertFXFactory::Instance();
    ASSERT_NE(fx, nullptr);
    const size_t idle = fx->store.size();
    ConvertFXFactory::Play({1, 0, 1}, false);
    ConvertFXFactory::Play({2, 0, 1}, false);
    EXPECT_EQ(fx->store.size(), idle - 1) << "the second came too soon";
    ConvertFXFactory::Play({3, 0, 1}, true);
    EXPECT_EQ(fx->store.size(), idle - 2) << "forced bursts always show";
    crowd->RunFrames(5);
    ConvertFXFactory::Play({4, 0, 1}, false);
    EXPECT_EQ(fx->store.size(), idle - 2) << "a forced burst restarts the interval";
    crowd->RunFrames(6);
    ConvertFXFactory::Play({5, 0, 1}, false);
    EXPECT_EQ(fx->store.size(), idle - 3);
    crowd->RunFrames(61);  // two seconds
    EXPECT_EQ(fx->store.size(), idle);
}

}  // namespace
}  // namespace mobtown
