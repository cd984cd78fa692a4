// The world and its registrations: bodies, collider slots and the step.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Box2DWorld.h"
#include "engine/physics/StepProbeControl.h"

namespace mobtown {

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<Impl>()) {}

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

PhysicsWorld::Impl::Impl() {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetContinuousPhysics(false);
    b2BodyDef def;
    staticBody = world.CreateBody(&def);
    def.type = b2_dynamicBody;
    def.allowSleep = false;  // its new and moved triggers must be tested even beside sleeping bodies
    staticTriggerBody = world.CreateBody(&def);
    seenMatrixVersion = PhysicsLayers::matrixVersion();
    reports.reserve(256);
}

PhysicsWorld::Impl::~Impl() {
    world.SetContactListener(nullptr);
    world.SetContactFilter(nullptr);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    Impl& I = *impl_;
    if (rb.body_) return;
    PhysicsBody* rec;
    if (!I.bodyPool.empty()) {
        rec = I.bodyPool.back().release();
        I.bodyPool.pop_back();
    } else {
        rec = new PhysicsBody();
    }
    Transform& t = rb.transform();
    b2BodyDef def;
    def.type = rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToPlane(t.position());
    def.angle = YawToAngle(t.rotation().YawDegrees());
    if (!OnThePlane(t.position()) || !std::isfinite(def.angle)) {
        // The body and its object both go to the origin, so the two never disagree.
        Log::Error(
            "physics: '{0}' is placed at ({1}, {2}) yaw {3}, not finite or beyond {4} m; the origin used",
            rb.gameObject().name(), t.position().x, t.position().z, t.rotation().YawDegrees(),
            kMaxPlaneCoordinate);
        t.SetPositionAndRotation(Vec3::Zero(), Quat::Identity());
        def.position = b2Vec2(0.0f, 0.0f);
        def.angle = 0.0f;
    }
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.freezeRotation_;
    if (!rb.isKinematic_) {
        def.linearVelocity = ToPlane(rb.pendingVelocity_);
        def.angularVelocity = -rb.pendingAngularVelocity_;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(rec);
    rec->body = I.world.CreateBody(&def);
    rec->rigidbody = &rb;
    rec->transform = &t;
    rec->colliders.clear();
    rec->seenVersion = t.version();
    rec->syncedPosition = def.position;
    rec->syncedAngle = def.angle;
    rec->massDirty = false;
    I.MassChanged(*rec);
    rec->hasMoveTarget = rec->hasRotateTarget = rec->movedThisStep = false;
    rec->liveIndex = static_cast<int>(I.liveBodies.size());
    I.liveBodies.push_back(rec);
    rb.body_ = rec;
    if (rb.detection_ == CollisionDetectionMode::Continuous) {
        ++I.continuousBodies;
        I.world.SetContinuousPhysics(true);
    }
    // Colliders below that belonged to the static world or to a body further up move here.
    I.MarkSubtreeForRebind(rb.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    Impl& I = *impl_;
    PhysicsBody* rec = rb.body_;
    if (!rec) return;
    if (!rb.isKinematic_) {
        b2Vec2 v = rec->body->GetLinearVelocity();
        rb.pendingVelocity_ = {v.x, 0.0f, v.y};
        rb.pendingAngularVelocity_ = -rec->body->GetAngularVelocity();
    }
    // The fixtures go with the body; their colliders find a new owner before the next step.
    for (int s : rec->colliders) {
        ColliderSlot& slot = I.slots[s];
        slot.owner = nullptr;
        slot.fixture = nullptr;  // set before DestroyBody: EndContact only reads user data
        if (!slot.needsRebind) {
            slot.needsRebind = true;
            I.rebindQueue.push_back(s);
        }
    }
    rec->colliders.clear();
    if (rb.detection_ == CollisionDetectionMode::Continuous) {
        --I.continuousBodies;
        I.world.SetContinuousPhysics(I.continuousBodies > 0);
    }
    I.world.DestroyBody(rec->body);
    if (rec->massDirty) std::erase(I.massQueue, rec);
    rec->body = nullptr;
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
    impl_->DestroyFixture(c.slot_);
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
    }
    ColliderSlot& slot = slots[s];
    slot.collider = &c;
    slot.transform = &c.transform();
    slot.object = &c.gameObject();
    slot.ref.Reset(&c);
    slot.fixture = nullptr;
    slot.owner = nullptr;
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
    // Kinematic moves sweep with a velocity for this one step, so that they push what is in the way.
    for (PhysicsBody* rec : I.liveBodies) {
        if (!rec->hasMoveTarget && !rec->hasRotateTarget) continue;
        b2Body* b = rec->body;
        b2Vec2 target = rec->hasMoveTarget ? rec->moveTarget : b->GetPosition();
        float angle = rec->hasRotateTarget ? rec->rotateTarget : b->GetAngle();
        rec->moveTarget = target;
        rec->rotateTarget = angle;
        if (b->GetType() == b2_kinematicBody && dt > 0.0f) {
            b->SetLinearVelocity((1.0f / dt) * (target - b->GetPosition()));
            b->SetAngularVelocity(WrapAngle(angle - b->GetAngle()) / dt);
            rec->movedThisStep = true;
        } else {
            b->SetTransform(target, angle);
            b->SetAwake(true);
            if (b->GetType() == b2_kinematicBody) rec->movedThisStep = true;  // written back below
        }
        rec->hasMoveTarget = rec->hasRotateTarget = false;
    }
    {
        physics::StepScope scope;
        I.world.Step(dt, I.velocityIterations, I.positionIterations);
    }
    I.WriteBack();
    I.CollectReports();
    I.DeliverReports();
}

}  // namespace mobtown
