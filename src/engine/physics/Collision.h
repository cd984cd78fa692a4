// What a contact report tells the object that receives it.
#pragma once

#include "engine/core/Math.h"

namespace mobtown {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point;
    /// Points from the other collider towards `thisCollider`.
    Vec3 normal;
    /// Negative while the shapes overlap, metres.
    float separation = 0.0f;
    /// The receiving side's collider (under a rigid body, the one of its colliders that touched).
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    /// Box2D touches at most two points per pair of shapes.
    static constexpr int kMaxContacts = 2;

    /// The other side: its collider, its rigid body (null for the static world) and its object
    /// (the rigid body's object when there is one, else the collider's).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    /// Points from the other collider towards the receiver's collider; zero in an exit report.
    Vec3 normal;
    /// The receiver's velocity minus the other's, metres per second: at the impact in an enter
    /// report, now in a stay report.
    Vec3 relativeVelocity;
    ContactPoint contacts[kMaxContacts];
    /// 0 in an exit report.
    int contactCount = 0;

    const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

}  // namespace mobtown
