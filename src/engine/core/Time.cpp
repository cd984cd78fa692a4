/*
 * Steps the static clock once per frame: the clamped duration adds to real time as it is and to
 * game time multiplied by the scale.
 */
#include "engine/core/Time.h"

namespace mobtown {

void Time::Advance(float unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    if (unscaledSeconds > kMaxDelta) unscaledSeconds = kMaxDelta;
    delta_ = unscaledSeconds;
    time_ += static_cast<double>(delta_) * scale_;
    realTime_ += delta_;
    ++frames_;
}

void Time::Reset() {
    delta_ = 0;
    scale_ = 1;
    time_ = 0;
    realTime_ = 0;
    frames_ = 0;
}

}  // namespace mobtown
