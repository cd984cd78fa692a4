// The frame limiter's schedule.
#include "engine/app/FrameLimiter.h"

namespace mobtown {

double FrameLimiter::WaitAfterFrame(double now) {
    if (!started_) {
        started_ = true;
        nextStart_ = now;
    }
    nextStart_ += period_;
    if (nextStart_ < now - period_) nextStart_ = now;  // far behind: begin again from now
    double wait = nextStart_ - now;
    return wait > 0 ? wait : 0;
}

}  // namespace mobtown
