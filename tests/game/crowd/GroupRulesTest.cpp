// The group's own rules: the conversion streak and the protection it gives, elimination that
// happens once, scaling with the group under its A/B switch, hiding members, and the
// conversion burst's pool and rate limit.
#include <string_view>

#include "CrowdFixture.h"
#include "game/core/ABTest.h"
#include "game/core/Messenger.h"
#include "game/crowd/AgentCulling.h"
#include "game/data/DataManager.h"
#include "game/foundation/ToggleActive.h"
#include "game/progression/GameStatistics.h"
#include "game/ui/effects/ConvertFXFactory.h"

namespace mobtown {
namespace {

// RunFrames steps the crowd at 30 frames per second, so these tests give times as frame counts: 15
// frames are 0.5 s.
class GroupRules : public CrowdFixture {};

TEST_F(GroupRules, ConversionsCloseTogetherBuildAStreakThatEndsAfterASecondWithoutOne) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 0);
    Settle();
    // Each pause of 0.5 s is shorter than the one second that ends a streak, so every call extends
    // the same one.
    for (int i = 0; i < 3; ++i) {
        g.EnrollBuff();
        crowd->RunFrames(15);  // 0.5 s
    }
    EXPECT_EQ(g.buffEnrollCount, 3);
    EXPECT_TRUE(g.inBuff);
    // The loop already ran 15 frames after the last call, so these 20 make 35 in all, enough to
    // pass the one-second limit.
    crowd->RunFrames(20);  // 1.17 s since the last
    EXPECT_EQ(g.buffEnrollCount, 0);
    EXPECT_FALSE(g.inBuff);
}

TEST_F(GroupRules, ALongerStreakGivesWonMembersAShorterProtection) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 0);
    const struct {
        int streak;
        // The samples fit a straight fall of 0.1 s per 15 conversions down to a floor: 0.4 at 0,
        // 0.3 at 15, 0.2 at 30, and still 0.2 at 60.
        float seconds;
    } cases[] = {{0, 0.4f}, {15, 0.3f}, {30, 0.2f}, {60, 0.2f}};
    for (const auto& c : cases) {
        // The count is written directly and no frame runs before it is read, so the streak cannot
        // time out between the two lines.
        g.buffEnrollCount = c.streak;
        EXPECT_NEAR(g.ConvertDuration(), c.seconds, 1e-4f) << "streak " << c.streak;
    }
}

// Counts the kill messages and keeps the last victim. It is registered by address and lives on the
// test's stack, so it must be removed from Messenger before the test returns.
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
    // The statistic is static and may already have a value, so the test compares against a reading
    // taken before the kill.
    const int statsBefore = GameStatistics::SingleRoundKillCount();
    player.KillPlayer(computer);
    // The repeated call must change nothing: the kill count, the message count and the statistic
    // each rise by one in total.
    player.KillPlayer(computer);
    Messenger::RemoveListener(MsgType::KillComputer, &probe, &KillProbe::OnKill);
    EXPECT_EQ(player.killCount, 1);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.lastKilled, &computer);
    EXPECT_EQ(GameStatistics::SingleRoundKillCount(), statsBefore + 1);
    // killBy holds the killer's group ID, and 0 is the group made as the player above.
    EXPECT_EQ(computer.killBy, 0);
    EXPECT_EQ(computer.realTimeRank, -1);

    computer.KillPlayer(player);  // an eliminated group can still be asked; it is not the player's kill
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(GroupRules, TheLeaderScalesWithItsGroupInGameplayGroupBWhichIsTheOneWithoutAHost) {
    struct Case {
        const char* host;  // the host's A/B answer
        int size;
        float scale;
    };
    // With a limit of 100 the scale is 1 + 0.5 × size / 100, capped at 1.5: 50 gives 1.25, while
    // 100 and 400 both give 1.5. Answer A keeps 1.0 at every size, and no host behaves like B.
    const Case cases[] = {{"none", 0, 1.0f}, {"none", 50, 1.25f}, {"none", 100, 1.5f}, {"none", 400, 1.5f},
                          {"B", 50, 1.25f},  {"A", 50, 1.0f},     {"A", 400, 1.0f}};
    for (const Case& c : cases) {
        // Drops the host set by the previous case, so that a "none" case really runs without one.
        ABTest::Reset();
        if (std::string_view(c.host) != "none")
            ABTest::SetHost([&c] { return std::string_view(c.host) == "B" ? 1 : 0; });
        LooterBellWether& g = Group(1, {0, 0, 0}, 0);
        g.MaxGroupSize = 100;
        g.transform().SetLocalScale(Vec3::One());
        g.GroupScale(c.size);
        EXPECT_NEAR(g.transform().localScale().x, c.scale, 1e-4f) << "host " << c.host << " at " << c.size;
        Restart();
    }
    // The last host function holds a reference to a loop variable that no longer exists, so it
    // must be gone before anything asks for an answer again.
    ABTest::Reset();
}

