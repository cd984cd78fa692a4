#include "game/ui/effects/FingerGuide.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Tween.h"
#include "game/foundation/BezierCurve.h"

namespace mobtown {

void FingerGuide::Start() {
    timer = 0;
    Place();
    auto* tween = gameObject().AddComponent<Tween>();
    tween->from = 0;
    tween->to = 1;
    tween->duration = kLoopSeconds;
    tween->ease = Ease::OutQuad;  // fast at first, slowing to a stop at the end
    tween->loops = 0;             // again from the start, forever
    WeakRef<FingerGuide> self(this);
    tween->onUpdate = [self](float t) {
        if (!self) return;
        self->timer = t;
        self->Place();
    };
    tween->Play();
}

void FingerGuide::Place() {
    if (!startTrans || !middleTrans || !endTrans || !moveTrans) return;
    moveTrans->SetAnchoredPosition(BezierCurve::GetCurvePos(startTrans->anchoredPosition(),
                                                            middleTrans->anchoredPosition(),
                                                            endTrans->anchoredPosition(), timer));
}

}  // namespace mobtown
