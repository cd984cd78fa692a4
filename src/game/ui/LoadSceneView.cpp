/*
 * Drives a loading bar from start to hand-over. A short delay after Start, the load begins, and
 * from then on LateUpdate moves the bar each frame: first Loading, which polls the operation in
 * async_, then FakeEnding, chosen by isLoading and isFakeEnding. A last sequence starts the game
 * and switches the loader off.
 */
#include "game/ui/LoadSceneView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/flow/SequenceScheduler.h"
#include "engine/ui/Slider.h"
#include "game/core/RoundControl.h"

namespace mobtown {

void LoadSceneView::Start() {
    SetBar(0);
    StartSequence(*this, LoadAfterDelay());
}

Sequence LoadSceneView::LoadAfterDelay() {
    co_await Seconds{kStartDelay};
    LoadScene();
}

void LoadSceneView::LoadScene() {
    // The pace is a look, not a rule: it draws from the looks' generator.
    fakeTargetMax = Random::Looks().Range(60, 80);
    fakeTarget = 0;
    loadSmoothVelocity = 0;
    isLoading = isFirstSection = true;
    async_ = StartLoad ? StartLoad() : nullptr;
    if (!async_) async_ = std::make_unique<BuiltSceneLoad>();
}

void LoadSceneView::LateUpdate() {
    if (isLoading)
        Loading();
    else if (isFakeEnding)
        FakeEnding();
}

void LoadSceneView::Loading() {
    // At progress 0.5 the target may climb to 70. Once the load is done, 120 lies above either
    // mark, so only fakeTargetMax limits it.
    const int ceiling = async_->isDone() ? 120 : int(std::floor(async_->progress() * 100)) + 20;
    if (fakeTarget < ceiling) ++fakeTarget;
    fakeTarget = std::min(fakeTarget, fakeTargetMax);
    SetBar(SmoothDamp(percent_, float(fakeTarget), loadSmoothVelocity, loadSmoothTime, Time::deltaTime()));
    // The damped bar closes in gradually, so arrival is tested within a tolerance.
    const bool reached = std::abs(percent_ - float(fakeTargetMax)) < 0.001f;
    if (isFirstSection) {
        // Progress stays short of done until activation is allowed, so waiting for isDone here
        // would never end.
        if (reached && async_->progress() >= 0.9f) {
            async_->AllowSceneActivation();
            isFirstSection = false;
            fakeTargetMax = Random::Looks().Range(85, 95);
        }
    } else if (reached && async_->isDone()) {
        isLoading = false;
        isFakeEnding = true;
        fakeEndingTimer = 0;
    }
}

void LoadSceneView::FakeEnding() {
    fakeEndingTimer += Time::deltaTime();
    const float t = std::clamp(fakeEndingTimer / fakeEndingDuration, 0.0f, 1.0f);
    // fakeTargetMax still holds the second mark, so the fill starts where the bar stopped: from
    // 90, half the time gives 95.
    SetBar(Lerp(float(fakeTargetMax), 100.0f, t));
    if (t < 1) return;
    isFakeEnding = false;
    StartSequence(*this, StartGameAndGo());
}

Sequence LoadSceneView::StartGameAndGo() {
    if (RoundControl* round = RoundControl::Current()) round->RealStartGame();
    co_await Seconds{kRemoveDelay};
    if (GameObject* splash = logo.Get()) gameObject().scene().Destroy(splash);
    gameObject().SetActive(false);
}

void LoadSceneView::SetBar(float percent) {
    percent_ = percent;
    if (Slider* bar = LoadProgress.Get()) bar->SetValue(percent / 100, false);
}

}  // namespace mobtown
