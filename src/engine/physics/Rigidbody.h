// A body that the physics world moves on the ground plane: dynamic or kinematic, with drag,
// directly set velocities, mass and a yaw that follows the simulation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mobtown {

class PhysicsWorld;
struct PhysicsBody;  // the world's private record of a simulated body

/// Discrete is the default and the only mode that stays cheap with thousands of crowd members.
/// Continuous sweeps the body against the static world and kinematic bodies, so that a fast body
/// cannot pass through a thin wall; against other dynamic bodies it stays discrete (sweeping
/// every crowd body against every other costs seconds per step). Box2D sweeps per world, not per
/// body: while any body asks for it, every dynamic body is swept against the static world.
enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    bool WantsFrameUpdates() const override { return false; }

    /// Kinematic bodies follow their transform (or MovePosition) and push dynamic ones aside;
    /// dynamic bodies are moved by the step and write their placement back to the transform.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);

    /// Linear and angular damping per second (0 = none).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    /// World velocity in metres per second; y is ignored (bodies stay on the plane) and reads
    /// as 0. Box2D moves a body at most 2 m per step (60 m/s at 30 steps per second).
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    /// Angular velocity in radians per second; only the y part (about the vertical axis) counts.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);

    /// Total mass in kilograms, spread over the body's solid colliders (default 1).
    float mass() const { return mass_; }
    void SetMass(float mass);

    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    /// A frozen body never turns from contacts; a set angular velocity still turns it.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    /// The simulated placement (the transform's before the body first joined the world).
    Vec3 position() const;
    Quat rotation() const;
    /// Moves the body to `p` (only x and z count) with the next step: a kinematic body sweeps
    /// there, pushing dynamic ones aside; a dynamic body is placed there before the step.
    /// Without a simulated body the transform is moved at once.
    void MovePosition(Vec3 p);
    /// Turns the body to the yaw of `r` with the next step, in the same way.
    void MoveRotation(Quat r);

    /// True while the body takes part in the simulation (enabled, active, in a scene's world).
    bool isSimulated() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float mass_ = 1.0f;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    bool freezeRotation_ = false;
    // Values asked for while the body is not simulated, applied when it joins.
    Vec3 pendingVelocity_{};
    float pendingAngularVelocity_ = 0.0f;
};

}  // namespace mobtown
