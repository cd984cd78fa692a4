/*
 * Places the rig at its target's position plus offset, and leaves it where it is without a target.
 */
#include "game/presentation/CameraFollow.h"

#include "engine/core/Transform.h"
#include "game/crowd/LooterBellWether.h"

namespace mobtown {

void CameraFollow::ChangeTarget(LooterBellWether* follow) {
    Target_.Reset(follow ? &follow->transform() : nullptr);
    // Without a new target, the last group's id stays.
    if (follow) FollowID = follow->GroupID;
}

void CameraFollow::LateUpdate() {
    if (Transform* target = Target_.Get()) mTransform()->SetPosition(target->position() + offset);
}

}  // namespace mobtown
