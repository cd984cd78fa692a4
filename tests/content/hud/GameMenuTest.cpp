// The HUD's clock, countdowns and panels, played through its own template: the break and its
// continue, the time-out with and without the extra-time offer, the offer's countdown and video,
// the "paused" panel, and the back key that does nothing in a round.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/ToggleActive.h"
#include "game/ui/RewardKeyUI.h"
#include "game/ui/UIEffect.h"
#include "support/ScriptedHost.h"

namespace mobtown::content {
namespace {

using Hud = HudFixture;

// The crowds are made before the HUD opens, the order the other tests here keep too.
TEST_F(Hud, EnteringResetsThePanelsAndShowsTwoMinutes) {
    Crowds({5, 5});
    GameMenu& menu = OpenHud();
    EXPECT_EQ(menu.timeText->text, "02:00");
    EXPECT_EQ(menu.killCountText->text, "kills: <i>0</i>");
    EXPECT_TRUE(Shown(menu.FingerGuide));
    // The panels are checked through pointers, so that one loop covers them all; every one of them
    // must be off at the moment the view is entered, before any round event reaches it.
    for (const auto* hidden :
         {&menu.warningCountdown, &menu.Intermission, &menu.timeRunOut, &menu.pausedPanel, &menu.remind60s})
        EXPECT_FALSE(Shown(*hidden));
    EXPECT_FALSE(Shown(menu.rewardKeyItem));
    EXPECT_EQ(Focused(), nullptr) << "nothing waits for a press while the round runs";
}

// Seconds are rounded up before they are split into minutes and seconds: 59.2 becomes 60 and reads
// "01:00", 0.4 becomes 1 and reads "00:01". So the clock reads "00:00" at exactly zero and not
// earlier, while some time is still left.
TEST_F(Hud, TheClockRoundsUpToWholeSeconds) {
    Crowds({5});
    GameMenu& menu = OpenHud();
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{120, "02:00"}, {119.01f, "02:00"}, {90, "01:30"}, {59.2f, "01:00"},
                 {30, "00:30"},  {0.4f, "00:01"},    {0, "00:00"}};
    for (const auto& c : cases) {
        menu.UpdateTimeShow(c.seconds);
        EXPECT_EQ(menu.timeText->text, c.text) << c.seconds;
    }
}

// One method serves two looks. For the break it shows the time left less 60, so 65 gives "5" and
// 61 gives "1"; for the end it shows the time itself as a clock, with "Time Out" in place of
// "00:00".
TEST_F(Hud, TheCountdownsShowSecondsToTheBreakAndTheClockToTheEnd) {
    Crowds({5});
    GameMenu& menu = OpenHud();
    const struct {
        float seconds;
        bool isBreak;
        const char* breakText;  // null: the end look
        const char* endText;
    } cases[] = {{65, true, "5", nullptr},     {63, true, "3", nullptr},     {61, true, "1", nullptr},
                 {5, false, nullptr, "00:05"}, {3, false, nullptr, "00:03"}, {0, false, nullptr, "Time Out"}};
    // The count before the first case is the baseline; the loop raises it by one per case, so a
    // missing beep and a doubled one both fail at the case where they happen.
    int beeps = audio->PlayCount(SoundType::CountDown1);
    for (const auto& c : cases) {
        menu.ShowWarningCountdown(c.seconds, c.isBreak);
        EXPECT_TRUE(Shown(menu.warningCountdown)) << c.seconds;
        EXPECT_EQ(Shown(menu.breakCountDownText), c.isBreak) << c.seconds << ": the break's look";
        EXPECT_EQ(Shown(menu.warningCountdownText), !c.isBreak) << c.seconds << ": the end's look";
        if (c.breakText) {
            EXPECT_EQ(menu.breakCountDownText->text, c.breakText);
        } else {
            EXPECT_EQ(menu.warningCountdownText->text, c.endText);
        }
        EXPECT_EQ(audio->PlayCount(SoundType::CountDown1), ++beeps) << "one beep per second shown";
    }
}

TEST_F(Hud, TheBreakWaitsForContinueWhichTellsTheRoundOnce) {
    Crowds({5});
    GameMenu& menu = OpenHud();
    // Puts the countdown up first, so that hiding it below is the work of ShowIntermission and not
    // just the state the HUD opened in.
    menu.ShowWarningCountdown(61, true);
    menu.ShowIntermission();
    EXPECT_FALSE(Shown(menu.warningCountdown));
    ASSERT_TRUE(Shown(menu.Intermission));
    EXPECT_EQ(Focused(), menu.continueButton.Get()) << "continue is the button to press";
    // Three seconds without a press show that the break has no timeout of its own.
    RunSeconds(3);
    EXPECT_EQ(round.finishIntermission, 0) << "the break waits";
    PressFocused();
    EXPECT_EQ(round.finishIntermission, 1);
    EXPECT_FALSE(Shown(menu.Intermission));
    EXPECT_EQ(Focused(), nullptr) << "no focus is left on the hidden button";
    PressFocused();
    EXPECT_EQ(round.finishIntermission, 1) << "a second press finds no button";
}

TEST_F(Hud, AContinueWithAnInterstitialDueCutsToItFirstAndIgnoresASecondPress) {
    auto host = ScriptedHost::Install();
    host->answers["internalIsInterstitialAdsReady"] = true;
    // Places the last interstitial one second more than the full spacing before time zero, so one
    // is due however early in the clock's run the button is pressed.
    ads->_lastShowInterstitialTime = -AdsController::kInterstitialSpacing - 1;
    UIEffect* cover = scene->CreateGameObject("UIEffect")->AddComponent<UIEffect>();
    Crowds({5});
    GameMenu& menu = OpenHud();
    menu.ShowIntermission();
    PressFocused();
    EXPECT_FALSE(menu.canInteraction);
    EXPECT_TRUE(ui->IsCutTo);
    EXPECT_EQ(round.finishIntermission, 0) << "not before the cover";
    // Calls the click handler directly, as a second press during the cut would. canInteraction is
    // already false here, and the count of one further down shows that this call was dropped.
    menu.OnContinueButtonClick();
    // Stops a tenth of a second short of full cover, when the advert must not have been asked for
    // yet; the further second then goes past that point.
    RunSeconds(cover->cutToCoverTime - 0.1f);
    EXPECT_EQ(host->CountOf("internalShowAdsInterstitial"), 0);
    RunSeconds(1);
    EXPECT_EQ(host->CountOf("internalShowAdsInterstitial"), 1);
    EXPECT_EQ(round.finishIntermission, 1) << "the double press was ignored";
    EXPECT_TRUE(menu.canInteraction);
    EXPECT_FALSE(Shown(menu.Intermission));
}

TEST_F(Hud, ATimeOutWithoutAnOfferShowsTheEndAndAsksNothing) {
    Crowds({5});
    GameMenu& menu = OpenHud();
    menu.ShowWarningCountdown(1, false);
    menu.ShowTimeRunOut(false);
    EXPECT_FALSE(Shown(menu.warningCountdown));
    EXPECT_TRUE(Shown(menu.timeRunOut));
    EXPECT_FALSE(Shown(menu.gainExtTimeButton));
    EXPECT_FALSE(Shown(menu.giveUpExtTimeButton));
    EXPECT_EQ(Focused(), nullptr) << "the round goes on to its board by itself";
    // Eight seconds outlast the five that an offer would count down, so a countdown running behind
    // the hidden buttons would show up as a give-up in the sum below.
    RunSeconds(8);
    EXPECT_EQ(round.giveUpExtTime + round.gainExtTime, 0);
}

// The HUD in a round with a scripted host that reports a video as ready, which is what puts the
// first focus on the video button. The tests open the offer themselves and read the answer from
// the round's two counters.
class ExtraTime : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        host = ScriptedHost::Install();
        host->answers["internalIsVideoAdsReady"] = true;
        Crowds({5});
        menu = &OpenHud();
    }
    std::shared_ptr<ScriptedHost> host;
    GameMenu* menu = nullptr;
};

