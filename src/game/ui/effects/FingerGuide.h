// The looping finger that shows how to steer: it glides along a curve from a start point over a
// middle point to an end point once a second, slowing towards the end, and starts again.
#pragma once

#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class FingerGuide : public AdvanceComponent {
public:
    static constexpr float kLoopSeconds = 1.0f;

    /// The three UI points (their anchored positions; the middle one is the curve's control
    /// point) and the finger image that moves.
    WeakRef<RectTransform> startTrans, middleTrans, endTrans, moveTrans;
    /// Where along the curve the finger is, 0 to 1 (eased).
    float timer = 0;

    /// Adds the looping tween of `timer` to this object and starts it.
    void Start() override;

private:
    void Place();
};

}  // namespace mobtown
