// One result of a ray or box cast.
#pragma once

#include "engine/core/Math.h"

namespace mobtown {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point;
    /// The surface normal at the hit, facing the caster.
    Vec3 normal;
    /// Metres along the cast's direction; 0 for a box cast that starts overlapping the shape.
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The collider's rigid body, or null for the static world.
    Rigidbody* rigidbody = nullptr;
};

}  // namespace mobtown
