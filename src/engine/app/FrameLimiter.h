// Holds the windowed loop to the game's 30 frames per second (vsync is off). Deadlines advance
// by one period per frame, so short sleeps that overshoot a little do not add up; a frame that
// ran late by more than a period starts a new schedule instead of racing to catch up.
#pragma once

namespace mobtown {

class FrameLimiter {
public:
    /// `periodSeconds` > 0, e.g. 1/30.
    explicit FrameLimiter(double periodSeconds) : period_(periodSeconds) {}

    /// Call when a frame's work is done, with the clock's time now (seconds, any origin that
    /// only grows). Returns how long to wait before the next frame starts (>= 0).
    double WaitAfterFrame(double now);

    double period() const { return period_; }

private:
    double period_;
    double nextStart_ = 0;
    bool started_ = false;
};

}  // namespace mobtown
