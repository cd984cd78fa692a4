// Moves the camera rig with the leader it follows (the player's, in play), after all updates.
// The rig does not rotate.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class LooterBellWether;
class Transform;

class CameraFollow : public AdvanceComponent {
public:
    void Awake() override { offset = Vec3::Zero(); }
    void LateUpdate() override;

    /// The rig's position relative to the target.
    Vec3 offset{};
    /// The group id of the followed crowd; -1 before the first target.
    int FollowID = -1;

    /// Follows `follow`'s leader from now on (none stops following).
    void ChangeTarget(LooterBellWether* follow);
    Transform* Target() const { return Target_.Get(); }

private:
    WeakRef<Transform> Target_;
};

}  // namespace mobtown
