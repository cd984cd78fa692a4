// Engine-private: what a simulation of the ground plane does for the physics world. The world
// (WorldImpl.h) keeps the registry of bodies and colliders, the layers, the contact pairs and the
// reports; a backend moves bodies, finds which shapes touch, and answers the plane part of the
// queries. Box2D is one backend (Box2DBackend.cpp), the crowd solver another (CrowdBackend.cpp).
//
// The plane is the game's (x, z), held in a Vec2 as (x, y). Angles turn +x towards +z, the
// opposite sense of the game's yaw.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace mobtown::physics {

inline float YawToAngle(float yawDegrees) { return -yawDegrees * kDeg2Rad; }
inline float AngleToYawDegrees(float angle) { return -angle * kRad2Deg; }
/// An angle brought into [-pi, pi].
inline float WrapAngle(float a) { return std::remainder(a, 2 * kPi); }
inline Vec2 ToPlane(Vec3 v) { return {v.x, v.z}; }
inline Vec3 FromPlane(Vec2 v, float y = 0.0f) { return {v.x, y, v.y}; }
/// How far from the origin a body or shape may sit, in metres: bounding boxes and contact sums
/// overflow long before a float does, and no backend defends against NaN.
constexpr float kMaxPlaneCoordinate = 1.0e6f;
inline bool OnThePlane(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxPlaneCoordinate; }
inline bool OnThePlane(Vec3 v) { return OnThePlane(v.x) && OnThePlane(v.z); }

/// The static world: shapes that belong to no body.
constexpr int kStaticBody = -1;

struct BodyDef {
    bool kinematic = false;
    Vec2 position;
    float angle = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool fixedRotation = false;
    bool continuous = false;
    Vec2 velocity;
    float angularVelocity = 0.0f;
};

/// A shape in its body's frame (the world's for the static body).
struct ShapeDef {
    bool box = false;  // else a circle of `radius`
    Vec2 offset;
    float angle = 0.0f;  // boxes only
    float radius = 0.0f;
    Vec2 halfExtents;
    bool trigger = false;
    int slot = -1;  // the world's collider slot, handed back in every callback
};

/// A touch's geometry: the normal points from the first slot's shape towards the second's.
struct Manifold {
    static constexpr int kMaxPoints = 2;
    Vec2 normal;
    int pointCount = 0;
    Vec2 points[kMaxPoints];
    float separations[kMaxPoints] = {};
};

/// The world's side, called by the backend from inside its step (and from FindNewPairs).
class ContactSink {
public:
    virtual ~ContactSink() = default;
    /// Whether two shapes may touch at all (layers, the static world, the kinematic rule).
    virtual bool ShouldCollide(int slotA, int slotB) = 0;
    /// A shape's layer and the mask of the layers it collides with, for a backend that applies
    /// the rule of ShouldCollide itself; asked again on Refilter.
    virtual void LayerOf(int slot, int& layer, uint32_t& collidesWith) const = 0;
    /// The shapes began to touch (or overlap, with a trigger); `touch` names it until it ends.
    virtual void BeginTouch(int slotA, int slotB, bool trigger, uintptr_t touch) = 0;
    virtual void EndTouch(int slotA, int slotB, uintptr_t touch) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Bodies. Handles are the backend's own small integers.
    virtual int CreateBody(const BodyDef& def) = 0;
    /// The world destroys a body's shapes first.
    virtual void DestroyBody(int body) = 0;
    virtual void SetKinematic(int body, bool kinematic) = 0;
    virtual void SetDamping(int body, float linear, float angular) = 0;
    virtual void SetFixedRotation(int body, bool fixed) = 0;
    virtual void SetContinuous(int body, bool continuous) = 0;
    /// The body's total mass, spread over its solid shapes (inertia from their areas).
    virtual void SetMass(int body, float mass) = 0;
    virtual Vec2 Position(int body) const = 0;
    virtual float Angle(int body) const = 0;
    /// Places the body at once and wakes it.
    virtual void SetPose(int body, Vec2 position, float angle) = 0;
    virtual Vec2 Velocity(int body) const = 0;
    virtual void SetVelocity(int body, Vec2 velocity) = 0;
    virtual float AngularVelocity(int body) const = 0;
    virtual void SetAngularVelocity(int body, float w) = 0;
    /// False while the body sleeps: the step did not move it.
    virtual bool IsAwake(int body) const = 0;
    /// The body's placement unless it sleeps, in one call (the write-back asks it of every body).
    virtual bool AwakePose(int body, Vec2& position, float& angle) const {
        if (!IsAwake(body)) return false;
        position = Position(body);
        angle = Angle(body);
        return true;
    }

    // Shapes.
    virtual int CreateShape(int body, const ShapeDef& def) = 0;
    /// Ends the shape's touches.
    virtual void DestroyShape(int shape) = 0;
    /// The shape's layer (or the collision matrix) changed: its touches are looked at again.
    virtual void Refilter(int shape) = 0;
    /// Finds the pairs of refiltered or retyped shapes now rather than at the end of the step.
    virtual void FindNewPairs() = 0;

    virtual void Step(float seconds, int velocityIterations, int positionIterations) = 0;
    /// The geometry of a live touch, the normal from `slotA`'s shape towards the other.
    virtual void GetManifold(uintptr_t touch, int slotA, Manifold& out) const = 0;

    // The plane part of the queries.
    /// Called with each candidate shape and its slot; returns false to stop the search. Holds
    /// a reference to the caller's function object: no allocation per query.
    class ShapeVisitor {
    public:
        template <typename F>
        ShapeVisitor(F& f)  // NOLINT(google-explicit-constructor): built from a lambda in place
            : context_(&f),
              call_([](void* c, int shape, int slot) { return (*static_cast<F*>(c))(shape, slot); }) {}
        bool operator()(int shape, int slot) const { return call_(context_, shape, slot); }

    private:
        void* context_;
        bool (*call_)(void*, int, int);
    };
    /// Every shape whose bounds meet the box, in a fixed order for the same world.
    virtual void QueryBox(Vec2 lo, Vec2 hi, const ShapeVisitor& visit) = 0;
    virtual bool TestPoint(int shape, Vec2 p) const = 0;
    /// The segment p1→p2 entering the shape from outside: the fraction and the outward normal.
    virtual bool RayCast(int shape, Vec2 p1, Vec2 p2, float& fraction, Vec2& normal) const = 0;
    virtual bool OverlapsCircle(int shape, Vec2 center, float radius) const = 0;
    virtual bool OverlapsBox(int shape, Vec2 center, float angle, Vec2 halfExtents) const = 0;
    /// A box swept by `translation`: the first fraction of contact, the normal from the shape
    /// towards the box, and the point of contact. False when it never touches or starts inside.
    virtual bool CastBox(int shape, Vec2 center, float angle, Vec2 halfExtents, Vec2 translation,
                         float& lambda, Vec2& normal, Vec2& point) const = 0;
};

std::unique_ptr<Backend> MakeBox2DBackend(ContactSink& sink);
std::unique_ptr<Backend> MakeCrowdBackend(ContactSink& sink);

}  // namespace mobtown::physics
