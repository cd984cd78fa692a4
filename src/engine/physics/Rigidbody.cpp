/*
 * Ties a game object's rigid body settings to a body record in the scene's physics world. Enabling
 * registers the component and the world fills in body_; disabling or destroying it gives the
 * record back. Setters keep their value here and also pass it to the backend while a body exists,
 * so what is set earlier takes effect when the world creates the body. Move targets are instead
 * left on the record for the next step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/WorldImpl.h"

namespace mobtown {
namespace {

// No backend defends against NaN or infinity: one such value corrupts a broad phase.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns true when the value must be dropped. One bad component rejects the whole vector, even a
// component the caller would not use.
bool Refuse(const Rigidbody& rb, const char* what, Vec3 v) {
    if (Finite(v)) return false;
    Log::Error("rigid body on '{0}': {1} ({2}, {3}, {4}) is not finite, ignored", rb.gameObject().name(),
               what, v.x, v.y, v.z);
    return true;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// body_ is null if OnDisable already removed the body, and the world's destructor clears both
// pointers, so neither order of destruction removes a body twice.
Rigidbody::~Rigidbody() {
    if (world_ && body_) world_->RemoveBody(*this);
}

// AddBody reads the fields stored here, pending velocities included, so they must be set before
// this call to shape the new body.
void Rigidbody::OnEnable() {
    world_ = &gameObject().scene().Extension<PhysicsWorld>();
    world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_ && body_) world_->RemoveBody(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    if (!body_) {
        isKinematic_ = kinematic;
        return;
    }
    physics::Backend& backend = *world_->impl().backend;
    if (kinematic) {
        // A kinematic body moves only by its transform or MovePosition; its velocity is kept
        // aside and handed back when it turns dynamic again.
        pendingVelocity_ = velocity();
        pendingAngularVelocity_ = angularVelocity().y;
        // Set only after both velocities are read: once the flag is true, the getters return the
        // pending values instead of the backend's.
        isKinematic_ = body_->kinematic = true;
        backend.SetKinematic(body_->body, true);
    } else {
        isKinematic_ = body_->kinematic = false;
        backend.SetKinematic(body_->body, false);
        world_->impl().UpdateMass(*body_);
        // These may differ from what was saved on turning kinematic, because the velocity setters
        // keep updating the pending values meanwhile.
        backend.SetVelocity(body_->body, ToPlane(pendingVelocity_));
        // Backend angles turn opposite to yaw, so the sign flips on the way in and again on the
        // way out: 2 is stored as -2 and read back as 2.
        backend.SetAngularVelocity(body_->body, -pendingAngularVelocity_);
    }
    // The backend dropped the body's touches; finding them again now lets the next step carry
    // the touches over instead of reporting exit and enter.
    backend.FindNewPairs();
}

void Rigidbody::SetDrag(float drag) {
    // With 0 as the first argument, NaN also ends up as 0, because the comparison 0 < NaN is
    // false.
    drag_ = std::max(0.0f, drag);
    if (body_) world_->impl().backend->SetDamping(body_->body, drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_) world_->impl().backend->SetDamping(body_->body, drag_, angularDrag_);
}

Vec3 Rigidbody::velocity() const {
    if (!body_ || isKinematic_) return pendingVelocity_;
    return FromPlane(world_->impl().backend->Velocity(body_->body));
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (Refuse(*this, "velocity", v)) return;
    // Height is dropped, as bodies move on the ground plane. For a live dynamic body this copy is
    // not read; removing the body or turning it kinematic overwrites it with the simulated
    // velocity.
    pendingVelocity_ = {v.x, 0.0f, v.z};
    if (body_ && !isKinematic_) world_->impl().backend->SetVelocity(body_->body, ToPlane(v));
}

Vec3 Rigidbody::angularVelocity() const {
    if (!body_ || isKinematic_) return {0.0f, pendingAngularVelocity_, 0.0f};
    return {0.0f, -world_->impl().backend->AngularVelocity(body_->body), 0.0f};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (Refuse(*this, "angular velocity", w)) return;
    pendingAngularVelocity_ = w.y;
    if (body_ && !isKinematic_) world_->impl().backend->SetAngularVelocity(body_->body, -w.y);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negatives.
    if (!(mass > 0.0f)) {
        Log::Error("rigid body on '{0}': mass {1} is not positive, kept {2}", gameObject().name(), mass,
                   mass_);
        return;
    }
    mass_ = mass;
    if (body_) world_->impl().UpdateMass(*body_);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (detection_ == mode) return;
    detection_ = mode;
    if (!body_) return;
    world_->impl().backend->SetContinuous(body_->body, mode == CollisionDetectionMode::Continuous);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    world_->impl().backend->SetFixedRotation(body_->body, freeze);  // may reset the mass data
    world_->impl().UpdateMass(*body_);
}

// The backend knows only x and z, so the height comes from the transform. A pending MovePosition
// target does not show here yet.
Vec3 Rigidbody::position() const {
    if (!body_) return transform().position();
    return FromPlane(world_->impl().backend->Position(body_->body), transform().position().y);
}

Quat Rigidbody::rotation() const {
    if (!body_) return transform().rotation();
    return Quat::Yaw(AngleToYawDegrees(world_->impl().backend->Angle(body_->body)));
}

// Without a body the transform moves at once, height included. With one, only x and z are kept, so
// (3, 5, 7) becomes the target (3, 7), and a later call before the step replaces it.
void Rigidbody::MovePosition(Vec3 p) {
    if (Refuse(*this, "MovePosition target", p)) return;
    if (!body_) {
        transform().SetPosition(p);
        return;
    }
    body_->hasMoveTarget = true;
    body_->moveTarget = ToPlane(p);
}

void Rigidbody::MoveRotation(Quat r) {
    if (!body_) {
        transform().SetRotation(r);
        return;
    }
    // Only the yaw of the rotation survives; pitch and roll have no meaning on the plane.
    body_->hasRotateTarget = true;
    body_->rotateTarget = YawToAngle(r.YawDegrees());
}

}  // namespace mobtown
