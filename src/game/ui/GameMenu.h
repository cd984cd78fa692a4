// The in-round HUD: the clock, the kill count, the finger guide until the player first moves, the
// countdowns before the break and the end, the break panel, the time-out panel with its
// extra-time offer, the free key of the round, the kill and achievement boards, the live ranking
// (a part of the template that runs by itself), and the "paused" panel shown when the window lost
// its focus. The round controller keeps the time and calls the display operations; the HUD
// calls back through RoundControl.
#pragma once

#include <any>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/flow/SequenceScheduler.h"
#include "game/platform/AdsTypes.h"
#include "game/ui/BaseView.h"

namespace mobtown {

class AchievementEventBoard;
class Button;
class GameMenuRewardKey;
class GameObject;
class Image;
class KillEventBoard;
class LooterBellWether;
class RewardKeyUI;
class Text;
class ToggleActive;

class GameMenu : public BaseView, public IVideoADCallBack, public IInterstitialCallBack {
public:
    /// Seconds of the extra-time offer's countdown.
    static constexpr float kGainTimeSeconds = 5;
    /// Seconds into the offer after which "No thanks" appears beside the video button.
    static constexpr float kGiveUpShowsAfter = 2;
    /// The free key is offered to a player ranked first with less than this left on the clock,
    /// or to a crowd of at least kKeyOfferSize, or after the player's first kill.
    static constexpr float kKeyOfferBelowSeconds = 100;
    static constexpr int kKeyOfferSize = 100;
    /// Seconds the taken key flies to its slot.
    static constexpr float kKeyFlightSeconds = 0.75f;

    // The template's parts.
    WeakRef<Text> timeText;
    WeakRef<Text> killCountText;
    WeakRef<GameObject> FingerGuide;
    WeakRef<GameObject> warningCountdown;
    /// On: the break countdown's look; off: the end countdown's.
    WeakRef<ToggleActive> countDownToggle;
    WeakRef<Text> breakCountDownText;
    WeakRef<Text> warningCountdownText;
    WeakRef<GameObject> Intermission;
    WeakRef<Button> continueButton;
    WeakRef<GameObject> timeRunOut;
    /// On: the extra-time offer's look; off: the plain time-out.
    WeakRef<ToggleActive> canGainTimeToggle;
    WeakRef<Button> gainExtTimeButton;
    WeakRef<Button> giveUpExtTimeButton;
    WeakRef<GameObject> gainTimeCountDownProgressGO;
    /// A filled image: the share of the offer's time left.
    WeakRef<Image> gainTimeCountDownProgress;
    WeakRef<Text> gainTimeCountDownText;
    WeakRef<KillEventBoard> killBoard;
    WeakRef<AchievementEventBoard> achievementBoard;
    WeakRef<GameMenuRewardKey> gameMenuRewardKey;
    WeakRef<RewardKeyUI> rewardKeyItem;
    WeakRef<GameObject> remind60s;
    WeakRef<GameObject> pausedPanel;
    WeakRef<Button> pausedContinueButton;

    /// Guards the break's continue button (false during the cut to an interstitial).
    bool canInteraction = true;
    /// The free key may still be offered this round.
    bool hasShowKeyChance = true;

    /// Both boards idle.
    bool NoBoardShow() const;
    /// Either board has an event queued.
    bool HasEventWait() const;
    /// The clock's last value (seconds left).
    float RemainTime() const { return remainTime_; }

    /// Every whole-second change of the clock: "{0:D2}:{1:D2}", rounded up (120 -> 02:00).
    virtual void UpdateTimeShow(float remainTime);
    /// 65 to 61 seconds left (`isBreak`: "5" down to "1") and 5 to 1 ("00:05" down to "00:01";
    /// "Time Out" at 0).
    virtual void ShowWarningCountdown(float remainTime, bool isBreak);
    /// 60 seconds left: the break starts; its continue button takes the focus.
    virtual void ShowIntermission();
    /// The clock reached 0; `canGainTime`: an extra-time chance is left and a video is ready,
    /// and the offer counts down 5 seconds, then gives up.
    virtual void ShowTimeRunOut(bool canGainTime);
    /// The player first moved.
    virtual void HideFingerGuide();
    /// The window lost its focus during the round (`paused`), or the round went on again.
    virtual void ShowPaused(bool paused);

    /// A key picked up in the world: the key strip shows, and where its next slot is on screen.
    void ShowRewardKeyUI();
    Vec2 RewardKeyScreenPos();

    // Bound to the template's buttons.
    void OnContinueButtonClick();
    void OnGainExtTimeClick();
    void OnGiveUpExtTimeClick();
    void OnGainRewardKeyClick();
    void OnPausedContinueClick();

    void OnVideoADClosed() override;
    void OnVideoADSkipped() override;
    void OnInterstitialClosed() override {}

    /// MsgType::KillComputer: only the player's kills count.
    void OnKillIncident(LooterBellWether* killer, LooterBellWether* killed);
    /// MsgType::AchievementFinish.
    void OnAchievementFinish(int32_t id);

    /// Each round: every panel hidden, the boards and the key reset, the clock at 02:00.
    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
    /// The back key does nothing during a round.
    void Back(const std::any&, ViewFinish) override {}

    /// The window lost its focus while the extra-time offer counts down: the offer holds under
    /// the paused panel until the player continues.
    void OnApplicationFocus(bool focused) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Sequence ContinueAfterInterstitial();
    Sequence GainTimeCountDown();
    Sequence FlyKeyToStrip();
    void ContinueBreak();
    void AdoptBoards();
    /// Puts the focus on the button the player would press next among the panels on show.
    void FocusWaitingButton();
    void CheckKeyOffer();
    void CheckFirstMove();

    float remainTime_ = 120;
    SequenceHandle countDown_;
    SequenceHandle keyFlight_;
    /// The extra-time offer has had its answer (gained or given up): later ones are ignored.
    bool extTimeAnswered_ = false;
    /// A video for the extra time is on: the offer's countdown holds until it ends.
    bool videoPending_ = false;
};

}  // namespace mobtown
