// The base of the crowds' movement controllers, on each leader: speed range, turning rate and
// grow threshold, and starting and stopping the group's physics bodies.
#pragma once

#include "engine/core/Math.h"
#include "game/crowd/LooterBellWether.h"
#include "game/foundation/AdvanceComponent.h"
#include "game/foundation/RangeFloat.h"

namespace mobtown {

class LooterController : public AdvanceComponent {
public:
    /// Metres per second, sampled at the camera's zoom ratio.
    RangeFloat MoveSpeedRange{3.0f, 6.0f};
    /// Turning rate: blend per second towards the steered direction.
    float RotateSpeed = 6.0f;
    /// Stolen value per new member.
    float growThreshold = 30.0f;
    /// The direction the leader is steered to.
    Vec3 CurrentDirection{};
    LooterBellWether* BellWether = nullptr;

    /// Finds the leader on the same object unless the template set it.
    void Awake() override;

    /// The speed range sampled at the camera's field-of-view ratio, the same for every crowd:
    /// all crowds speed up as the followed crowd grows and the camera zooms out.
    float MoveSpeed() const;
    virtual float GrowThreshold() const { return growThreshold; }
    /// The leader's member list and body list.
    const std::vector<LooterAgent*>& followAgent() const { return BellWether->followAgent(); }
    const std::vector<AgentPhysicsMountPoint*>& agentMountPoints() const {
        return BellWether->agentMountPoints();
    }

    bool IsStartPlay() const { return isStartPlay; }
    /// The leader (no drag) and every body of the group become dynamic; the crowd manager
    /// steers the group from now on.
    virtual void StartPlay();
    /// The leader (drag 10) and every body of the group become kinematic and stand.
    virtual void StopPlay();
    virtual void Reset() { StopPlay(); }

protected:
    bool isStartPlay = false;
};

}  // namespace mobtown
