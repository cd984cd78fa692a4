#include "game/ui/effects/FingerGuide.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/foundation/BezierCurve.h"

namespace mobtown {

namespace {
// Fast at first, slowing to a stop at the end.
float Decelerate(float t) { return 1 - (1 - t) * (1 - t); }
}  // namespace

void FingerGuide::Start() {
    elapsed_ = 0;
    timer = 0;
    Place();
}

void FingerGuide::Update() {
    elapsed_ = std::fmod(elapsed_ + Time::deltaTime(), kLoopSeconds);
    timer = Decelerate(elapsed_ / kLoopSeconds);
    Place();
}

void FingerGuide::Place() {
    if (!startTrans || !middleTrans || !endTrans || !moveTrans) return;
    moveTrans->SetAnchoredPosition(BezierCurve::GetCurvePos(startTrans->anchoredPosition(),
                                                            middleTrans->anchoredPosition(),
                                                            endTrans->anchoredPosition(), timer));
}

}  // namespace mobtown
