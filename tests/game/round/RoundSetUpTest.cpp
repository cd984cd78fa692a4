// How a round is prepared (where and how big the crowds start), how the player's elimination ends
// it, and what stands still while play is paused (the break, a lost focus).
#include <gtest/gtest.h>

#include "RoundFixture.h"
#include "game/crowd/LooterAgent.h"
#include "game/data/StoreKeys.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/LevelManager.h"
#include "game/screens/GameResult.h"

namespace mobtown {
namespace {

// Drives whole rounds through the fixture and checks where crowds start, how the player's
// elimination settles the round and what a pause holds still. Each test calls Prepare, mostly then
// Start, and lets simulated time pass by frames, seconds or a clock value. Stored values such as
// the round count or the level are written before Prepare, which reads them. Eliminations are
// forced by moving the player's leader next to a member of a larger crowd. Distances are measured
// on the ground plane: Flat zeroes y in its own copies of both points.
float Flat(Vec3 a, Vec3 b) {
    a.y = b.y = 0;
    return Vec3::Distance(a, b);
}

class RoundSetUp : public RoundFixture {};

TEST_F(RoundSetUp, ThePlayerStartsAtTheSpecialPointThenAtAGiftPointThenAtAPlayerStart) {
    struct Case {
        int playedBefore;
        Vec3 start;
    };
    for (Case c : {Case{0, kSpecial}, {1, kGift}, {2, kGift}, {3, kSpawn}, {9, kSpawn}}) {
        // The count has to be stored before Prepare, which picks the start point from it: 0 gives
        // the special point, 1 and 2 a gift point, 3 and above the player start.
        StoreKeys::PlayRoundCount.Set(c.playedBefore);
        Prepare();
        EXPECT_LT(Flat(Player().transform().position(), c.start), 0.01f)
            << c.playedBefore << " rounds played";
        // Index 0 is the player's own leader, which stands on the start point, so the clearance
        // check begins at 1.
        for (size_t i = 1; i < Leaders().size(); ++i)
            EXPECT_GE(Flat(Leaders()[i]->transform().position(), c.start), MapInfo::kComputerStartClearance);
    }
}

TEST_F(RoundSetUp, TheTenCrowdsAreBuiltOnceAndDressedEveryRound) {
    Prepare();
    // A copy, not a reference: the second Prepare is compared with the pointers as they were after
    // the first.
    const std::vector<LooterBellWether*> first = Leaders();
    // Stops the test here on a wrong count, since the loop below indexes ten entries.
    ASSERT_EQ(first.size(), 10u);
    for (int id = 0; id < 10; ++id) {
        EXPECT_EQ(first[static_cast<size_t>(id)]->GroupID, id);
        EXPECT_FALSE(first[static_cast<size_t>(id)]->PlayerName.empty()) << "group " << id;
    }
    EXPECT_EQ(round->mainPlayer, first[0]);
    EXPECT_EQ(Player().SkinID, StoreKeys::UserSkinID.Get());
    Prepare();
    EXPECT_EQ(Leaders(), first) << "the same leaders, cleared and placed again";
    EXPECT_EQ(Game::State(), GameState::Ready);
    EXPECT_TRUE(LooterManager::Instance()->simulateEnable()) << "the crowds stand behind the menu, simulated";
}

TEST_F(RoundSetUp, ThePlayersCrowdStartsWithItsLevelInMembersOneFewerWhileALevelUpWaits) {
    struct Case {
        int level;
        bool levelUpWaits;
        int members;
    };
    // A waiting level-up takes one member off: level 5 starts with 4 and level 1 with none, while
    // PlayerLevel still reads the full level.
    for (Case c : {Case{0, false, 0}, {1, true, 0}, {5, false, 5}, {5, true, 4}}) {
        LevelManager::SetPlayerLevel(c.level);
        // Written in every pass, because the flag is stored and the true of one case would
        // otherwise carry into the next.
        LevelManager::SetShouldShowLevelUpgrade(c.levelUpWaits);
        Prepare();
        EXPECT_EQ(Player().GroupSize(), c.members)
            << "level " << c.level << (c.levelUpWaits ? ", level-up waits" : "");
        EXPECT_EQ(Player().PlayerLevel, c.level);
    }
}

class RoundEnd : public RoundFixture {
protected:
    // The computer crowd with the most members, and the player's leader put against its first member.
    LooterBellWether& PutPlayerAgainstALargerCrowd() {
        LooterBellWether* killer = Leaders()[1];
        // Group 0 is the player and is skipped. The strict comparison keeps the first of equally
        // large crowds.
        for (LooterBellWether* leader : Leaders())
            if (leader->GroupID != 0 && leader->GroupSize() > killer->GroupSize()) killer = leader;
        EXPECT_GT(killer->GroupSize(), Player().GroupSize());
        // The follower lists are indexed by group, and front() needs at least one follower in the
        // killer's list.
        const auto& members = LooterManager::Instance()->FollowerAgents[static_cast<size_t>(killer->GroupID)];
        // An offset of 0.9 along x puts the leader beside the member rather than on the same spot.
        Player().transform().SetPosition(members.front()->transform().position() + Vec3{0.9f, 0, 0});
        return *killer;
    }
};

TEST_F(RoundEnd, ThePlayersEliminationWithNineCrowdsAliveOpensTheDeathMenuAtTenthPlace) {
    Prepare();
    Start();
    Player().controller->StartPlay();
    RunSeconds(1);
    // The name is copied now because the expected death message is built from it after the
    // elimination.
    const std::string killer = PutPlayerAgainstALargerCrowd().PlayerName;
    // Emptied so that the death message found below can only come from the next three frames.
    Shown().clear();
    RunFrames(3);
    ASSERT_TRUE(Player().hasKilled);
    EXPECT_EQ(Game::State(), GameState::Settlement);
    EXPECT_TRUE(Has("dead: " + killer + " rank 10 reward 1")) << ::testing::PrintToString(Shown());
    EXPECT_EQ(GameResult::Instance()->PlayerRank(), 10);
    EXPECT_EQ(GameStatistics::DeathRoundCount(), 1);
    EXPECT_EQ(GameStatistics::PlayRoundCount(), 1) << "a death settles the round too";
    EXPECT_EQ(UIManager::Instance()->GetOpenedView<GameMenu>(UIInfo::GameMenu), nullptr) << "the HUD closed";
    EXPECT_FALSE(LooterManager::Instance()->simulateEnable());
    EXPECT_FALSE(round->IsTiming());
}

TEST_F(RoundEnd, ANewRoundStartsWithThePlayersCrowdStandingWhereverTheLastRoundSteeredIt) {
    Prepare();
    Start();
    Input::QueueStickAxes({1, 0});
    RunSeconds(1);
    // Releasing the stick leaves the crowd with a direction from this round but no live input,
    // which is the state the next round must not inherit.
    Input::QueueStickAxes({0, 0});
    ASSERT_TRUE(Player().controller->IsStartPlay()) << "the stick started the crowd";
    PutPlayerAgainstALargerCrowd();
    RunFrames(3);
    ASSERT_TRUE(Player().hasKilled);

    // The death menu goes back to the main menu; the next round starts and pauses, and play
    // goes on (the round starts every living crowd then) before the stick was touched.
    Prepare();
    Start();
    RunSeconds(0.5f);
    // Pausing and continuing sets the crowd to playing without any stick input, so a direction
    // kept from the last round would show up as movement.
    scene->BroadcastFocus(false);
    RoundControl::Current()->ContinueAfterPause();
    ASSERT_TRUE(Player().controller->IsStartPlay());
    const Vec3 at = Player().transform().position();
    RunSeconds(1);
    EXPECT_LT(Flat(Player().transform().position(), at), 0.01f)
        << "the crowd stands until the stick is touched";

    Input::QueueStickAxes({0, 1});
    RunSeconds(0.5f);
    EXPECT_GT(Flat(Player().transform().position(), at), 0.5f) << "and the stick steers it again";
}

TEST_F(RoundEnd, NoCrowdCanBeEliminatedWhilePlayIsPaused) {
    for (bool inBreak : {true, false}) {
        Prepare();
        Start();
        if (inBreak) {
            // The break begins when the clock reaches 60.
            RunClockTo(60);
        } else {
            RunSeconds(2);
            scene->BroadcastFocus(false);
        }
        PutPlayerAgainstALargerCrowd();
        // A full second in contact, against the three frames that are enough while play runs.
        RunSeconds(1);
        EXPECT_FALSE(Player().hasKilled) << (inBreak ? "the break" : "a lost focus");
        EXPECT_NE(Game::State(), GameState::Settlement);
        // The same touch eliminates the player once play goes on.
        if (inBreak)
            RoundControl::Current()->FinishIntermission();
        else
            RoundControl::Current()->ContinueAfterPause();
        // Crowds move again once play goes on, so the leader is put back in contact before each
        // frame, for ten tries at most.
        for (int i = 0; i < 10 && !Player().hasKilled; ++i) {
            PutPlayerAgainstALargerCrowd();
            RunFrames(1);
        }
        EXPECT_TRUE(Player().hasKilled) << (inBreak ? "after the break" : "after the pause");
    }
}

TEST_F(RoundEnd, ALostFocusPausesARunningRoundUntilThePlayerContinues) {
    Prepare();
    scene->BroadcastFocus(false);
    EXPECT_FALSE(round->IsFocusPaused()) << "behind the main menu a lost focus changes nothing";
    EXPECT_TRUE(LooterManager::Instance()->simulateEnable());

    Start();
    // The extra 0.05 s carries the clock clearly past its second tick, so 118 does not hang on
    // rounding.
    RunSeconds(2.05f);
    ASSERT_EQ(round->remainTime, 118);
    Shown().clear();
    scene->BroadcastFocus(false);
    EXPECT_EQ(Shown(), std::vector<std::string>{"paused"});
    // Getting the focus back does not resume play; only ContinueAfterPause does.
    scene->BroadcastFocus(true);
    RunSeconds(3);
    EXPECT_EQ(round->remainTime, 118) << "the clock holds until the player continues";
    EXPECT_FALSE(LooterManager::Instance()->simulateEnable());
    EXPECT_FALSE(scene->Extension<Joystick>().InputStarted());
    for (LooterBellWether* leader : Leaders()) EXPECT_FALSE(leader->controller->IsStartPlay());
    EXPECT_TRUE(Game::IsRunning()) << "paused, still the round";

    RoundControl::Current()->ContinueAfterPause();
    RoundControl::Current()->ContinueAfterPause();  // a second press changes nothing
    EXPECT_EQ(Shown(), (std::vector<std::string>{"paused", "paused off"}));
    EXPECT_TRUE(LooterManager::Instance()->simulateEnable());
    EXPECT_TRUE(scene->Extension<Joystick>().InputStarted());
    RunSeconds(1.05f);
    EXPECT_EQ(round->remainTime, 117);

    // In the break the round already stands: a lost focus adds no pause of its own.
    RunClockTo(60);
    Shown().clear();
    scene->BroadcastFocus(false);
    EXPECT_TRUE(Shown().empty());
    // Ending the break is enough to restart the clock: 1.05 s later it reads 59 with no
    // ContinueAfterPause.
    RoundControl::Current()->FinishIntermission();
    RunSeconds(1.05f);
    EXPECT_EQ(round->remainTime, 59);
}

}  // namespace
}  // namespace mobtown
