#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Box2DWorld.h"

namespace mobtown {
namespace {

// Box2D has no defence against NaN or infinity: one such value corrupts its broad phase.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Refuse(const Rigidbody& rb, const char* what, Vec3 v) {
    if (Finite(v)) return false;
    Log::Error("rigid body on '{0}': {1} ({2}, {3}, {4}) is not finite, ignored", rb.gameObject().name(),
               what, v.x, v.y, v.z);
    return true;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_ && body_) world_->RemoveBody(*this);
}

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
    b2Body* b = body_->body;
    if (kinematic) {
        // A kinematic body moves only by its transform or MovePosition; its velocity is kept
        // aside and handed back when it turns dynamic again.
        pendingVelocity_ = velocity();
        pendingAngularVelocity_ = angularVelocity().y;
        isKinematic_ = true;
        b->SetType(b2_kinematicBody);
        b->SetLinearVelocity({0, 0});
        b->SetAngularVelocity(0);
    } else {
        isKinematic_ = false;
        b->SetType(b2_dynamicBody);
        world_->impl().UpdateMass(*body_);
        b->SetLinearVelocity(ToPlane(pendingVelocity_));
        b->SetAngularVelocity(-pendingAngularVelocity_);
    }
    // Box2D dropped the body's contacts; finding them again now lets the next step carry the
    // touches over instead of reporting exit and enter.
    world_->impl().FindNewPairs();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    if (body_) body_->body->SetLinearDamping(drag_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_) body_->body->SetAngularDamping(angularDrag_);
}

Vec3 Rigidbody::velocity() const {
    if (!body_ || isKinematic_) return pendingVelocity_;
    b2Vec2 v = body_->body->GetLinearVelocity();
    return {v.x, 0.0f, v.y};
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (Refuse(*this, "velocity", v)) return;
    pendingVelocity_ = {v.x, 0.0f, v.z};
    if (body_ && !isKinematic_) body_->body->SetLinearVelocity(ToPlane(v));
}

Vec3 Rigidbody::angularVelocity() const {
    if (!body_ || isKinematic_) return {0.0f, pendingAngularVelocity_, 0.0f};
    return {0.0f, -body_->body->GetAngularVelocity(), 0.0f};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (Refuse(*this, "angular velocity", w)) return;
    pendingAngularVelocity_ = w.y;
    if (body_ && !isKinematic_) body_->body->SetAngularVelocity(-w.y);
}

void Rigidbody::SetMass(float mass) {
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
    auto& impl = world_->impl();
    impl.continuousBodies += mode == CollisionDetectionMode::Continuous ? 1 : -1;
    impl.world.SetContinuousPhysics(impl.continuousBodies > 0);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->body->SetFixedRotation(freeze);  // resets the mass data
    world_->impl().UpdateMass(*body_);
}

Vec3 Rigidbody::position() const {
    if (!body_) return transform().position();
    b2Vec2 p = body_->body->GetPosition();
    return {p.x, transform().position().y, p.y};
}

Quat Rigidbody::rotation() const {
    if (!body_) return transform().rotation();
    return Quat::Yaw(AngleToYawDegrees(body_->body->GetAngle()));
}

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
    body_->hasRotateTarget = true;
    body_->rotateTarget = YawToAngle(r.YawDegrees());
}

}  // namespace mobtown
