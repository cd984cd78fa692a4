// The world and its registrations: bodies, collider slots and the step.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/physics/StepProbeControl.h"
#include "engine/physics/WorldImpl.h"

namespace mobtown {

namespace {
// Room for `n` items, grown by doubling: lists that can at most hold every record of a kind
// (the free bodies, the queues of colliders) get it when a record is made, so that a burst of
// removals in one frame never allocates.
template <typename T>
void RoomFor(std::vector<T>& v, size_t n) {
    if (v.capacity() < n) v.reserve(std::max(n, 2 * v.capacity()));
}

PhysicsBackendKind backendForNewWorlds = PhysicsWorld::DefaultBackend();
}  // namespace

// MOBTOWN_PHYSICS (box2d or crowd) picks the backend where no command line does: the test
// suites, the program they run included, play once on each backend that way.
PhysicsBackendKind PhysicsWorld::DefaultBackend() {
    PhysicsBackendKind kind = PhysicsBackendKind::Box2D;
    if (const char* name = std::getenv("MOBTOWN_PHYSICS"); name && !ParseBackendName(name, kind))
        Log::Error("physics: MOBTOWN_PHYSICS wants box2d or crowd, not '{0}'; box2d used", name);
    return kind;
}

void PhysicsWorld::SetBackendForNewWorlds(PhysicsBackendKind kind) { backendForNewWorlds = kind; }
PhysicsBackendKind PhysicsWorld::BackendForNewWorlds() { return backendForNewWorlds; }

const char* PhysicsWorld::BackendName(PhysicsBackendKind kind) {
    return kind == PhysicsBackendKind::Crowd ? "crowd" : "box2d";
}

bool PhysicsWorld::ParseBackendName(std::string_view name, PhysicsBackendKind& kind) {
    for (PhysicsBackendKind k : {PhysicsBackendKind::Box2D, PhysicsBackendKind::Crowd})
        if (name == BackendName(k)) {
            kind = k;
            return true;
        }
    return false;
}

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<Impl>(backendForNewWorlds)) {}

PhysicsWorld::~PhysicsWorld() {
    // Every object of the scene is gone before its extensions; a component still registered
    // here would be a leak of the scene, so only let go of it.
    for (ColliderSlot& slot : impl_->slots)
        if (slot.collider) {
            slot.collider->world_ = nullptr;
            slot.collider->slot_ = -1;
        }
    for (PhysicsBody* body : impl_->liveBodies) {
        body->rigidbody->world_ = nullptr;
        body->rigidbody->body_ = nullptr;
    }
}

PhysicsWorld::Impl::Impl(PhysicsBackendKind k)
    : kind(k),
      backend(k == PhysicsBackendKind::Crowd ? physics::MakeCrowdBackend(*this)
                                             : physics::MakeBox2DBackend(*this)) {
    seenMatrixVersion = PhysicsLayers::matrixVersion();
    reports.reserve(256);
}

PhysicsWorld::Impl::~Impl() = default;

PhysicsBackendKind PhysicsWorld::backend() const { return impl_->kind; }

void PhysicsWorld::AddBody(Rigidbody& rb) {
    Impl& I = *impl_;
    if (rb.body_) return;
    if (I.bodyPool.empty()) ReserveBodies(static_cast<int>(I.bodyRecords) + 1);
    PhysicsBody* rec = I.bodyPool.back().release();
    I.bodyPool.pop_back();
    Transform& t = rb.transform();
    physics::BodyDef def;
    def.kinematic = rb.isKinematic_;
    def.position = ToPlane(t.position());
    def.angle = YawToAngle(t.rotation().YawDegrees());
    if (!OnThePlane(t.position()) || !std::isfinite(def.angle)) {
        // The body and its object both go to the origin, so the two never disagree.
        Log::Error(
            "physics: '{0}' is placed at ({1}, {2}) yaw {3}, not finite or beyond {4} m; the origin used",
            rb.gameObject().name(), t.position().x, t.position().z, t.rotation().YawDegrees(),
            kMaxPlaneCoordinate);
        t.SetPositionAndRotation(Vec3::Zero(), Quat::Identity());
        def.position = {};
        def.angle = 0.0f;
    }
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.freezeRotation_;
    def.continuous = rb.detection_ == CollisionDetectionMode::Continuous;
    def.velocity = ToPlane(rb.pendingVelocity_);
    def.angularVelocity = -rb.pendingAngularVelocity_;
    rec->body = I.backend->CreateBody(def);
    rec->rigidbody = &rb;
    rec->kinematic = rb.isKinematic_;
    rec->transform = &t;
    rec->colliders.clear();
    rec->seenVersion = t.version();
    rec->seenChildrenVersion = t.childrenLocalVersion();
    rec->syncedPosition = def.position;
    rec->syncedAngle = def.angle;
    rec->massDirty = false;
    I.MassChanged(*rec);
    rec->hasMoveTarget = rec->hasRotateTarget = rec->movedThisStep = false;
    rec->liveIndex = static_cast<int>(I.liveBodies.size());
    I.liveBodies.push_back(rec);
    rb.body_ = rec;
    // Colliders below that belonged to the static world or to a body further up move here.
    I.MarkSubtreeForRebind(rb.gameObject());
}

