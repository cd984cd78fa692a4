// The three collider shapes and what they share.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WorldImpl.h"

namespace mobtown {
namespace {
// NaN fails the comparison too, so it is logged and replaced by 0 just as -0.5 would be.
float NonNegative(const Collider& c, const char* field, float v) {
    if (v >= 0.0f) return v;
    Log::Error("collider on '{0}': {1} {2} is negative, 0 used", c.gameObject().name(), field, v);
    return 0.0f;
}
}  // namespace

Collider::~Collider() {
    if (world_ && slot_ >= 0) world_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not cost a rebuild of the shape.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Outside the simulation there is no shape to rebuild, so a setter then only stores its value.
    if (world_ && slot_ >= 0) world_->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object and passes over bodies that are not simulated,
    // so a simulated one higher up can still be found.
    for (const GameObject* go = &gameObject(); go; go = go->parentObject())
        if (Rigidbody* body = go->GetComponent<Rigidbody>(); body && body->isSimulated()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    world_ = &gameObject().scene().Extension<PhysicsWorld>();
    world_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_ && slot_ >= 0) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    // Checks the record it left, not the current one: colliders still touching it must hear the
    // exit while it exists.
    if (world_ && leftSlot_ >= 0) world_->ColliderDestroyed(*this);
}

// A new parent can mean a different rigid body, or none.
void Collider::OnTransformParentChanged() { ShapeChanged(); }

void SphereCollider::SetRadius(float radius) {
    radius_ = NonNegative(*this, "radius", radius);
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = NonNegative(*this, "radius", radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = NonNegative(*this, "height", height);
    ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
    // Each axis is checked alone: (2, -1, 3) is stored as (2, 0, 3).
    size_ = {NonNegative(*this, "size.x", size.x), NonNegative(*this, "size.y", size.y),
             NonNegative(*this, "size.z", size.z)};
    ShapeChanged();
}

}  // namespace mobtown
