/*
 * Drives the round's HUD: the clock and countdowns, the break, the extra-time offer, the paused
 * panel, the event boards and the reward key offer. Calls from outside switch panels on, button
 * handlers answer them, and the answers go to the current RoundControl. Waits run as sequences on
 * this menu, which OnEnter stops before it resets the rest. Whenever a panel or one of its buttons
 * changes, FocusWaitingButton works out the focus again from what is visible, so the change has to
 * come first.
 */
#include "game/ui/GameMenu.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/flow/Sequence.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/Messenger.h"
#include "game/core/RoundControl.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/foundation/SceneObjectExtension.h"
#include "game/foundation/ToggleActive.h"
#include "game/platform/AdsController.h"
#include "game/platform/AudioManager.h"
#include "game/progression/RewardKey.h"
#include "game/ui/AchievementEventBoard.h"
#include "game/ui/GameMenuRewardKey.h"
#include "game/ui/KillEventBoard.h"
#include "game/ui/RewardKeyUI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIManager.h"

namespace mobtown {

namespace {

using SceneObjectExtension::SmartSetActive;

void Play(SoundType sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

void SetActive(const WeakRef<GameObject>& object, bool on) { SmartSetActive(object.Get(), on); }

// Asks for activity in the whole hierarchy: a panel that is on under a parent that is off counts
// as hidden, as does a missing one.
bool IsShown(const WeakRef<GameObject>& object) {
    const GameObject* o = object.Get();
    return o && o->activeInHierarchy();
}

template <typename T>
bool IsShown(const WeakRef<T>& component) {
    const T* c = component.Get();
    return c && c->gameObject().activeInHierarchy();
}

void Focus(Selectable* button) {
    if (EventSystem* events = EventSystem::current()) events->SetSelected(button);
}

/// Minutes and seconds of `seconds` rounded up: 59.2 -> "01:00".
std::string ClockText(float seconds) {
    // Times below zero are held at 0 and show "00:00"; 64.3 rounds up to 65 and shows "01:05".
    const int whole = std::max(0, static_cast<int>(std::ceil(seconds)));
    return fmt::format("{0:02}:{1:02}", whole / 60, whole % 60);
}

}  // namespace

// A missing board counts as idle, so a template without one does not hold up whoever waits for
// quiet.
bool GameMenu::NoBoardShow() const {
    const KillEventBoard* kill = killBoard.Get();
    const AchievementEventBoard* achievement = achievementBoard.Get();
    return (!kill || kill->Idle()) && (!achievement || achievement->Idle());
}

// The achievement board asks this through its host, so a waiting kill event shortens its hold as
// well.
bool GameMenu::HasEventWait() const {
    const KillEventBoard* kill = killBoard.Get();
    const AchievementEventBoard* achievement = achievementBoard.Get();
    return (kill && kill->HasEventWait()) || (achievement && achievement->HasEventWait());
}

// Done in both Start and OnEnter; repeating it only sets the same host again. Without a host the
// achievement board looks at its own queue alone.
void GameMenu::AdoptBoards() {
    if (KillEventBoard* kill = killBoard.Get()) kill->host = this;
    if (AchievementEventBoard* achievement = achievementBoard.Get()) achievement->host = this;
}

void GameMenu::Start() { AdoptBoards(); }

void GameMenu::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    BaseView::OnEnter(parm, enterFinish);
    AdoptBoards();
    // Stops a countdown or key flight left from the last round before the state below is reset, so
    // it cannot go on to change the new round's HUD.
    StopAllSequences(*this);
    SetActive(remind60s, false);
    SetActive(warningCountdown, false);
    SetActive(timeRunOut, false);
    SetActive(Intermission, false);
    SetActive(pausedPanel, false);
    if (RewardKeyUI* strip = rewardKeyItem.Get()) SmartSetActive(strip, false);
    SetActive(FingerGuide, true);
    if (KillEventBoard* kill = killBoard.Get()) kill->Init();
    if (Text* kills = killCountText.Get()) kills->text = "kills: <i>0</i>";
    if (AchievementEventBoard* achievement = achievementBoard.Get()) achievement->Init();
    hasShowKeyChance = true;
    if (GameMenuRewardKey* key = gameMenuRewardKey.Get()) key->Init();
    canInteraction = true;
    extTimeAnswered_ = false;
    videoPending_ = false;
    // Also sets remainTime_, so CheckKeyOffer does not judge the new round by the time left in the
    // old one.
    UpdateTimeShow(120);
    // Nothing waits for a press while the round runs.
    Focus(nullptr);
}

// Paired with OnDisable, so the menu hears kills and achievements only while it is enabled.
void GameMenu::OnEnable() {
    Messenger::AddListener(MsgType::KillComputer, this, &GameMenu::OnKillIncident);
    Messenger::AddListener(MsgType::AchievementFinish, this, &GameMenu::OnAchievementFinish);
}

void GameMenu::OnDisable() {
    Messenger::RemoveListener(MsgType::KillComputer, this, &GameMenu::OnKillIncident);
    Messenger::RemoveListener(MsgType::AchievementFinish, this, &GameMenu::OnAchievementFinish);
}

void GameMenu::Update() {
    CheckFirstMove();
    CheckKeyOffer();
}

void GameMenu::UpdateTimeShow(float remainTime) {
    remainTime_ = remainTime;
    if (Text* t = timeText.Get()) t->text = ClockText(remainTime);
}

void GameMenu::ShowWarningCountdown(float remainTime, bool isBreak) {
    Play(SoundType::CountDown1);
    SetActive(warningCountdown, true);
    if (ToggleActive* toggle = countDownToggle.Get()) toggle->SetIsOn(isBreak);
    if (isBreak) {
        if (Text* t = breakCountDownText.Get()) t->text = fmt::format("{0}", std::lround(remainTime - 60));
    } else if (Text* t = warningCountdownText.Get()) {
        t->text = remainTime <= 0 ? std::string("Time Out") : ClockText(remainTime);
    }
}

void GameMenu::ShowIntermission() {
    SetActive(warningCountdown, false);
    SetActive(Intermission, true);
    FocusWaitingButton();
}

void GameMenu::OnContinueButtonClick() {
    if (!canInteraction) return;
    // Stays off until ContinueBreak, so a second press during the cover or the advert cannot
    // finish the break twice.
    canInteraction = false;
    const AdsController* ads = AdsController::Instance();
    if (ads && ads->ShouldPlayInterstitial())
        StartSequence(*this, ContinueAfterInterstitial());
    else
        ContinueBreak();
}

Sequence GameMenu::ContinueAfterInterstitial() {
    if (UIEffect* cover = UIEffect::Instance()) {
        cover->CutTo();
        // Waits until the cover is down, so the advert starts behind it and not over the open HUD.
        co_await Seconds{cover->cutToCoverTime};
    }
    if (AdsController* ads = AdsController::Instance()) ads->PlayInterstitial();
    ContinueBreak();
}

// Both ways out of the break end here, with or without an advert, and input is taken again only
// after the round has been told.
void GameMenu::ContinueBreak() {
    SetActive(Intermission, false);
    FocusWaitingButton();
    if (RoundControl* round = RoundControl::Current()) round->FinishIntermission();
    canInteraction = true;
}

void GameMenu::ShowTimeRunOut(bool canGainTime) {
    SetActive(warningCountdown, false);
    SetActive(timeRunOut, true);
    if (ToggleActive* toggle = canGainTimeToggle.Get()) toggle->SetIsOn(canGainTime);
    // A countdown from an earlier offer is stopped first; left running, it would reach zero and
    // give up the new offer.
    StopSequence(countDown_);
    extTimeAnswered_ = false;
    videoPending_ = false;
    // Without an offer no countdown starts, so the panel by itself reports nothing to the round.
    if (canGainTime) countDown_ = StartSequence(*this, GainTimeCountDown());
    FocusWaitingButton();
}

Sequence GameMenu::GainTimeCountDown() {
    SetActive(gainTimeCountDownProgressGO, true);
    if (Button* gain = gainExtTimeButton.Get()) gain->SetInteractable(true);
    if (Button* giveUp = giveUpExtTimeButton.Get()) SmartSetActive(giveUp, false);
    float remain = kGainTimeSeconds;
    // Starts at the full count so that the sound played just below is not repeated on the first
    // pass; after that a tick sounds whenever the rounded-up number drops, as when 2.1 falls to
    // 1.9 and the text goes from 3 to 2.
    int lastWhole = static_cast<int>(kGainTimeSeconds);
    Play(SoundType::CountDown2);
    while (remain > 0) {
        if (Image* bar = gainTimeCountDownProgress.Get()) bar->fillAmount = remain / kGainTimeSeconds;
        const int whole = static_cast<int>(std::ceil(remain));
        if (Text* t = gainTimeCountDownText.Get()) t->text = fmt::format("{0}", whole);
        if (whole > 0 && whole < lastWhole) {
            lastWhole = whole;
            Play(SoundType::CountDown2);
        }
        // The give-up button appears only after part of the offer has passed. The IsShown test
        // keeps this to the moment it appears, so the focus is not set again each frame.
        if (kGainTimeSeconds - remain >= kGiveUpShowsAfter && !IsShown(giveUpExtTimeButton)) {
            if (Button* giveUp = giveUpExtTimeButton.Get()) SmartSetActive(giveUp, true);
            FocusWaitingButton();
        }
        co_await NextFrame{};
        // A video asked for, or the paused panel, holds the offer: a phone stops the game
        // while a video plays or the app is away; a desktop does not.
        if (!videoPending_ && !IsShown(pausedPanel)) remain -= Time::deltaTime();
    }
    if (Image* bar = gainTimeCountDownProgress.Get()) bar->fillAmount = 0;
    // Running out of time counts as giving up and takes the same path as the button.
    OnGiveUpExtTimeClick();
}

void GameMenu::OnGainExtTimeClick() {
    // One video at a time: further presses do nothing until it reports back, and none count once
    // the offer is answered.
    if (extTimeAnswered_ || videoPending_) return;
    videoPending_ = true;
    AdsController::PlayVideoAds(VideoADType::GainTime, this);
}

// Reached from the button, the countdown's end and a skipped video. extTimeAnswered_ lets only the
// first answer through, so the round hears either GiveUpExtTime or GainExtTime for an offer, not
// both.
void GameMenu::OnGiveUpExtTimeClick() {
    if (extTimeAnswered_) return;
    extTimeAnswered_ = true;
    StopSequence(countDown_);
    if (Button* gain = gainExtTimeButton.Get()) gain->SetInteractable(false);
    if (Button* giveUp = giveUpExtTimeButton.Get()) giveUp->SetInteractable(false);
    // Both buttons have just been disabled, so with no other panel on this clears the focus.
    FocusWaitingButton();
    if (RoundControl* round = RoundControl::Current()) round->GiveUpExtTime();
}

// The video was watched: the panel goes away and the round gets its extra time, unless the offer
// was already answered.
void GameMenu::OnVideoADClosed() {
    videoPending_ = false;
    if (extTimeAnswered_) return;
    extTimeAnswered_ = true;
    StopSequence(countDown_);
    SetActive(timeRunOut, false);
    FocusWaitingButton();
    if (RoundControl* round = RoundControl::Current()) round->GainExtTime();
}

// A video broken off uses up the offer; the player is not asked again.
void GameMenu::OnVideoADSkipped() {
    videoPending_ = false;
    OnGiveUpExtTimeClick();
}

void GameMenu::HideFingerGuide() { SetActive(FingerGuide, false); }

void GameMenu::CheckFirstMove() {
    // Once the guide is hidden this returns at once, so the stick is looked up only until the
    // first move.
    if (!IsShown(FingerGuide) || !Game::IsRunning()) return;
    // The player's controller steers by this same stick: its first push is the first move.
    const Joystick* stick = gameObject().scene().FindExtension<Joystick>();
    if (!stick) return;
    const Vec3 m = stick->Movement();
    if (m.x != 0 || m.z != 0) HideFingerGuide();
}

void GameMenu::ShowPaused(bool paused) {
    SetActive(pausedPanel, paused);
    FocusWaitingButton();
}

void GameMenu::OnApplicationFocus(bool focused) {
    // The round pauses a running round itself; the extra-time offer is the HUD's own to hold.
    if (!focused && countDown_.IsRunning() && !extTimeAnswered_ && !videoPending_) ShowPaused(true);
}

// Regaining the window's focus does not remove the paused panel; this press does, and the offer's
// countdown then goes on from where it was held.
void GameMenu::OnPausedContinueClick() {
    ShowPaused(false);
    if (RoundControl* round = RoundControl::Current()) round->ContinueAfterPause();
}

// Panels can be on together, so the order matters: the paused panel comes before the break, and
// the break before the extra-time offer.
void GameMenu::FocusWaitingButton() {
    if (IsShown(pausedPanel)) return Focus(pausedContinueButton.Get());
    if (IsShown(Intermission)) return Focus(continueButton.Get());
    if (IsShown(timeRunOut)) {
        Button* gain = gainExtTimeButton.Get();
        Button* giveUp = giveUpExtTimeButton.Get();
        // IsShown is true only for a button that exists, which is what allows the use of the
        // pointer after it.
        const bool gainOpen = IsShown(gainExtTimeButton) && gain->interactable();
        const bool giveUpOpen = IsShown(giveUpExtTimeButton) && giveUp->interactable();
        // Prefers the gain button while a video is ready, or while it is the only one open. If no
        // video is ready, the focus moves to the give-up button once that appears.
        if (gainOpen && (AdsController::IsVideoAdsOK() || !giveUpOpen)) return Focus(gain);
        if (giveUpOpen) return Focus(giveUp);
    }
    Focus(nullptr);
}

void GameMenu::OnKillIncident(LooterBellWether* killer, LooterBellWether* killed) {
    // Kills with no killer, or by a group other than 0, change neither the count nor the board.
    if (!killer || killer->GroupID != 0) return;
    if (Text* kills = killCountText.Get()) kills->text = fmt::format("kills: <i>{0}</i>", killer->killCount);
    if (KillEventBoard* kill = killBoard.Get()) kill->AddKillEvent(killer, killed);
}

void GameMenu::OnAchievementFinish(int32_t id) {
    if (AchievementEventBoard* achievement = achievementBoard.Get()) achievement->AddAchievementEvent(id);
}

// Makes at most one offer per round. The early returns leave the chance in place, so the test is
// repeated each frame until it passes.
void GameMenu::CheckKeyOffer() {
    if (!hasShowKeyChance || !Game::IsRunning()) return;
    GameMenuRewardKey* key = gameMenuRewardKey.Get();
    const LooterBellWether* player = LooterManager::player();
    if (!key || !player || RewardKey::KeyFull()) return;
    // Two separate ways to earn the offer: being first once the time left is below the limit, or,
    // while hasKilled is false, having a large enough crowd or at least one kill.
    const bool leading = remainTime_ < kKeyOfferBelowSeconds && player->IsFirst();
    const bool strong =
        !player->hasKilled && (player->TotalSize() >= kKeyOfferSize || player->killCount >= 1);
    if (!leading && !strong) return;
    hasShowKeyChance = false;
    key->Show(true);
}

void GameMenu::OnGainRewardKeyClick() {
    const GameMenuRewardKey* key = gameMenuRewardKey.Get();
    // isGainAnim covers the flight itself; keyFlight_ covers the frame between the press and the
    // start of that animation, when a second press could slip in.
    if (!key || !key->OfferShown() || key->isGainAnim || keyFlight_.IsRunning()) return;
    keyFlight_ = StartSequence(*this, FlyKeyToStrip());
}

Sequence GameMenu::FlyKeyToStrip() {
    Play(SoundType::CollectKey_Start);
    ShowRewardKeyUI();
    // The strip has only just been switched on; a frame passes before its slot's position is read.
    // The parts are fetched after the wait because they could have gone during it.
    co_await NextFrame{};
    GameMenuRewardKey* key = gameMenuRewardKey.Get();
    RewardKeyUI* strip = rewardKeyItem.Get();
    RectTransform* slot = strip ? strip->GetCurrentKeyRect() : nullptr;
    UIManager* ui = UIManager::Instance();
    if (!key) co_return;
    Vec2 target{};
    // Turns the slot's place into the key's own anchored coordinates. If the slot, the manager or
    // the key's rect is missing, the target stays at zero and the key still plays its animation.
    if (slot && ui && key->mRectTransform()) target = ui->GetRectAnchoredPos(*slot, *key->mRectTransform());
    key->PlayGainAnim(target, kKeyFlightSeconds);
}

void GameMenu::ShowRewardKeyUI() {
    if (RewardKeyUI* strip = rewardKeyItem.Get()) SmartSetActive(strip, true);
}

// Gives the zero vector when there is no strip, slot or manager, so callers cannot tell that case
// from a real position at the origin.
Vec2 GameMenu::RewardKeyScreenPos() {
    RewardKeyUI* strip = rewardKeyItem.Get();
    RectTransform* slot = strip ? strip->GetCurrentKeyRect() : nullptr;
    UIManager* ui = UIManager::Instance();
    return slot && ui ? ui->GetScreenPos(*slot) : Vec2{};
}

}  // namespace mobtown
