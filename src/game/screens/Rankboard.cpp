/*
 * Shows the final ranking, pays the player once and leads on. OnEnter fills the rows from
 * GameResult and starts the entry sequence, which reveals them and then raises canInteraction. The
 * next button or a finished video adds the experience and starts Payment, which adds the coins,
 * plays the gain animations and opens the next screen. StartPayment lowers canInteraction before
 * anything waits, and that flag is what keeps a second click or a late video callback from paying
 * again.
 */
#include "game/screens/Rankboard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/data/SoundData.h"
#include "game/foundation/AnimationExtension.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneObjectExtension.h"
#include "game/foundation/ToggleActive.h"
#include "game/platform/AdsController.h"
#include "game/platform/AudioManager.h"
#include "game/progression/GamePoint.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/LevelManager.h"
#include "game/progression/RewardKey.h"
#include "game/progression/SkinManager.h"
#include "game/screens/ChestRoom.h"
#include "game/screens/GameResult.h"
#include "game/screens/RankboardItem.h"
#include "game/screens/RankboardLevel.h"
#include "game/screens/ReturnToMainMenu.h"
#include "game/ui/GamePointGainAnim.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/UIInfo.h"

namespace mobtown {

namespace {
void Focus(Button* button) {
    if (EventSystem* events = EventSystem::current()) events->SetSelected(button);
}

void SetInteractable(Button* button, bool on) {
    if (button) button->SetInteractable(on);
}
}  // namespace

void Rankboard::Awake() {
    pointGainAnim = gameObject().GetComponentInChildren<GamePointGainAnim>(true);
    gamePoint = gameObject().GetComponentInChildren<GamePointUI>(true);
}

void Rankboard::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    BaseView::OnEnter(parm, enterFinish);
    canInteraction = false;
    FillBoard();
    SetInteractable(NextBtn, false);
    SetInteractable(DoubleGinBtn, false);
    StartSequence(*this, EntrySequence());
}

// Without a result, or when the player has no entry among the rows, both rewards stay 0, so the
// board can still be left and pays nothing. Rows without an entry are hidden.
void Rankboard::FillBoard() {
    playerRewardEX = playerRewardPoint = 0;
    size_t index = 0;
    if (GameResult* result = GameResult::Instance()) {
        std::vector<GameResult::PlayerInfo>& ranking = result->Ranking();
        for (; index < ranking.size() && index < rankBoardItems.size(); ++index) {
            GameResult::PlayerInfo& entry = ranking[index];
            // Written into the ranking itself and before Show, since the row prints entry.reward.
            // The index is clamped, so a place past the table would pay like the last one. A
            // living crowd in second place gets 10 experience; a dead one there gets 0.
            entry.reward = entry.isDead ? 0 : rankRewardEX[std::min(index, rankRewardEX.size() - 1)];
            if (RankboardItem* row = rankBoardItems[index]) row->Show(entry, static_cast<int32_t>(index) + 1);
            if (entry.ID != 0) continue;
            if (TitleRankText) TitleRankText->text = GameUtility::GetRankStr(static_cast<int>(index) + 1);
            playerRewardEX = entry.reward;
            // Unlike the experience, the coins do not depend on survival: a dead player in second
            // place still gets 100, or 200 when doubled.
            playerRewardPoint = rankRewardPoint[std::min(index, rankRewardPoint.size() - 1)];
            if (RewardPointText) RewardPointText->text = GameUtility::NumberToString(playerRewardPoint);
            if (DoubleRewardPointText)
                DoubleRewardPointText->text = GameUtility::NumberToString(playerRewardPoint * 2);
        }
    }
    for (; index < rankBoardItems.size(); ++index)
        if (RankboardItem* row = rankBoardItems[index]) row->Hide();
}

Sequence Rankboard::EntrySequence() {
    SceneObjectExtension::SmartSetActive(GainDoubleGO, false);
    SceneObjectExtension::SmartSetActive(NextBtnGO, false);
    // All rows go back to their first pose before the first one plays, so that later rows do not
    // stand finished while they wait their turn.
    for (RankboardItem* row : rankBoardItems)
        if (row) row->ResetAnim();
    for (RankboardItem* row : rankBoardItems) {
        // Hidden rows cost no interval. Ten visible rows take 0.5 seconds, so with the two waits
        // below the buttons answer after about 1.2 seconds, or 1.7 when a rating is offered.
        if (!row || !row->gameObject().activeSelf()) continue;
        row->PlayAnim();
        co_await Seconds{kRowInterval};
    }
    co_await Seconds{0.5};
    // The way on shows with the double panel, looking pressable (it answers once the entry is over).
    SceneObjectExtension::SmartSetActive(GainDoubleGO, true);
    SceneObjectExtension::SmartSetActive(NextBtnGO, true);
    SetInteractable(NextBtn, true);
    PlayAnim(JellyScaleAnim, "ScaleShow");
    co_await Seconds{0.2};
    RefreshVideoState();
    const bool offerRating = GameStatistics::ShouldShowRate();
    if (offerRating) co_await Seconds{0.5};
    // Must be true before the fallback below, as OnNextButtonClick returns at once without it and
    // the board would never go on.
    canInteraction = true;
    if (!NextBtn) {
        Log::Error("rank board: the template has no next button; the board goes on by itself");
        OnNextButtonClick();
        co_return;
    }
    // The focus first, so that a pop-up opened over the board takes it from there.
    FocusNext();
    if (!offerRating) co_return;
    // The rating pop-up comes with the small menus; the board goes on without it until then.
    if (Templates::Contains("UI/" + UIInfo::RateUs.path))
        ShowUIWithEnter(UIInfo::RateUs);
    else
        Log::Info("rank board: no rating pop-up to offer yet");
}

