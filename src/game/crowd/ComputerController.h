// The computer crowds' movement controller. Its decisions (wander, chase, flee, steal) come
// with the computer behaviour; until then it only knows whether it may move, and whatever
// drives it (a test, the sandbox's wanderer) turns and moves the leader itself.
#pragma once

#include "game/crowd/LooterController.h"

namespace mobtown {

class Computer : public LooterController {
public:
    bool WantsFrameUpdates() const override { return false; }

    /// The controller steers only while true: from StartPlay to StopPlay.
    bool CanMove() const { return canMove_; }

    void StartPlay() override {
        LooterController::StartPlay();
        StartMove();
    }
    void StopPlay() override {
        LooterController::StopPlay();
        StopMove();
    }
    void StartMove() { canMove_ = true; }
    void StopMove() { canMove_ = false; }

private:
    bool canMove_ = false;
};

}  // namespace mobtown
