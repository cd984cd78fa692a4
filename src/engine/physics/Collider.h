// Base of the shapes that take part in the physics world: solid or trigger, with a centre offset
// and a vertical extent. A collider under a rigid body's object (at any depth) moves with that
// body; a collider without one belongs to the static world.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mobtown {

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape { Sphere, Capsule, Box };

class Collider : public Component {
public:
    ~Collider() override;
    bool WantsFrameUpdates() const override { return false; }

    ColliderShape shape() const { return shape_; }

    /// A trigger only reports overlaps (OnTriggerEnter/Stay/Exit); a solid collider blocks and
    /// reports contacts (OnCollisionEnter/Stay/Exit).
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    /// Offset of the shape's centre in the object's local space, in metres.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);

    /// The simulated rigid body this collider moves with (the nearest one above it), or null
    /// when it belongs to the static world.
    Rigidbody* attachedRigidbody() const;

    /// The shape parameters as set (radius and height for spheres and capsules, size for boxes).
    struct ShapeSize {
        float radius;
        float height;
        Vec3 size;
    };
    ShapeSize shapeSize() const { return {radius_, height_, size_}; }

    /// True while the collider has a shape in the simulation.
    bool isSimulated() const { return slot_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    // The shape parameters; each concrete collider exposes the ones that apply to it.
    float radius_ = 0.5f;  ///< sphere and capsule, metres
    float height_ = 2.0f;  ///< capsule, metres from bottom to top, caps included
    Vec3 size_{1, 1, 1};   ///< box, metres per local axis
    /// Tells the world that the shape must be rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    ColliderShape shape_;
    bool isTrigger_ = false;
    Vec3 center_{};
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;      // the world's record of this collider while simulated
    int leftSlot_ = -1;  // the record it last left, whose exits may still be owed
};

}  // namespace mobtown
