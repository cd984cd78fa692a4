/*
 * Runs one visit to the gift box, from the closed box to the rank board. A press on the gift
 * button asks for a video; the end of the video decides and grants the reward and starts the box's
 * clip, and the end of that clip shows the reward for claiming. canInteraction and BoxIsOpen
 * together hold the stage of the visit, and the click handlers test them before acting, so a press
 * while the box opens or the coins fly does nothing. Claiming, declining and a template with parts
 * missing all leave through ToNextMenu.
 */
#include "game/screens/RewardMenu.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/data/StoreKeys.h"
#include "game/foundation/AnimationExtension.h"
#include "game/foundation/SceneObjectExtension.h"
#include "game/foundation/ToggleActive.h"
#include "game/platform/AdsController.h"
#include "game/platform/AudioManager.h"
#include "game/progression/GamePoint.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/SkinManager.h"
#include "game/progression/UserLocalData.h"
#include "game/ui/GamePointGainAnim.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISkinModel.h"

namespace mobtown {

// The header spells the key out as its own literal; the build stops here if it ever differs from
// the key the store uses.
static_assert(RewardMenu::RewardTimes_key == StoreKeys::RewardTimes.key);

namespace {

constexpr int kClaimCoinsMin = 11, kClaimCoinsMax = 14;

void PlaySound(SoundType sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

void SetInteractable(Selectable* button, bool on) {
    if (button) button->SetInteractable(on);
}

}  // namespace

int32_t RewardMenu::RewardTimes() { return StoreKeys::RewardTimes.Get(); }
void RewardMenu::SetRewardTimes(int32_t times) { StoreKeys::RewardTimes.Set(times); }

// The first five boxes follow a fixed pattern: counts 0 and 2 give a skin, 1, 3 and 4 coins. From
// 5 on, every fourth count gives one: 5 % 4, 9 % 4 and 13 % 4 are all 1, which are the 6th, 10th
// and 14th boxes.
RewardMenu::RewardType RewardMenu::DecideReward(int32_t rewardTimes, bool skinLeft) {
    if (!skinLeft) return RewardType::Coin;
    const bool skin = rewardTimes <= 4 ? rewardTimes == 0 || rewardTimes == 2 : rewardTimes % 4 == 1;
    return skin ? RewardType::Skin : RewardType::Coin;
}

// Without its buttons, toggles or box the menu could strand the player: it logs what is missing
// and passes straight on to the rank board.
bool RewardMenu::HasParts() const {
    const struct {
        const void* part;
        const char* name;
    } parts[] = {{GainGiftButton, "GainGiftButton"},
                 {ClaimButton, "ClaimButton"},
                 {NoThanksButton, "NoThanksButton"},
                 {BoxIsOpen, "BoxIsOpen"},
                 {HasADToggle, "HasADToggle"},
                 {BoxGO, "BoxGO"},
                 {CoinGO, "CoinGO"},
                 {SkinGO, "SkinGO"}};
    // The loop goes on after the first gap, so one visit logs every missing part.
    bool whole = true;
    for (const auto& p : parts) {
        if (p.part) continue;
        Log::Error("RewardMenu: the template UI/{0} has no {1}", CurUIData.path, p.name);
        whole = false;
    }
    return whole;
}

// Looks up only what is still null, so OnEnter can call it on each visit and parts already set are
// kept.
void RewardMenu::Start() {
    if (!pointGainAnim) pointGainAnim = gameObject().GetComponentInChildren<GamePointGainAnim>(true);
    if (!gamePoint) gamePoint = gameObject().GetComponentInChildren<GamePointUI>(true);
}

void RewardMenu::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    BaseView::OnEnter(parm, enterFinish);
    Start();
    leaving_ = false;
    waitingForVideo_ = false;
    // leaving_ has to be cleared before this point, or ToNextMenu would return at once on a second
    // visit and leave the menu open.
    if (!HasParts()) {
        ToNextMenu();
        return;
    }
    BoxIsOpen->SetIsOn(false);
    SceneObjectExtension::SmartSetActive(BoxGO, true);
    SceneObjectExtension::SmartSetActive(CoinGO, false);
    SceneObjectExtension::SmartSetActive(SkinGO, false);
    SetInteractable(ClaimButton, true);
    SetInteractable(NoThanksButton, true);
    // A box opened on an earlier visit is shown closed again.
    if (boxAnim && boxAnim->HasClip(OpenClip)) AnimationExtension::Reset(boxAnim, OpenClip);
    AnimationExtension::Reset(coinAnim, CoinShowClip);
    AnimationExtension::Reset(skinShowAnim, SkinShowClip);
    // Set before the refresh, which enables the gift button and places the focus only while input
    // is taken and the box is closed.
    canInteraction = true;
    RefreshVideoState();
}

void RewardMenu::Back(const std::any&, ViewFinish) {}

// Not while a video plays: the host reports no video ready then, and the focus belongs to it.
void RewardMenu::Update() {
    if (waitingForVideo_ || !canInteraction || !BoxIsOpen || BoxIsOpen->IsOn()) return;
    // Refreshes only on a change; doing so each frame would keep restarting the pulse and pulling
    // the focus back from a button the player had moved to.
    if (AdsController::IsVideoAdsOK() != videoReady_) RefreshVideoState();
}

void RewardMenu::RefreshVideoState() {
    videoReady_ = AdsController::IsVideoAdsOK();
    if (HasADToggle) HasADToggle->SetIsOn(videoReady_);
    const bool boxClosed = BoxIsOpen && !BoxIsOpen->IsOn();
    SetInteractable(GainGiftButton, videoReady_ && boxClosed && canInteraction);
    if (JellyScaleAnim && JellyScaleAnim->HasClip(JellyScaleClip)) {
        if (videoReady_)
            JellyScaleAnim->Play(JellyScaleClip);
        else
            AnimationExtension::Reset(JellyScaleAnim, JellyScaleClip);
    }
    // With no video ready the gift button is disabled, so the focus goes to the button that still
    // works.
    if (boxClosed && canInteraction) Focus(videoReady_ ? GainGiftButton : NoThanksButton);
}

void RewardMenu::Focus(Selectable* button) {
    if (EventSystem* events = EventSystem::current()) events->SetSelected(button);
}

void RewardMenu::OnFreeGiftClick() {
    // The gift button hides once the box is open; it asks for one video per visit.
    if (!canInteraction || !BoxIsOpen || BoxIsOpen->IsOn()) return;
    waitingForVideo_ = true;
    AdsController::PlayVideoAds(VideoADType::GainReward, this);
}

// Returns 0 when no reward skin is locked or there is no skin manager. The caller reads 0 as "no
// skin left" and gives coins, so 0 cannot serve as the id of a reward skin.
int32_t RewardMenu::FirstLockedSkin() const {
    const SkinManager* skins = SkinManager::Instance();
    if (!skins) return 0;
    for (int32_t id : rewardIDs)
        if (!skins->IsSkinUnlock(id)) return id;
    return 0;
}

void RewardMenu::OnVideoADClosed() {
    waitingForVideo_ = false;
    // A report that comes when the box is already opening or open grants nothing, so one visit
    // cannot pay twice.
    if (!canInteraction || !BoxIsOpen || BoxIsOpen->IsOn()) return;
    canInteraction = false;
    SetInteractable(GainGiftButton, false);
    Focus(nullptr);  // nothing to press while the box opens
    PlaySound(SoundType::OpenChest);

    // Rewards are written first; the box and the coins only show them.
    const int32_t lockedSkin = FirstLockedSkin();
    rewardType = DecideReward(RewardTimes(), lockedSkin != 0);
    if (rewardType == RewardType::Skin) {
        rewardID = lockedSkin;
        if (rewardSkinModel) rewardSkinModel->PlayAnim(rewardID);
        // The manager needs no null check here: a skin is chosen only when FirstLockedSkin found
        // one, and that needs the manager.
        SkinManager::Instance()->UnlockSkin(rewardID);
        UserLocalData::SetSkinID(rewardID);
        GameStatistics::SetHasNewSkinUnlock(true);
    } else {
        rewardPoint = rewardPoints[size_t(Random::Rules().Range(0, int(rewardPoints.size())))];
        if (rewardPointText) {
            // An int32_t takes at most 11 characters with its sign, so 16 are enough. to_chars
            // writes no terminator, which is why the string is built from the two ends; 150 shows
            // as "+150".
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, rewardPoint).ptr;
            rewardPointText->text = "+" + std::string(digits, end);
        }
        GamePoint::Gain(rewardPoint);
    }
    if (boxAnim && boxAnim->HasClip(OpenClip)) {
        boxAnim->Play(OpenClip);
    } else {
        // Without the clip nothing would call OnBoxOpened, and input would stay off for good, so
        // it is called directly.
        Log::Warning("RewardMenu: the box has no clip '{0}'; it opens at once", OpenClip);
        OnBoxOpened();
    }
}

