// Engine-private: the physics world's own state, whatever backend simulates it: the registry
// of bodies and colliders, the contact pairs with their enter/stay/exit, and the reports. Shared
// by the physics module's .cpp files; nothing outside src/engine/physics includes this header.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace mobtown {

using physics::AngleToYawDegrees;
using physics::FromPlane;
using physics::kMaxPlaneCoordinate;
using physics::OnThePlane;
using physics::ToPlane;
using physics::WrapAngle;
using physics::YawToAngle;

/// A simulated rigid body.
struct PhysicsBody {
    int body = -1;  // the backend's handle
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;    // the rigid body's, cached: the sync reads it for every body
    int liveIndex = -1;                // place in Impl::liveBodies
    std::vector<int> colliders;        // slots of the fixtures on this body
    uint32_t seenVersion = 0;          // the transform version last pushed or written
    uint32_t seenChildrenVersion = 0;  // its transform's childrenLocalVersion() at the last sync
    bool massDirty = false;            // queued in Impl::massQueue
    bool kinematic = false;            // the rigid body's, mirrored: the write-back reads it for every body
    bool hasMoveTarget = false;
    bool hasRotateTarget = false;
    bool movedThisStep = false;  // a kinematic sweep whose velocity is taken back after the step
    bool pushed = false;         // the last sync found that the game had moved its transform
    Vec2 syncedPosition;         // the backend's placement when the transform last matched it
    float syncedAngle = 0.0f;
    Vec2 moveTarget;
    float rotateTarget = 0.0f;  // plane angle
    // The rotation the write-back last built and the plane angle it was built from: most bodies
    // never turn, and a yaw costs a sine and a cosine.
    float writtenAngle = std::nanf("");
    Quat writtenRotation;
};

/// Where a collider's shape sits on its body, and its size: a change rebuilds the fixture.
struct FixtureKey {
    float x = 0, z = 0, angle = 0;  // offset in the body's frame
    float a = 0, b = 0;             // radius, or half extents
    bool trigger = false;
    bool operator==(const FixtureKey&) const = default;
    bool Near(const FixtureKey& o) const;
};

/// A simulated collider. Slots are indices that stay put; a freed slot is recycled only after
/// the next dispatch, so that exit reports can still name the collider that left.
struct ColliderSlot {
    Collider* collider = nullptr;    // null when free or retired
    Transform* transform = nullptr;  // the collider's and its object, cached for the sync
    GameObject* object = nullptr;
    WeakRef<Collider> ref;         // kept until recycled: the leaver of an exit report
    int shape = -1;                // the backend's handle; -1 while it has none
    PhysicsBody* owner = nullptr;  // null: the static body
    FixtureKey key;
    float yMin = 0, yMax = 0;  // vertical extent in the world
    int layer = 0;
    // How the collider's transform hangs from its body's, for the cheap test of whether its
    // pose on the body changed: on the body's own object, on a direct child (whose local
    // placement version is kept here), or further down (then the world placement is compared).
    enum class Hang : uint8_t { OnBody, Child, Deeper } hang = Hang::Deeper;
    uint32_t localVersion = 0;
    bool polled = false;  // listed in Impl::deeperSlots
    int firstPair = -1;   // the contact pairs naming this slot that no exit has closed yet, linked
    uint8_t hooks = 0;    // the contact hooks of its object and its body's object, kept by NoteHooks
    uint32_t seenVersion = 0;
    bool needsRebind = true;
};

/// A pair of colliders that touch (or overlap, for triggers), keyed by their slots.
struct ContactPair {
    int a = -1, b = -1;   // slots, a < b
    uintptr_t touch = 0;  // the backend's touch; 0 once it ended: an exit follows unless it begins again
    bool trigger = false;
    bool entered = false;  // enter reported
    bool inUse = false;
    Vec3 impactVelocityAB;   // a's velocity minus b's when the touch began, before the solve
    int next[2] = {-1, -1};  // the next pair of slot a's list and of slot b's
};

/// Open addressing from a pair of slots to its ContactPair; allocates only when it grows.
class PairTable {
public:
    int Find(int a, int b) const;
    void Insert(int a, int b, int pair);
    void Erase(int a, int b);

private:
    struct Entry {
        uint64_t key = 0;
        int value = -1;
    };
    static uint64_t Key(int a, int b) { return (uint64_t(uint32_t(a) + 1) << 32) | uint32_t(b + 1); }
    size_t Home(uint64_t key) const;
    void Grow();
    std::vector<Entry> entries_;
    size_t count_ = 0;
};

