// Moving a value towards a target like a critically damped spring: scroll lists settling on a
// page, cameras catching up. Frame-rate independent.
#pragma once

#include <algorithm>

namespace mobtown {

/// `current` moved towards `target` over `deltaTime` seconds as a spring that takes about
/// `smoothTime` seconds; `velocity` (units per second) carries over between calls. Never
/// overshoots the target.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = 0;
    }
    return next;
}

}  // namespace mobtown
