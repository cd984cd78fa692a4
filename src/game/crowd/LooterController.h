// The base of the crowds' movement controllers: speed range, turning rate, grow threshold, and
// starting and stopping the group's physics bodies.
#pragma once

#include "game/foundation/AdvanceComponent.h"
#include "engine/core/Math.h"
#include "game/crowd/LooterBellWether.h"

namespace mobtown {

class LooterController : public AdvanceComponent {
public:
    FloatRange MoveSpeedRange{3.0f, 6.0f};
    /// Turning rate (blend per second towards the steered direction).
    float RotateSpeed = 6.0f;
    /// Stolen value per new member.
    float growThreshold = 30.0f;
    Vec3 CurrentDirection{};
    LooterBellWether* BellWether = nullptr;

    void Awake() override;

    /// Blends the speed range by the camera's zoom ratio: every crowd speeds up together.
    float MoveSpeed() const;
    virtual float GrowThreshold() const { return growThreshold; }
    bool IsStartPlay() const { return isStartPlay_; }
    /// The leader and its bodies become dynamic and are steered from now on.
    virtual void StartPlay();
    /// The leader and its bodies become kinematic and stand.
    virtual void StopPlay();
    virtual void Reset() { StopPlay(); }

protected:
    bool isStartPlay_ = false;
};

}  // namespace mobtown
