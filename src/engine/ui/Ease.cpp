/*
 * Maps each ease to its tweeny curve, run from 0 to 1 so that the result is the eased fraction
 * itself.
 */
#include "engine/ui/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>

namespace mobtown {

float Eased(Ease ease, float t) {
    // Callers may pass times before the start or after the end; these hold the end values.
    t = std::clamp(t, 0.0f, 1.0f);
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            // Returns the end directly, so the last value is exactly 1 whatever the spring formula
            // yields there.
            return t >= 1.0f ? 1.0f : E::elasticOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

}  // namespace mobtown
