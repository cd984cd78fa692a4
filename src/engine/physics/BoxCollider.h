// A box: a rectangle on the ground plane turned with the object's yaw, `size.y` tall.
#pragma once

#include "engine/physics/Collider.h"

namespace mobtown {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    /// Full edge lengths in metres along the object's local axes, before scaling; default 1 × 1 × 1.
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);
};

}  // namespace mobtown
