// A ball: a circle on the ground plane, `radius` above and below its centre.
#pragma once

#include "engine/physics/Collider.h"

namespace mobtown {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    /// Metres, before scaling (the larger horizontal scale applies); default 0.5.
    float radius() const { return radius_; }
    void SetRadius(float radius);
};

}  // namespace mobtown