TEST_F(ExtraTime, TheOfferCountsDownFiveSecondsThenGivesUpExactlyOnce) {
    const int beeps = audio->PlayCount(SoundType::CountDown2);
    menu->ShowTimeRunOut(true);
    ASSERT_TRUE(Shown(menu->gainExtTimeButton));
    EXPECT_TRUE(Shown(menu->gainTimeCountDownProgressGO));
    EXPECT_FALSE(Shown(menu->giveUpExtTimeButton)) << "at first only the video is offered";
    EXPECT_EQ(Focused(), menu->gainExtTimeButton.Get()) << "a video is ready: take the time";
    EXPECT_EQ(menu->gainTimeCountDownText->text, "5");
    // Half of the five seconds: the 2.5 left round up to "3", and the ring is half full. The
    // tolerance of 0.02 is a tenth of a second of countdown, which leaves room for whole frames.
    RunSeconds(2.5f);
    EXPECT_TRUE(Shown(menu->giveUpExtTimeButton)) << "then no thanks shows beside it";
    EXPECT_EQ(Focused(), menu->gainExtTimeButton.Get()) << "the focus stays on the video";
    EXPECT_EQ(menu->gainTimeCountDownText->text, "3");
    EXPECT_NEAR(menu->gainTimeCountDownProgress->fillAmount, 2.5f / 5, 0.02f);
    EXPECT_EQ(round.giveUpExtTime, 0);
    RunSeconds(3);
    EXPECT_EQ(round.giveUpExtTime, 1);
    EXPECT_EQ(audio->PlayCount(SoundType::CountDown2) - beeps, 5) << "at 5, 4, 3, 2 and 1";
    RunSeconds(3);
    // Both late answers are sent straight to the handlers, past the buttons; the counter must stay
    // at one because the countdown's end has already settled the offer.
    menu->OnGiveUpExtTimeClick();
    menu->OnVideoADSkipped();
    EXPECT_EQ(round.giveUpExtTime, 1) << "the offer has had its answer";
    EXPECT_EQ(round.gainExtTime, 0);
}