void RewardMenu::OnVideoADSkipped() {
    waitingForVideo_ = false;
    RefreshVideoState();
}

void RewardMenu::OnBoxOpened() {
    // A second call for the same box stops here, so the count of opened boxes rises once per box.
    if (!BoxIsOpen || BoxIsOpen->IsOn()) return;
    canInteraction = true;
    BoxIsOpen->SetIsOn(true);
    SceneObjectExtension::SmartSetActive(BoxGO, false);
    const bool coins = rewardType == RewardType::Coin;
    SceneObjectExtension::SmartSetActive(CoinGO, coins);
    SceneObjectExtension::SmartSetActive(SkinGO, !coins);
    if (coins && coinAnim && coinAnim->HasClip(CoinShowClip)) coinAnim->Play(CoinShowClip);
    if (!coins && skinShowAnim && skinShowAnim->HasClip(SkinShowClip)) skinShowAnim->Play(SkinShowClip);
    // Raised only after DecideReward has used the old count: the first box is decided with 0 and
    // leaves 1 behind.
    SetRewardTimes(RewardTimes() + 1);
    Focus(ClaimButton);
}

void RewardMenu::OnCliamClick() {
    if (!canInteraction || !BoxIsOpen || !BoxIsOpen->IsOn()) return;
    canInteraction = false;
    SetInteractable(ClaimButton, false);
    SetInteractable(NoThanksButton, false);
    Focus(nullptr);
    // The skin was unlocked and put on when the video ended, so nothing is left to show.
    if (rewardType == RewardType::Skin) {
        ToNextMenu();
        return;
    }
    StartSequence(*this, ClaimCoins());
}

