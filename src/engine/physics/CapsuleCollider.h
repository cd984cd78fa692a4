// An upright capsule, the shape of every crowd body: a circle of `radius` on the ground plane
// with a vertical extent of `height` (caps included) around its centre.
#pragma once

#include "engine/physics/Collider.h"

namespace mobtown {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    /// Metres, before scaling (the larger horizontal scale applies); default 0.5.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Metres from bottom to top, before the vertical scale; default 2. Never less than 2 × radius.
    float height() const { return height_; }
    void SetHeight(float height);
};

}  // namespace mobtown
