/*
 * Runs the round's key offer and the flight of a taken key. Show puts the offer up and can start a
 * sequence that shows it again later; PlayGainAnim stops that sequence, swaps the offer for the
 * flying image and sets isGainAnim, after which Update moves the image until Land. The statistics
 * count the key when it is taken, but the store receives it when the flight ends, through Land or
 * OnDisable, and isGainAnim lets only one of the two pay.
 */
#include "game/ui/GameMenuRewardKey.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/flow/Sequence.h"
#include "engine/flow/SequenceScheduler.h"
#include "engine/ui/Animation.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/AnimationExtension.h"
#include "game/foundation/SceneObjectExtension.h"
#include "game/platform/AudioManager.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/RewardKey.h"
#include "game/ui/UIManager.h"

namespace mobtown {

namespace {
Sequence ShowAgainLater(GameMenuRewardKey& key) {
    co_await Seconds{GameMenuRewardKey::kReturnSeconds};
    // Passing false starts no further sequence, so the offer returns just once.
    key.Show(false);
}
}  // namespace

void GameMenuRewardKey::Init() {
    // A return still waiting from the round before would otherwise put its offer up in the new
    // one.
    StopAllSequences(*this);
    SceneObjectExtension::SmartSetActive(goRoot.Get(), false);
    AnimationExtension::Reset(showAnim.Get(), ShowAnimName);
    if (RectTransform* flying = GainKeyRectTrans.Get())
        SceneObjectExtension::SmartSetActive(&flying->gameObject(), false);
    isGainAnim = false;
    timer = 0;
}

void GameMenuRewardKey::Show(bool showAgain) {
    SceneObjectExtension::SmartSetActive(goRoot.Get(), true);
    SceneObjectExtension::SmartSetActive(arrowGO.Get(), false);
    if (Animation* anim = showAnim.Get()) {
        anim->Stop();
        anim->Play(ShowAnimName);
    }
    if (showAgain) StartSequence(*this, ShowAgainLater(*this));
}

bool GameMenuRewardKey::OfferShown() const {
    const GameObject* root = goRoot.Get();
    return root && root->activeSelf();
}

void GameMenuRewardKey::Hide() { SceneObjectExtension::SmartSetActive(goRoot.Get(), false); }

void GameMenuRewardKey::PlayGainAnim(Vec2 target, float seconds) {
    StopAllSequences(*this);
    timer = 0;
    duration = seconds;
    targetPos = target;
    startPos = {};
    // Without the manager or either rectangle the flight starts from {0, 0}, and the key is still
    // paid.
    UIManager* ui = UIManager::Instance();
    if (RectTransform* from = startPosRectTrans.Get(); from && ui && mRectTransform())
        startPos = ui->GetRectAnchoredPos(*from, *mRectTransform());
    GameStatistics::CollectKey();
    Hide();
    if (RectTransform* flying = GainKeyRectTrans.Get()) {
        SceneObjectExtension::SmartSetActive(&flying->gameObject(), true);
        flying->SetAnchoredPosition(startPos);
    }
    isGainAnim = true;
}

void GameMenuRewardKey::Update() {
    if (!isGainAnim) return;
    timer += Time::deltaTime();
    // With a duration of 0.75, a timer of 0.3 gives 0.4 of the way. The clamp keeps a long frame
    // from carrying the key past its slot, and a zero duration lands it on the first update.
    const float t = duration > 0 ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
    RectTransform* flying = GainKeyRectTrans.Get();
    if (flying) flying->SetAnchoredPosition(startPos + (targetPos - startPos) * t);
    if (timer >= duration) Land();
}

void GameMenuRewardKey::OnDisable() {
    // Only the store changes here: the flying key is hidden again by the next round's Init.
    if (!isGainAnim) return;
    // Cleared before paying, so an Update after the component comes back on cannot land the same
    // key again.
    isGainAnim = false;
    RewardKey::Gain(1);
}

void GameMenuRewardKey::Land() {
    isGainAnim = false;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::CollectKey_End);
    if (RectTransform* flying = GainKeyRectTrans.Get())
        SceneObjectExtension::SmartSetActive(&flying->gameObject(), false);
    RewardKey::Gain(1);
}

}  // namespace mobtown