Sequence RewardMenu::ClaimCoins() {
    PlaySound(SoundType::CollectCoin);
    float seconds = 0;
    if (pointGainAnim && gamePoint && collectRect) {
        // How many coins fly only looks: the amount is in the balance already.
        const int coins = Random::Looks().Range(kClaimCoinsMin, kClaimCoinsMax + 1);
        // The flight's length comes back in seconds, and the wait below is built on it. Without
        // the flight's parts it stays 0 and the label is just updated.
        seconds = FlyCoinsToLabel(*pointGainAnim, *collectRect, *gamePoint, rewardPoint, coins, 1, 0.5f, 100);
    } else if (gamePoint) {
        gamePoint->UpdateShow();
    }
    // One second more than the flight, so the new balance can be read before the menu closes; with
    // no flight the wait is that one second.
    co_await Seconds{seconds + 1};
    ToNextMenu();
}

// Works with the box closed or open. Once it is open the reward has already been granted, so
// declining skips only the coin flight.
void RewardMenu::OnNoThanksClick() {
    if (!canInteraction) return;
    canInteraction = false;
    SetInteractable(GainGiftButton, false);
    SetInteractable(ClaimButton, false);
    SetInteractable(NoThanksButton, false);
    Focus(nullptr);
    ToNextMenu();
}

void RewardMenu::ToNextMenu() {
    if (leaving_) return;
    leaving_ = true;
    // The finish captures nothing from the menu, as it runs once the menu has been recycled.
    CloseUI([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::Rankboard);
    });
}

}  // namespace mobtown
