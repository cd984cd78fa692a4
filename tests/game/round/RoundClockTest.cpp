// The round's clock as the HUD is told it: every second, the countdowns before the break and the
// end, the break holding everything until the player continues, and the time-out with its offer
// of extra time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RoundFixture.h"
#include "engine/input/Joystick.h"
#include "game/data/StoreKeys.h"
#include "game/platform/FlurryManager.h"
#include "game/platform/Platform.h"
#include "game/progression/GameStatistics.h"
#include "game/screens/GameResult.h"
#include "support/ScriptedHost.h"

namespace mobtown {
namespace {

// What the HUD hears from `from` down to `to` seconds left, by the round's rules.
std::vector<std::string> ClockCalls(int from, int to, bool overtime = false) {
    std::vector<std::string> calls;
    // Within a second the time comes first and the warning after it: 65 gives "time 65", "break in
    // 65"; 60 gives "time 60", "break"; 5 gives "time 5", "end in 5"; and 0 gives "time 0" alone.
    for (int t = from; t >= to; --t) {
        calls.push_back("time " + std::to_string(t));
        if (!overtime && t <= 65 && t >= 61) calls.push_back("break in " + std::to_string(t));
        if (!overtime && t == 60) calls.push_back("break");
        if (t <= 5 && t >= 1) calls.push_back("end in " + std::to_string(t));
    }
    return calls;
}

class RoundClock : public RoundFixture {};

TEST_F(RoundClock, EverySecondIsShownWithTheCountdownsToTheBreakAndToTheEnd) {
    Prepare();
    Start();
    RunClockTo(60);
    // The list begins at 119: the full 120 is not announced when the round starts, the first call
    // comes once a second has passed.
    EXPECT_EQ(Shown(), ClockCalls(119, 60));
    EXPECT_EQ(Game::State(), GameState::Intermission);

    Shown().clear();
    RoundControl::Current()->FinishIntermission();
    RunClockTo(0);
    // The second half begins at 59, because 60 was already shown when the break came.
    std::vector<std::string> rest = ClockCalls(59, 0);
    rest.push_back("time out");  // no video can be ready without a host
    EXPECT_EQ(Shown(), rest);
}

TEST_F(RoundClock, TheBreakHoldsTheClockAndStopsEveryCrowdUntilThePlayerContinues) {
    Prepare();
    Start();
    RunClockTo(60);
    ASSERT_EQ(round->remainTime, 60);
    Shown().clear();
    // Frames keep running here; what stands still is the round's clock, not the scene.
    RunSeconds(5);
    EXPECT_EQ(round->remainTime, 60) << "the clock holds in the break";
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(LooterManager::Instance()->simulateEnable());
    for (LooterBellWether* leader : Leaders())
        EXPECT_FALSE(leader->controller->IsStartPlay()) << "group " << leader->GroupID << " stands";
    EXPECT_FALSE(Game::IsRunning());

    RoundControl::Current()->FinishIntermission();
    EXPECT_TRUE(Game::IsRunning());
    EXPECT_TRUE(LooterManager::Instance()->simulateEnable());
    for (LooterBellWether* leader : Leaders()) {
        // Crowds killed before the break stay stopped, so they are left out of the check.
        if (leader->hasKilled) continue;
        EXPECT_TRUE(leader->controller->IsStartPlay()) << "group " << leader->GroupID << " plays again";
    }
    // Slightly more than a second, so that one tick has surely passed and a second one has not.
    RunSeconds(1.05f);
    EXPECT_EQ(round->remainTime, 59);
}

TEST_F(RoundClock, AHudThatGoesOnFromTheBreakAtOnceLeavesTheRoundRunning) {
    // The HUD then calls FinishIntermission from inside ShowIntermission, while the round is still
    // announcing the break. The round must not put the break's state back over Running once that
    // call returns.
    RecordingHud::continueAtOnce = true;
    Prepare();
    Start();
    RunClockTo(60);
    EXPECT_EQ(Game::State(), GameState::Running);
    EXPECT_TRUE(LooterManager::Instance()->simulateEnable());
    RunSeconds(1.05f);
    EXPECT_EQ(round->remainTime, 59);
}

TEST_F(RoundClock, TheStageFollowsTheClockAndTheExtraTimeIsStageFive) {
    struct Case {
        float remain;
        int stage;
    };
    // The values sit on both sides of each boundary: 90 still belongs to stage 1 and 89 to stage
    // 2, 60 to 2 and 59 to 3, 30 to 3 and 29 to 4. The clock is set directly and no frame runs, so
    // the stage is worked out from the remaining time alone.
    for (Case c : {Case{120, 1}, {90, 1}, {89, 2}, {60, 2}, {59, 3}, {30, 3}, {29, 4}, {1, 4}, {0, 4}}) {
        round->remainTime = c.remain;
        EXPECT_EQ(round->GetStage(), c.stage) << c.remain << " s left";
    }
    // The remaining time is still 0 from the last case, which gave stage 4, so the extra time
    // takes precedence over the clock.
    round->isInOvertime = true;
    EXPECT_EQ(round->GetStage(), 5);
}

// Adds two helpers for the end of a round: one plays up to the time-out, the other measures how
// long the board then takes to open.
class TimeOut : public RoundFixture {
protected:
    // Runs the round to its time-out, continuing after the break at once.
    void PlayToTimeOut() {
        // Goes frame by frame because the clock holds in the break: without the call that ends it
        // the loop would never finish. It stops in the very frame in which the time reaches 0.
        while (round->remainTime > 0) {
            RunFrames(1);
            if (Game::State() == GameState::Intermission) RoundControl::Current()->FinishIntermission();
        }
    }
    // Frames from now until a board is entered (at most 5 s).
    int FramesToBoard() {
        // Returns the number of frames run before an "open" line is found, so 0 means it was
        // already there and -1 that none came. Lines left from earlier count too, which is why
        // callers clear the record first.
        for (int i = 0; i < 150; ++i) {
            if (std::any_of(Shown().begin(), Shown().end(),
                            [](const std::string& s) { return s.starts_with("open"); }))
                return i;
            RunFrames(1);
        }
        return -1;
    }
};

TEST_F(TimeOut, WithoutAVideoTheBoardFollowsTwoSecondsLaterWhileTheCrowdsGoOnAndTheStickIsOff) {
    Prepare();
    Start();
    PlayToTimeOut();
    EXPECT_EQ(Game::State(), GameState::Settlement);
    EXPECT_TRUE(LooterManager::Instance()->simulateEnable()) << "the crowds go on for the wait";
    EXPECT_FALSE(scene->Extension<Joystick>().InputStarted());
    Shown().clear();
    const int frames = FramesToBoard();
    // At 30 frames a second two seconds are 60 frames; one frame of slack allows for rounding of
    // the summed frame times.
    EXPECT_NEAR(frames, 60, 1) << "two seconds";
    EXPECT_EQ(Shown().back(), "open " + UIInfo::RewardMenu.name) << "the first survived round is a lucky one";
    EXPECT_FALSE(LooterManager::Instance()->simulateEnable());
    EXPECT_EQ(UIManager::Instance()->GetOpenedView<GameMenu>(UIInfo::GameMenu), nullptr) << "the HUD closed";
}

TEST_F(TimeOut, TheExtraTimeIsOfferedOnceGivesThirtySecondsAndTheSecondTimeOutIsAnOvertimeRank) {
    auto host = ScriptedHost::Install();
    // A video reported as ready is what makes the round offer extra time instead of ending at
    // once.
    host->answers["internalIsVideoAdsReady"] = true;
    Prepare();
    Start();
    PlayToTimeOut();
    EXPECT_EQ(Shown().back(), "time out, extra time offered");
    EXPECT_TRUE(round->IsOfferingExtTime());
    EXPECT_FALSE(LooterManager::Instance()->simulateEnable()) << "the offer pauses the round";
    EXPECT_EQ(Game::State(), GameState::Running) << "paused, not over";
    RunSeconds(3);
    EXPECT_EQ(round->remainTime, 0) << "the offer waits for the player";

    Shown().clear();
    RoundControl::Current()->GainExtTime();
    RoundControl::Current()->GainExtTime();  // a second press changes nothing
    EXPECT_EQ(round->gainTimeChance, 0);
    EXPECT_EQ(round->GetStage(), 5);
    EXPECT_TRUE(LooterManager::Instance()->simulateEnable());
    // The new time is checked one frame after the offer is accepted.
    RunFrames(1);
    EXPECT_EQ(round->remainTime, 30);
    EXPECT_FLOAT_EQ(round->GameRoundProgress(), 0.75f);
    PlayToTimeOut();
    // The extra time does announce its first value, unlike the start of the round, so "time 30"
    // leads the expected list.
    std::vector<std::string> overtime{"time 30"};
    for (const std::string& s : ClockCalls(29, 0, true)) overtime.push_back(s);
    overtime.push_back("time out");
    EXPECT_EQ(Shown(), overtime) << "no second offer, and no break in the extra time";

    const auto events = host->Events();
    const std::string rank = std::to_string(GameResult::Instance()->PlayerRank());
    EXPECT_NE(
        std::find(events.begin(), events.end(), std::vector<std::string>{"Player", "rank_overtime", rank}),
        events.end());
    // The first time-out led to an accepted offer, so it must not be reported as the end of the
    // round; the host hears of one final place, under the overtime name.
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(), [](const auto& e) { return e[1] == "rank_timeout"; }), 0);
}