TEST_F(ExtraTime, NoThanksGivesUpAtOnce) {
    menu->ShowTimeRunOut(true);
    // No thanks is not there when the offer opens, so the test has to wait until it has appeared.
    RunSeconds(2.5f);
    ASSERT_TRUE(Shown(menu->giveUpExtTimeButton));
    host->answers["internalIsVideoAdsReady"] = false;
    menu->ShowPaused(true);
    menu->ShowPaused(false);  // the focus is chosen again, now without a video ready
    EXPECT_EQ(Focused(), menu->giveUpExtTimeButton.Get());
    PressFocused();
    EXPECT_EQ(round.giveUpExtTime, 1);
    EXPECT_EQ(Focused(), nullptr) << "the answered offer's buttons are off";
    // About 2.5 seconds of the countdown were left at the press; four are enough for a second
    // give-up to arrive if it were still running.
    RunSeconds(4);
    EXPECT_EQ(round.giveUpExtTime, 1) << "the countdown stopped with the answer";
}

TEST_F(ExtraTime, AWatchedVideoGainsTheTimeAndTheOfferHoldsWhileItPlays) {
    menu->ShowTimeRunOut(true);
    PressFocused();
    EXPECT_EQ(host->CountOf("internalShowVideoAds"), 1);
    EXPECT_EQ(Platform::videoADType(), VideoADType::GainTime);
    // A direct second click while the video is up; the host must not be asked for another one.
    menu->OnGainExtTimeClick();
    EXPECT_EQ(host->CountOf("internalShowVideoAds"), 1) << "one video at a time";
    RunSeconds(8);
    EXPECT_EQ(round.giveUpExtTime, 0) << "the countdown holds while the video plays";
    ScriptedHost::Raise("VideoAdsClosedCallBack");
    // The effect of the host's word is checked after a frame has run.
    Frame();
    EXPECT_EQ(round.gainExtTime, 1);
    EXPECT_FALSE(Shown(menu->timeRunOut));
    EXPECT_EQ(Focused(), nullptr);
    RunSeconds(6);
    EXPECT_EQ(round.giveUpExtTime, 0);
    EXPECT_EQ(round.gainExtTime, 1);
}

