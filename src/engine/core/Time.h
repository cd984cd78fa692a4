// The frame's clock. Game time is scaled by the time scale (0 pauses the game's timers);
// real time is not. Headless frames advance by exactly 1/30 s; windowed frames by the measured
// duration, clamped to 1/3 s.
#pragma once

#include <cstdint>

namespace mobtown {

class Time {
public:
    static constexpr float kFrameRate = 30.0f;
    static constexpr float kHeadlessDelta = 1.0f / kFrameRate;
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    /// Seconds of game time since the last frame (scaled).
    static float deltaTime() { return delta_ * scale_; }
    /// Seconds since the last frame, unscaled.
    static float unscaledDeltaTime() { return delta_; }
    /// Game time in seconds since the start (scaled).
    static double time() { return time_; }
    /// Real time in seconds since the start (unscaled).
    static double realtimeSinceStartup() { return realTime_; }
    static float timeScale() { return scale_; }
    static void SetTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
    static int64_t frameCount() { return frames_; }

    /// Advances the clock by one frame of `unscaledSeconds` (clamped to kMaxDelta).
    static void Advance(float unscaledSeconds);
    /// Back to zero: used by tests and when a new scene starts.
    static void Reset();

private:
    static inline float delta_ = 0;
    static inline float scale_ = 1;
    static inline double time_ = 0;
    static inline double realTime_ = 0;
    static inline int64_t frames_ = 0;
};

}  // namespace mobtown