TEST_F(GroupRules, TheTopRankMarkerFollowsIsFirstAndEveryRoundStartsWithoutIt) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 0);
    ASSERT_NE(g.No1Toggle, nullptr) << "the group template carries the marker";
    g.SetIsFirst(true);
    EXPECT_TRUE(g.IsFirst());
    EXPECT_TRUE(g.No1Toggle->IsOn());
    g.SetIsFirst(false);
    EXPECT_FALSE(g.No1Toggle->IsOn());
    g.SetIsFirst(true);
    // The marker is switched on just before, so finding it off can only come from the reset.
    g.ResetPlayerState();
    EXPECT_FALSE(g.No1Toggle->IsOn());
}

TEST_F(GroupRules, EveryLooterStandsForItsCrowdInItsLeadersSkinColour) {
    const SkinSetting* skins = DataManager::SkinData();
    ASSERT_NE(skins, nullptr);
    for (int skinID : {0, 1}) {
        LooterBellWether& g = crowd->AddGroup(1 + skinID, {20.0f * skinID, 0, 0}, 1, skinID, 0);
        const Color expected = skins->GetRepresentColor(skinID);
        // Ruling out white first keeps the two comparisons below from passing on a plain white
        // default.
        EXPECT_NE(expected, Color::White()) << "skin " << skinID << " has a colour of its own";
        EXPECT_EQ(g.Host->RepresentColor(), expected) << "the leader, skin " << skinID;
        EXPECT_EQ(members(g)[0]->Host->RepresentColor(), expected) << "a member, skin " << skinID;
    }
}

TEST_F(GroupRules, HiddenMembersAreLeftOutOfDrawingOrSwitchedOffWithoutInstancing) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 3);
    // The same members go through both passes, so ShowFollower has to restore them fully in the
    // first for the second to start from visible ones.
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
            // Both flags are checked in both modes, because hiding uses a different one in each:
            // canShow with instancing, the active state without.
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
    // The store holds the idle bursts, so each burst that is playing makes it one smaller, and a
    // skipped one leaves it unchanged.
    const size_t idle = fx->store.size();
    ConvertFXFactory::Play({1, 0, 1}, false);
    ConvertFXFactory::Play({2, 0, 1}, false);
    EXPECT_EQ(fx->store.size(), idle - 1) << "the second came too soon";
    ConvertFXFactory::Play({3, 0, 1}, true);
    EXPECT_EQ(fx->store.size(), idle - 2) << "forced bursts always show";
    crowd->RunFrames(5);
    ConvertFXFactory::Play({4, 0, 1}, false);
    EXPECT_EQ(fx->store.size(), idle - 2) << "a forced burst restarts the interval";
    // Eleven frames, about 0.37 s, have now passed since the forced burst, which is more than the
    // 0.3 s interval; after five it was only about 0.17 s.
    crowd->RunFrames(6);
    ConvertFXFactory::Play({5, 0, 1}, false);
    EXPECT_EQ(fx->store.size(), idle - 3);
    crowd->RunFrames(61);  // two seconds
    EXPECT_EQ(fx->store.size(), idle);
}

}  // namespace
}  // namespace mobtown
