// The scene's physics world on the ground plane: stepped by hand, with contact and trigger
// reports dispatched after the step and queries into caller-owned buffers.
//
// A backend simulates the game's (x, z): Box2D, or the crowd solver written for this game; y is
// up and only the queries look at it, through each shape's vertical extent. Made on first use
// by scene.Extension<PhysicsWorld>(), with the backend chosen for new worlds at that moment.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

namespace mobtown {

class Collider;
class Rigidbody;

/// The simulations a world can run on (`--physics box2d|crowd`): Box2D, the general rigid-body
/// solver, or the crowd solver written for this game (what it leaves out: CrowdLimits.h).
enum class PhysicsBackendKind { Box2D, Crowd };

class PhysicsWorld : public SceneExtension {
public:
    /// The backend of worlds made from now on (the program sets it from its command line).
    static void SetBackendForNewWorlds(PhysicsBackendKind kind);
    static PhysicsBackendKind BackendForNewWorlds();
    /// The backend where no command line names one: MOBTOWN_PHYSICS's (box2d or crowd), else Box2D.
    static PhysicsBackendKind DefaultBackend();
    /// "box2d" or "crowd"; and back, false for any other name.
    static const char* BackendName(PhysicsBackendKind kind);
    static bool ParseBackendName(std::string_view name, PhysicsBackendKind& kind);

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances the simulation by `seconds` (0 updates contacts without moving anything).
    /// Before the step, moved transforms and kinematic bodies push into the simulation; after it,
    /// dynamic bodies write their position and yaw to their transforms, then the step's contact
    /// and trigger reports reach the enabled components of each collider's object and of its
    /// rigid body's object. Enter and exit are reported once per pair of colliders, stay on every
    /// step while they touch; a collider that leaves the simulation while touching reports exit
    /// to the other side (with the next step, or as it is deleted if that comes first). Box2D finds touches
    /// at the start of a step, before it moves the bodies: a touch that a step's motion makes or breaks is
    /// reported after the next step. Must not be called from a report.
    ///
    /// Kinematic bodies enter the triggers of the static world and of dynamic bodies, but touch
    /// only dynamic bodies: the static world and other kinematic bodies neither stop them nor
    /// report contacts or triggers with them.
    void Step(float seconds);

    /// Pushes moved transforms into the simulation now; Step does this first.
    ///
    /// Queries see colliders that were added, removed or changed since the last step, but bodies
    /// and static colliders where the last step (or SyncTransforms) left them: polling every
    /// transform costs about 0.1 ms at 8,000 bodies, too much for each of a frame's look-ups.
    void SyncTransforms();

    /// Colliders whose shape overlaps the sphere, on the layers of `layerMask`; at most
    /// `capacity` are written (the rest are dropped). Triggers count. Returns the number written;
    /// every query returns nothing for arguments that are not finite.
    int OverlapSphereNonAlloc(Vec3 center, float radius, Collider** results, int capacity,
                              int layerMask = PhysicsLayers::kAllLayers);

    /// The nearest hit of a ray; false when nothing on `layerMask` is hit within `maxDistance`.
    /// Shapes that contain the origin are not hit.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                 int layerMask = PhysicsLayers::kDefaultRaycastLayers);
    /// Every hit of a ray (one per collider), nearest first; when there are more than `capacity`,
    /// the nearest ones are kept. Returns the number written.
    int RaycastNonAlloc(Vec3 origin, Vec3 direction, RaycastHit* results, int capacity, float maxDistance,
                        int layerMask = PhysicsLayers::kDefaultRaycastLayers);
    /// Sweeps a box of `halfExtents`, turned by the yaw of `orientation`, from `center` along
    /// `direction` over `maxDistance`. Shapes it overlaps at the start are hit at distance 0.
    /// Nearest first; when there are more than `capacity`, the nearest ones are kept.
    int BoxCastNonAlloc(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit* results, int capacity,
                        Quat orientation, float maxDistance,
                        int layerMask = PhysicsLayers::kDefaultRaycastLayers);

    /// Makes body records ahead of time until `count` exist, live and free, each with room for
    /// eight colliders: a pool that keeps its bodies' objects inactive until play calls this,
    /// so that activating them later allocates nothing here.
    void ReserveBodies(int count);

    /// Solver passes per step (velocity and position iterations); defaults 8 and 3.
    void SetSolverIterations(int velocityIterations, int positionIterations);

    PhysicsBackendKind backend() const;
    int bodyCount() const;      ///< simulated rigid bodies
    int colliderCount() const;  ///< simulated colliders

    /// The world's state; defined only inside the physics module.
    struct Impl;

private:
    // The physics components register themselves while they are enabled and active.
    friend class Rigidbody;
    friend class Collider;
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    /// The collider is about to be deleted: the exits it still owes are delivered now.
    void ColliderDestroyed(Collider& collider);
    /// The collider's shape, trigger flag or place in the hierarchy changed.
    void ColliderChanged(Collider& collider);
    Impl& impl() { return *impl_; }

    std::unique_ptr<Impl> impl_;
};

}  // namespace mobtown
