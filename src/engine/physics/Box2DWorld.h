// Engine-private: the physics world's Box2D side, shared by the physics module's .cpp files.
// Nothing outside src/engine/physics includes this header.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace mobtown {

// Box2D's angle turns +x towards +z; the game's yaw turns +z towards +x. They have opposite signs.
inline float YawToAngle(float yawDegrees) { return -yawDegrees * kDeg2Rad; }
inline float AngleToYawDegrees(float angle) { return -angle * kRad2Deg; }
/// An angle brought into [-pi, pi].
inline float WrapAngle(float a) { return std::remainder(a, 2 * kPi); }
inline b2Vec2 ToPlane(Vec3 v) { return {v.x, v.z}; }
/// How far from the origin a body or shape may sit, in metres: Box2D's bounding boxes and
/// contact sums overflow long before a float does, and it has no defence against NaN.
constexpr float kMaxPlaneCoordinate = 1.0e6f;
inline bool OnThePlane(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxPlaneCoordinate; }
inline bool OnThePlane(Vec3 v) { return OnThePlane(v.x) && OnThePlane(v.z); }
/// The collider slot that a fixture was made for.
inline int SlotOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer) - 1; }

/// A simulated rigid body.
struct PhysicsBody {
    b2Body* body = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the rigid body's, cached: the sync reads it for every body
    int liveIndex = -1;              // place in Impl::liveBodies
    std::vector<int> colliders;      // slots of the fixtures on this body
    uint32_t seenVersion = 0;        // the transform version last pushed or written
    bool massDirty = false;          // queued in Impl::massQueue
    bool hasMoveTarget = false;
    bool hasRotateTarget = false;
    bool movedThisStep = false;   // a kinematic sweep whose velocity is taken back after the step
    bool pushed = false;          // the game moved its transform since the last sync
    b2Vec2 syncedPosition{0, 0};  // Box2D's placement when the transform last matched it
    float syncedAngle = 0.0f;
    b2Vec2 moveTarget{0, 0};
    float rotateTarget = 0.0f;  // Box2D angle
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
    WeakRef<Collider> ref;  // kept until recycled: the leaver of an exit report
    b2Fixture* fixture = nullptr;
    PhysicsBody* owner = nullptr;  // null: the static body
    FixtureKey key;
    float yMin = 0, yMax = 0;  // vertical extent in the world
    int layer = 0;
    // How the collider's transform hangs from its body's, for the cheap test of whether its
    // pose on the body changed: on the body's own object, on a direct child (whose local
    // placement is kept here), or further down (then the world placement is compared).
    enum class Hang : uint8_t { OnBody, Child, Deeper } hang = Hang::Deeper;
    Vec3 localPosition, localScale;
    Quat localRotation;
    int openPairs = 0;  // contact pairs naming this slot that no exit has closed yet
    uint32_t seenVersion = 0;
    bool needsRebind = true;
};

/// A pair of colliders that touch (or overlap, for triggers), keyed by their slots.
struct ContactPair {
    int a = -1, b = -1;            // slots, a < b
    b2Contact* contact = nullptr;  // null once Box2D ended it; an exit follows unless it begins again
    bool trigger = false;
    bool entered = false;  // enter reported
    bool inUse = false;
    Vec3 impactVelocityAB;  // a's velocity minus b's when the touch began, before the solve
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

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    Impl();
    ~Impl() override;

    // b2ContactListener and b2ContactFilter: called inside Box2D, only record.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // Registration and placement (PhysicsWorld.cpp, FixtureSync.cpp).
    void SyncStructure();
    void SyncTransforms();
    void PushBody(PhysicsBody& body);
    void FindNewPairs();
    void RefreshCollider(int slot);
    void BuildFixture(int slot);
    void DestroyFixture(int slot);
    static void NoteHang(ColliderSlot& slot);
    static bool PoseOnBodyKept(const ColliderSlot& slot);
    void UpdateMass(PhysicsBody& body);
    void MassChanged(PhysicsBody& body);
    void UpdateQueuedMasses();
    void WriteBack();
    int AllocateSlot(Collider& collider);
    void RetireSlot(int slot);
    PhysicsBody* ResolveOwner(const Collider& collider) const;
    void MarkSubtreeForRebind(GameObject& root);

    // Reports (ContactReports.cpp).
    void CollectReports();
    PendingReport ReportOf(const ContactPair& pair) const;
    void DeliverReports();
    void DeliverExitsOf(int slot);
    /// The contact hooks that the receivers of a slot's reports override.
    uint8_t HooksOf(int slot) const;
    void ClosePair(int pair);
    void Deliver(const PendingReport& report, bool sideA);
    void RecycleRetiredSlots();

    b2World world{b2Vec2(0, 0)};
    b2Body* staticBody = nullptr;
    // Box2D pairs kinematic bodies only with dynamic ones, but a kinematic crowd body must still
    // enter the town's trigger volumes. The static world's triggers therefore sit on a dynamic
    // body of their own that nothing can move: sensors take no impulses and the world has no
    // gravity. Pairs within the static world are filtered out (ShouldCollide).
    b2Body* staticTriggerBody = nullptr;
    std::vector<std::unique_ptr<PhysicsBody>> bodyPool;  // free records, reused
    std::vector<PhysicsBody*> liveBodies;
    std::vector<ColliderSlot> slots;
    std::vector<int> freeSlots;
    std::vector<int> retiredSlots;
    size_t recyclable = 0;  // retired slots whose pairs the last collection closed
    std::vector<int> rebindQueue;
    std::vector<PhysicsBody*> massQueue;
    std::vector<ContactPair> pairs;
    std::vector<int> freePairs;
    PairTable pairTable;
    std::vector<PendingReport> reports;
    std::vector<Collider*> scratchColliders;
    uint32_t seenMatrixVersion = 0;
    int continuousBodies = 0;
    int liveColliders = 0;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool dispatching = false;
};

}  // namespace mobtown