TEST_F(TimeOut, AGiveUpOpensTheBoardAtOnceEvenWhenItComesWhileTheOfferIsShown) {
    // The two passes cover a give-up made later by the test and one made by the HUD from inside
    // ShowTimeRunOut, before the round has finished handling the time-out.
    for (bool atOnce : {false, true}) {
        // A new host for each pass starts with an empty record, so the count of one below belongs
        // to this round.
        auto host = ScriptedHost::Install();
        host->answers["internalIsVideoAdsReady"] = true;
        RecordingHud::giveUpAtOnce = atOnce;
        Prepare();
        Start();
        PlayToTimeOut();
        if (atOnce) {
            // No frame has run since the time-out, so finding the line here proves that the board
            // did not wait for another one.
            EXPECT_TRUE(Has("open " + UIInfo::RewardMenu.name)) << "in the frame of the time-out";
        } else {
            ASSERT_TRUE(round->IsOfferingExtTime());
            RoundControl::Current()->GiveUpExtTime();
            Shown().clear();
            EXPECT_EQ(FramesToBoard(), 1) << "the next frame, with no wait";
        }
        EXPECT_EQ(round->gainTimeChance, 1) << "a declined offer is not used up";
        const auto events = host->Events();
        EXPECT_EQ(
            std::count_if(events.begin(), events.end(), [](const auto& e) { return e[1] == "rank_timeout"; }),
            1);
        // The board is closed so that the next pass starts its round without it.
        UIManager::Instance()->CloseUI(UIInfo::RewardMenu);
    }
}