void PhysicsWorld::ReserveBodies(int count) {
    Impl& I = *impl_;
    // A crowd body carries up to eight members; their colliders list has room for them.
    constexpr size_t kColliderRoom = 8;
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    if (I.bodyRecords >= wanted) return;
    RoomFor(I.bodyPool, wanted);
    RoomFor(I.massQueue, wanted);
    while (I.bodyRecords < wanted) {
        auto rec = std::make_unique<PhysicsBody>();
        rec->colliders.reserve(kColliderRoom);
        I.bodyPool.push_back(std::move(rec));
        ++I.bodyRecords;
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Impl& I = *impl_;
    PhysicsBody* rec = rb.body_;
    if (!rec) return;
    if (!rb.isKinematic_) {
        rb.pendingVelocity_ = FromPlane(I.backend->Velocity(rec->body));
        rb.pendingAngularVelocity_ = -I.backend->AngularVelocity(rec->body);
    }
    // The shapes go first; their colliders find a new owner before the next step.
    for (int s : rec->colliders) {
        ColliderSlot& slot = I.slots[s];
        I.backend->DestroyShape(slot.shape);  // ends its touches while the slot still names it
        slot.shape = -1;
        slot.owner = nullptr;
        I.NoteHooks(slot);
        if (!slot.needsRebind) {
            slot.needsRebind = true;
            I.rebindQueue.push_back(s);
        }
    }
    rec->colliders.clear();
    I.backend->DestroyBody(rec->body);
    if (rec->massDirty) std::erase(I.massQueue, rec);
    rec->body = -1;
    rec->rigidbody = nullptr;
    rec->transform = nullptr;
    PhysicsBody* last = I.liveBodies.back();
    I.liveBodies[rec->liveIndex] = last;
    last->liveIndex = rec->liveIndex;
    I.liveBodies.pop_back();
    I.bodyPool.emplace_back(rec);
    rb.body_ = nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.slot_ >= 0) return;
    c.slot_ = impl_->AllocateSlot(c);
    ++impl_->liveColliders;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.slot_ < 0) return;
    impl_->DestroyShape(c.slot_);
    impl_->RetireSlot(c.slot_);
    c.leftSlot_ = c.slot_;
    c.slot_ = -1;
    --impl_->liveColliders;
}

void PhysicsWorld::ColliderDestroyed(Collider& c) {
    const int s = c.leftSlot_;
    c.leftSlot_ = -1;
    // The record may have gone to another collider since; then its exits were delivered.
    if (impl_->slots[s].ref.Get() == &c) impl_->DeliverExitsOf(s);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (c.slot_ < 0) return;
    ColliderSlot& slot = impl_->slots[c.slot_];
    if (slot.needsRebind) return;
    slot.needsRebind = true;
    impl_->rebindQueue.push_back(c.slot_);
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->liveBodies.size()); }
int PhysicsWorld::colliderCount() const { return impl_->liveColliders; }

void PhysicsWorld::SetSolverIterations(int velocityIterations, int positionIterations) {
    impl_->velocityIterations = std::max(1, velocityIterations);
    impl_->positionIterations = std::max(1, positionIterations);
}

int PhysicsWorld::Impl::AllocateSlot(Collider& c) {
    int s;
    if (!freeSlots.empty()) {
        s = freeSlots.back();
        freeSlots.pop_back();
    } else {
        s = static_cast<int>(slots.size());
        slots.emplace_back();
        for (std::vector<int>* list : {&rebindQueue, &freeSlots, &retiredSlots, &deeperSlots, &refreshSlots})
            RoomFor(*list, slots.size());
    }
    ColliderSlot& slot = slots[s];
    slot.collider = &c;
    slot.transform = &c.transform();
    slot.object = &c.gameObject();
    slot.ref.Reset(&c);
    slot.shape = -1;
    slot.owner = nullptr;
    NoteHooks(slot);
    slot.needsRebind = true;
    rebindQueue.push_back(s);
    return s;
}

void PhysicsWorld::Impl::RetireSlot(int s) {
    ColliderSlot& slot = slots[s];
    slot.collider = nullptr;
    slot.needsRebind = false;
    retiredSlots.push_back(s);
}

void PhysicsWorld::Impl::MarkSubtreeForRebind(GameObject& root) {
    scratchColliders.clear();
    root.GetComponentsInChildren<Collider>(scratchColliders);
    for (Collider* c : scratchColliders)
        if (c->slot_ >= 0 && !slots[c->slot_].needsRebind) {
            slots[c->slot_].needsRebind = true;
            rebindQueue.push_back(c->slot_);
        }
    scratchColliders.clear();
}

PhysicsBody* PhysicsWorld::Impl::ResolveOwner(const Collider& c) const {
    for (const GameObject* go = &c.gameObject(); go; go = go->parentObject())
        if (Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && rb->body_) return rb->body_;
    return nullptr;
}

void PhysicsWorld::Step(float seconds) {
    Impl& I = *impl_;
    if (I.dispatching) {
        Log::Error("physics: Step called from a contact report; ignored");
        return;
    }
    const float dt = seconds > 0.0f ? seconds : 0.0f;
    I.SyncStructure();
    I.SyncTransforms();
    I.MoveKinematicTargets(dt);
    {
        physics::StepScope scope;
        I.backend->Step(dt, I.velocityIterations, I.positionIterations);
    }
    I.WriteBack();
    I.CollectReports();
    I.DeliverReports();
}

}  // namespace mobtown