// Runs at the end of the entry and again after a skipped video, so the double button, its toggle
// and the panel's clip all follow one reading of the video's availability.
void Rankboard::RefreshVideoState() {
    const bool available = AdsController::IsVideoAdsOK();
    SetInteractable(DoubleGinBtn, available);
    if (HasADToggle) HasADToggle->SetIsOn(available);
    if (available)
        PlayAnim(JellyScaleAnim, "jellyScale");
    else
        AnimationExtension::Reset(JellyScaleAnim, "jellyScale");
}

// Prefers the double button, but only when it can really be pressed; RefreshVideoState has to run
// first, because it decides whether that button is interactable.
void Rankboard::FocusNext() {
    const bool video = DoubleGinBtn && DoubleGinBtn->interactable() && DoubleGinBtn->isActiveAndEnabled();
    Focus(video ? DoubleGinBtn : NextBtn);
}

void Rankboard::OnNextButtonClick() {
    if (!canInteraction) return;
    // The experience goes in before the payment starts: the level bar's animation compares the
    // values it remembered on enabling with the current ones.
    if (LevelManager* levels = LevelManager::Instance()) levels->AddEX(playerRewardEX);
    StartPayment(false);
}

void Rankboard::OnDoubleGainClick() {
    // Nothing is paid or locked here. The payment waits for OnVideoADClosed, and until then the
    // next button stays usable.
    if (!canInteraction) return;
    AdsController::PlayVideoAds(VideoADType::DoubleCoin, this);
}

void Rankboard::OnVideoADClosed() {
    // A video that ends after the reward was taken pays nothing more.
    if (!canInteraction) return;
    if (LevelManager* levels = LevelManager::Instance()) levels->AddEX(playerRewardEX);
    StartPayment(true);
}

// A skipped video pays nothing and leaves the board open, so the player can try again or take the
// single reward.
void Rankboard::OnVideoADSkipped() {
    if (!canInteraction) return;
    RefreshVideoState();
    FocusNext();
}

// Closes every way to a second payment before the sequence starts. Callers add the experience
// first; the coins are left to Payment.
void Rankboard::StartPayment(bool isDouble) {
    canInteraction = false;
    SetInteractable(NextBtn, false);
    SetInteractable(DoubleGinBtn, false);
    Focus(nullptr);
    StartSequence(*this, Payment(isDouble));
}

Sequence Rankboard::Payment(bool isDouble) {
    const int32_t amount = isDouble ? playerRewardPoint * 2 : playerRewardPoint;
    // Added ahead of the flight and the wait, so the amount does not depend on the animation being
    // played or finished.
    GamePoint::Gain(amount);
    int coins = Random::Looks().Range(7, 9);
    if (isDouble) coins *= 2;
    // Stays 0 when there is nothing to fly from or to; the label is then refreshed directly and
    // the wait below is just one second.
    float flight = 0;
    if (RectTransform* from = isDouble ? doubleCollectRect : normalCollectRect;
        pointGainAnim && gamePoint && from)
        flight = FlyCoinsToLabel(*pointGainAnim, *from, *gamePoint, amount, coins, 1, 0.5f, 100);
    else if (gamePoint)
        gamePoint->UpdateShow();
    // The bar's time grows with the reward: 20 experience takes 1 second, 5 takes 0.25, and 0
    // makes it jump straight to its end value.
    if (levelUI) levelUI->PlayGainEXAnim(std::clamp(static_cast<float>(playerRewardEX) / 20.0f, 0.0f, 1.0f));
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::CollectCoin);
    co_await Seconds{flight + 1.0};
    ToNextScreen();
}

// A full key set comes first. The chest room is then told to lead to the progress reward, which
// falls back to the main menu by itself when none is waiting.
void Rankboard::ToNextScreen() {
    if (RewardKey::KeyFull()) {
        ShowUIWithEnter(UIInfo::ChestRoom, [](BaseView* view, const std::any&) {
            if (auto* room = dynamic_cast<ChestRoom*>(view)) room->NextToProgressReward();
        });
        CloseUI(ViewFinish{});
        return;
    }
    if (const SkinManager* skins = SkinManager::Instance(); skins && skins->HasProgressReward()) {
        ShowUIWithEnter(UIInfo::ProgressReward);
        CloseUI(ViewFinish{});
        return;
    }
    ReturnToMainMenu(*this);
}

}  // namespace mobtown