/// One report, snapshot after the step; delivered to both sides.
struct PendingReport {
    enum class Kind : uint8_t { Enter, Stay, Exit };
    Kind kind = Kind::Enter;
    bool trigger = false;
    int a = -1, b = -1;  // slots
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    Vec3 normalAB;            // from a towards b
    Vec3 relativeVelocityAB;  // a's velocity minus b's
    int pointCount = 0;
    Vec3 points[Collision::kMaxContacts];
    float separations[Collision::kMaxContacts] = {};
};

struct PhysicsWorld::Impl final : physics::ContactSink {
    explicit Impl(PhysicsBackendKind kind);
    ~Impl() override;

    // physics::ContactSink: called inside the backend's step, only record.
    bool ShouldCollide(int slotA, int slotB) override;
    void LayerOf(int slot, int& layer, uint32_t& collidesWith) const override;
    void BeginTouch(int slotA, int slotB, bool trigger, uintptr_t touch) override;
    void EndTouch(int slotA, int slotB, uintptr_t touch) override;

    // Registration and placement (PhysicsWorld.cpp, FixtureSync.cpp).
    void SyncStructure();
    void SyncTransforms();
    /// Places the body where the game moved its transform (its version differs from the one seen).
    void PushBody(PhysicsBody& body);
    void RefreshCollider(int slot, bool layersMoved);
    void BuildShape(int slot);
    void DestroyShape(int slot);
    void NoteHang(ColliderSlot& slot);
    static bool PoseOnBodyKept(const ColliderSlot& slot);
    void UpdateMass(PhysicsBody& body);
    void MassChanged(PhysicsBody& body);
    void UpdateQueuedMasses();
    void MoveKinematicTargets(float dt);
    void WriteBack();
    int AllocateSlot(Collider& collider);
    void RetireSlot(int slot);
    PhysicsBody* ResolveOwner(const Collider& collider) const;
    void MarkSubtreeForRebind(GameObject& root);
    bool IsKinematic(const PhysicsBody& body) const { return body.kinematic; }

    // Reports (ContactReports.cpp).
    void CollectReports();
    PendingReport ReportOf(const ContactPair& pair) const;
    void DeliverReports();
    void Deliver(const PendingReport& report, bool sideA);
    void DeliverExitsOf(int slot);
    void ClosePair(int pair);
    void LinkPair(int pair);
    void UnlinkPair(int pair, int slot);
    /// The contact hooks that the receivers of a slot's reports override.
    uint8_t HooksOf(int slot) const { return slots[slot].collider ? slots[slot].hooks : 0; }
    void NoteHooks(ColliderSlot& slot);
    /// Every slot's hooks again after some object's hooks changed.
    void KeepHooksCurrent();
    void RecycleRetiredSlots();
    bool HearsStays(const ContactPair& pair) const;
    void FindStayPairs();
    Vec3 PlaneVelocity(const ColliderSlot& slot) const;

    PhysicsBackendKind kind;
    std::unique_ptr<physics::Backend> backend;
    std::vector<std::unique_ptr<PhysicsBody>> bodyPool;  // free records, reused
    size_t bodyRecords = 0;                              // records made, live or pooled
    std::vector<PhysicsBody*> liveBodies;
    std::vector<ColliderSlot> slots;
    std::vector<int> freeSlots;
    std::vector<int> retiredSlots;
    size_t recyclable = 0;  // retired slots whose pairs the last collection closed
    std::vector<int> rebindQueue;
    // The sync's look at the colliders: those hanging deeper than a body's child or in the static
    // world are looked at on every sync, the others only with their body (see SyncTransforms).
    std::vector<int> deeperSlots;
    bool deeperSorted = true;
    std::vector<int> refreshSlots;  // the slots of the bodies that call for a look
    std::vector<PhysicsBody*> massQueue;
    std::vector<ContactPair> pairs;
    std::vector<int> freePairs;
    std::vector<int> changedPairs;  // began or ended since the last collection; may repeat
    // The pairs whose stays someone hears, as the last collection left them, and whether a change
    // of some slot's hooks calls for finding them again over every pair.
    std::vector<int> stayPairs;
    bool stayPairsStale = true;
    std::vector<int> visitedPairs;  // CollectReports: the pairs it looks at
    PairTable pairTable;
    std::vector<PendingReport> reports;
    std::vector<Collider*> scratchColliders;
    uint32_t seenMatrixVersion = 0;
    uint32_t seenHooksVersion = 0;  // GameObject::contactHooksVersion() when the slots' hooks were noted
    uint32_t seenLayerVersion = 0;  // GameObject::layerVersion() at the last sync
    int liveColliders = 0;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool dispatching = false;
};

}  // namespace mobtown
