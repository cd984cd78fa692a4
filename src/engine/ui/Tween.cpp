/*
 * Runs a number from one value to another over time and reports it through callbacks. Play builds
 * a fresh tweeny tween from the public fields; Update feeds it the frame's time until its progress
 * reaches 1, then either rewinds it for another loop or ends the run.
 */
#include "engine/ui/Tween.h"

#include <tweeny/tweeny.h>

#include <algorithm>

#include "engine/core/Time.h"

namespace mobtown {

// Tweeny counts time in whole steps: here milliseconds, each a thousandth of the progress.
struct Tween::Running {
    tweeny::tween<float> tween;
    float carried = 0;  // milliseconds not yet stepped
};

Tween::Tween() = default;
Tween::~Tween() = default;

void Tween::Play() {
    const Ease how = ease;
    const auto ms = uint32_t(std::max(1.0f, duration * 1000.0f));
    running_ = std::make_unique<Running>(
        Running{tweeny::from(from).to(to).during(ms).via(
                    [how](float p, float a, float b) { return a + (b - a) * Eased(how, p); }),
                0});
    loopsDone_ = 0;
    playing_ = true;
    value_ = from;
    if (onUpdate) onUpdate(value_);
}

void Tween::Update() {
    if (!playing_ || !running_) return;
    Running& r = *running_;
    r.carried += (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * 1000.0f;
    // Only whole milliseconds are stepped and the rest waits for the next frame: 16.7 steps 16 and
    // carries 0.7.
    const auto whole = int32_t(r.carried);
    r.carried -= float(whole);
    value_ = r.tween.step(whole);
    const bool ended = r.tween.progress() >= 1.0f;
    if (!ended) {
        if (onUpdate) onUpdate(value_);
        return;
    }
    value_ = to;
    if (onUpdate) onUpdate(value_);
    ++loopsDone_;
    if (loops <= 0 || loopsDone_ < loops) {
        r.tween.seek(0.0f, true);
        return;
    }
    // Cleared before the callback, so that onComplete may call Play and the new run stands.
    playing_ = false;
    if (onComplete) onComplete();
}

}  // namespace mobtown