// Time away must not use up the offer. After 1.5 seconds 3.5 are left, shown as "4"; ten seconds
// away leave that unchanged. The window's return does not answer the paused panel, whose button
// takes the next press. The 4.5 seconds after it then cover the 3.5 that remained.
TEST_F(ExtraTime, TheOfferHoldsWhileTheWindowIsAwayUntilThePlayerContinues) {
    menu->ShowTimeRunOut(true);
    RunSeconds(1.5f);
    scene->BroadcastFocus(false);
    ASSERT_TRUE(Shown(menu->pausedPanel));
    EXPECT_EQ(Focused(), menu->pausedContinueButton.Get());
    RunSeconds(10);
    scene->BroadcastFocus(true);
    EXPECT_EQ(round.giveUpExtTime, 0) << "the offer waited";
    EXPECT_EQ(menu->gainTimeCountDownText->text, "4");
    PressFocused();
    EXPECT_FALSE(Shown(menu->pausedPanel));
    EXPECT_EQ(Focused(), menu->gainExtTimeButton.Get()) << "back on the offer";
    RunSeconds(4.5f);
    EXPECT_EQ(round.giveUpExtTime, 1) << "and then it runs out";
}

// A skipped video counts as a refusal: the round is told to give up, and the offer is then closed
// to any later answer.
TEST_F(ExtraTime, ASkippedVideoGivesUp) {
    menu->ShowTimeRunOut(true);
    PressFocused();
    ScriptedHost::Raise("VideoAdsSkippedCallBack");
    Frame();
    EXPECT_EQ(round.giveUpExtTime, 1);
    EXPECT_EQ(round.gainExtTime, 0);
    ScriptedHost::Raise("VideoAdsClosedCallBack");  // a late word from the host changes nothing
    Frame();
    EXPECT_EQ(round.gainExtTime, 0);
}

TEST_F(ExtraTime, TheSecondTimeOutOfARoundAfterTheExtraTimeIsPlain) {
    menu->ShowTimeRunOut(true);
    PressFocused();
    ScriptedHost::Raise("VideoAdsClosedCallBack");
    Frame();
    // Opens the same panel again without an offer. The buttons of the first time-out must not come
    // back with it, and seven seconds must bring no countdown; the single gain counted at the end
    // is the one from the first offer.
    menu->ShowTimeRunOut(false);
    EXPECT_TRUE(Shown(menu->timeRunOut));
    EXPECT_FALSE(Shown(menu->gainExtTimeButton));
    RunSeconds(7);
    EXPECT_EQ(round.giveUpExtTime, 0);
    EXPECT_EQ(round.gainExtTime, 1);
}

TEST_F(Hud, ThePausedPanelTakesTheFocusAndGivesItBack) {
    Crowds({5});
    GameMenu& menu = OpenHud();
    // The break is opened first, so that there is a button under the paused panel for the focus to
    // return to.
    menu.ShowIntermission();
    menu.ShowPaused(true);
    ASSERT_TRUE(Shown(menu.pausedPanel));
    EXPECT_EQ(Focused(), menu.pausedContinueButton.Get());
    PressFocused();
    EXPECT_EQ(round.continueAfterPause, 1);
    EXPECT_FALSE(Shown(menu.pausedPanel));
    EXPECT_EQ(Focused(), menu.continueButton.Get()) << "back to the break's continue";
    // The press answered the paused panel alone; it must not also reach the break's continue lying
    // beneath.
    EXPECT_EQ(round.finishIntermission, 0);
    menu.ShowPaused(true);
    // Closing the panel from outside hides it without reporting a continue, so the counter keeps
    // the one from the press above.
    menu.ShowPaused(false);  // the round went on by itself
    EXPECT_FALSE(Shown(menu.pausedPanel));
    EXPECT_EQ(round.continueAfterPause, 1);
}

TEST_F(Hud, TheBackKeyDoesNothingInARound) {
    Crowds({5});
    OpenHud();
    // Press and release go into separate frames, so that the HUD has a frame to see each of them.
    Input::QueueKey(Key::Escape, true);
    Frame();
    Input::QueueKey(Key::Escape, false);
    Frame();
    EXPECT_EQ(ui->GetOpenedView<GameMenu>(UIInfo::GameMenu), hud);
}

TEST_F(Hud, TheFingerGuideGoesAtThePlayersFirstPush) {
    Crowds({5});
    GameMenu& menu = OpenHud();
    // Time alone must not remove the guide; it is still there after a second and goes with the
    // first direction key.
    RunSeconds(1);
    EXPECT_TRUE(Shown(menu.FingerGuide));
    Input::QueueKey(Key::Up, true);
    Frame();
    Input::QueueKey(Key::Up, false);
    Frame();
    EXPECT_FALSE(Shown(menu.FingerGuide));
}

}  // namespace
}  // namespace mobtown::content