TEST_F(TimeOut, TheFirstAndEveryThirdSurvivedRoundEndOnTheRewardMenuTheOthersOnTheRankBoard) {
    struct Case {
        int survivedBefore;
        const UIData* board;
    };
    // The count includes the round being played: 0, 2 and 5 survived before make it the first,
    // third and sixth, which end on the reward menu; the second, fourth and fifth end on the rank
    // board.
    for (Case c : {Case{0, &UIInfo::RewardMenu},
                   {1, &UIInfo::Rankboard},
                   {2, &UIInfo::RewardMenu},
                   {3, &UIInfo::Rankboard},
                   {4, &UIInfo::Rankboard},
                   {5, &UIInfo::RewardMenu}}) {
        // The count is stored before the round is prepared, so it replaces whatever the previous
        // case left there.
        StoreKeys::SurviveRoundCount.Set(c.survivedBefore);
        Prepare();
        Start();
        PlayToTimeOut();
        Shown().clear();
        FramesToBoard();
        EXPECT_EQ(Shown().back(), "open " + c.board->name) << c.survivedBefore + 1 << " survived";
        EXPECT_EQ(GameController::IsLuckyRound(), c.board == &UIInfo::RewardMenu);
        UIManager::Instance()->CloseUI(*c.board);
    }
}

// The host hears the round's stages as they pass, the place at the end, the look in use; its
// loading cover is hidden once, 0.2 s after the round controller was made.
TEST_F(TimeOut, TheHostIsToldTheStagesThePlaceAndTheLookAndHidesItsLoadingCoverOnce) {
    // The order matters: the scene goes first because the reset complains about live managers, and
    // the host is installed after the reset because the reset removes it. The new round controller
    // then finds the host from its first frame.
    scene.reset();  // a fresh game scene with the host in place
    ResetGameStatics(11);
    auto host = ScriptedHost::Install();
    scene = std::make_unique<Scene>();
    BuildMap();
    round = &content::BuildRoundParts(*scene, 400);
    // Checked at 0.1 s and again at 0.3 s, on either side of the 0.2 s delay.
    RunSeconds(0.1f);
    EXPECT_EQ(host->CountOf("internalHideFakeLoading"), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(host->CountOf("internalHideFakeLoading"), 1);
    EXPECT_TRUE(round->HasHideFakeLoading);

    Prepare();
    host->calls.clear();
    Start();
    PlayToTimeOut();
    std::vector<std::string> heard;
    for (const auto& e : host->Events())
        if (e[0] != "Ads") heard.push_back(e[1] + " " + e[2]);
    // The size is read after the round and still fits every stage, since the crowd did not change
    // on the way.
    const std::string size = "size(" + FlurryManager::GetSizeStr(Player().TotalSize()) + ")";
    const std::string rank = std::to_string(GameResult::Instance()->PlayerRank());
    // When the stage changes, the start of the new one is reported before the size reached in the
    // old one: "time_2 start" comes ahead of "time_1" with its size. The last stage has no
    // successor, so it closes with its size and then the rank.
    EXPECT_EQ(heard, (std::vector<std::string>{"time_1 start", "Skin_Use " + std::to_string(Player().SkinID),
                                               "Bag_Use " + std::to_string(Player().BagID), "time_2 start",
                                               "time_1 " + size, "time_3 start", "time_2 " + size,
                                               "time_4 start", "time_3 " + size, "time_4 " + size,
                                               "time_4 rank_" + rank, "rank_timeout " + rank}))
        << "the player's crowd keeps its size in these rounds: it never moves";
}

TEST_F(TimeOut, TheHostSetsItsReminderWhenTheGameLosesFocusOrQuitsAndClearsItOnReturn) {
    auto host = ScriptedHost::Install();
    scene->BroadcastFocus(false);
    scene->BroadcastFocus(true);
    scene->BroadcastQuit();
    std::vector<std::string> reminders;
    for (const auto& call : host->calls)
        if (call.method.find("otification") != std::string::npos) reminders.push_back(call.method);
    EXPECT_EQ(reminders, (std::vector<std::string>{"setNotificationAlarm", "clearNotification",
                                                   "setNotificationAlarm"}));
}

}  // namespace
}  // namespace mobtown
