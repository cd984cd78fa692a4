// Keeping the backend in line with the transforms: where each collider's shape sits on its
// body, rebuilding shapes that moved, masses, kinematic moves, and writing dynamic bodies back
// after the step.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/WorldImpl.h"

namespace mobtown {
namespace {

Vec3 AbsScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

}  // namespace

bool FixtureKey::Near(const FixtureKey& o) const {
    constexpr float e = 1e-5f;
    return trigger == o.trigger && std::fabs(x - o.x) <= e && std::fabs(z - o.z) <= e &&
           std::fabs(WrapAngle(angle - o.angle)) <= e && std::fabs(a - o.a) <= e && std::fabs(b - o.b) <= e;
}

// ---------------------------------------------------------------------------------------------
// Shapes

namespace {

struct Placement {
    FixtureKey key;
    float yMin = 0, yMax = 0;
};

// Where the collider's shape sits in its owner's frame (the world's for the static body), and
// how tall it stands in the world.
Placement Place(const Collider& c, const PhysicsBody* owner) {
    const auto [radius, height, size] = c.shapeSize();
    const Transform& t = c.transform();
    Vec3 scale = AbsScale(t.lossyScale());
    Vec3 worldCenter = t.TransformPoint(c.center());
    float yaw = t.rotation().YawDegrees();
    Placement p;
    if (owner) {
        const Transform& bt = *owner->transform;
        Vec3 local = Quat::Yaw(-bt.rotation().YawDegrees()) * (worldCenter - bt.position());
        p.key.x = local.x;
        p.key.z = local.z;
        p.key.angle = WrapAngle(YawToAngle(yaw - bt.rotation().YawDegrees()));
    } else {
        p.key.x = worldCenter.x;
        p.key.z = worldCenter.z;
        p.key.angle = WrapAngle(YawToAngle(yaw));
    }
    p.key.trigger = c.isTrigger();
    float half = 0;
    switch (c.shape()) {
        case ColliderShape::Sphere:
            p.key.a = radius * std::max({scale.x, scale.y, scale.z});
            half = p.key.a;
            break;
        case ColliderShape::Capsule:
            p.key.a = radius * std::max(scale.x, scale.z);
            half = std::max(height * scale.y * 0.5f, p.key.a);
            break;
        case ColliderShape::Box:
            p.key.a = size.x * scale.x * 0.5f;
            p.key.b = size.z * scale.z * 0.5f;
            half = size.y * scale.y * 0.5f;
            break;
    }
    if (c.shape() != ColliderShape::Box) p.key.angle = 0.0f;  // a circle turning in place stays put
    p.yMin = worldCenter.y - half;
    p.yMax = worldCenter.y + half;
    for (float* v : {&p.key.x, &p.key.z, &p.key.angle, &p.key.a, &p.key.b, &p.yMin, &p.yMax}) {
        if (OnThePlane(*v)) continue;
        Log::Error(
            "physics: collider on '{0}' has a placement or size that is not finite or too large; 0 used",
            c.gameObject().name());
        *v = 0.0f;
    }
    return p;
}

}  // namespace

void PhysicsWorld::Impl::BuildShape(int s) {
    ColliderSlot& slot = slots[s];
    Collider& c = *slot.collider;
    Placement p = Place(c, slot.owner);
    slot.key = p.key;
    slot.yMin = p.yMin;
    slot.yMax = p.yMax;
    slot.layer = slot.object->layer();
    slot.seenVersion = slot.transform->version();
    NoteHang(slot);
    NoteHooks(slot);

    physics::ShapeDef def;
    def.box = c.shape() == ColliderShape::Box;
    def.offset = {p.key.x, p.key.z};
    def.angle = p.key.angle;
    def.radius = p.key.a;
    def.halfExtents = {p.key.a, p.key.b};
    def.trigger = p.key.trigger;
    def.slot = s;
    slot.shape = backend->CreateShape(slot.owner ? slot.owner->body : physics::kStaticBody, def);
    if (slot.owner) {
        slot.owner->colliders.push_back(s);
        MassChanged(*slot.owner);
    }
}

void PhysicsWorld::Impl::NoteHang(ColliderSlot& slot) {
    const Transform& t = *slot.transform;
    if (!slot.owner)
        slot.hang = ColliderSlot::Hang::Deeper;
    else if (&t == slot.owner->transform)
        slot.hang = ColliderSlot::Hang::OnBody;
    else
        slot.hang =
            t.parent() == slot.owner->transform ? ColliderSlot::Hang::Child : ColliderSlot::Hang::Deeper;
    slot.localVersion = t.localVersion();
    if (slot.hang == ColliderSlot::Hang::Deeper && !slot.polled) {
        slot.polled = true;
        const int s = static_cast<int>(&slot - slots.data());
        if (!deeperSlots.empty() && s < deeperSlots.back()) deeperSorted = false;
        deeperSlots.push_back(s);
    }
}

bool PhysicsWorld::Impl::PoseOnBodyKept(const ColliderSlot& slot) {
    // Only the step moved the body (the game did not): the world placement of its colliders
    // changed, but not their pose on it, unless a child's own placement did.
    if (!slot.owner || slot.owner->pushed) return false;
    const Transform& t = *slot.transform;
    switch (slot.hang) {
        case ColliderSlot::Hang::OnBody:
            return true;
        case ColliderSlot::Hang::Child:
            return t.localVersion() == slot.localVersion;
        case ColliderSlot::Hang::Deeper:
            return false;
    }
    return false;
}

void PhysicsWorld::Impl::DestroyShape(int s) {
    ColliderSlot& slot = slots[s];
    if (slot.shape >= 0) {
        backend->DestroyShape(slot.shape);  // ends its touches
        slot.shape = -1;
    }
    if (PhysicsBody* owner = slot.owner) {
        auto& list = owner->colliders;
        auto it = std::find(list.begin(), list.end(), s);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
        MassChanged(*owner);
    }
    slot.owner = nullptr;
    NoteHooks(slot);
}

void PhysicsWorld::Impl::MassChanged(PhysicsBody& rec) {
    if (rec.massDirty) return;
    rec.massDirty = true;
    massQueue.push_back(&rec);
}

void PhysicsWorld::Impl::UpdateQueuedMasses() {
    for (PhysicsBody* rec : massQueue)
        if (rec->massDirty && rec->body >= 0) UpdateMass(*rec);
    massQueue.clear();
}

void PhysicsWorld::Impl::UpdateMass(PhysicsBody& rec) {
    rec.massDirty = false;
    if (!IsKinematic(rec)) backend->SetMass(rec.body, rec.rigidbody->mass());
}

// ---------------------------------------------------------------------------------------------
// Synchronisation with the transforms

void PhysicsWorld::Impl::SyncStructure() {
    if (uint32_t v = PhysicsLayers::matrixVersion(); v != seenMatrixVersion) {
        seenMatrixVersion = v;
        for (ColliderSlot& slot : slots)
            if (slot.shape >= 0) backend->Refilter(slot.shape);
        backend->FindNewPairs();
    }
    // Index loop: the queue is not touched by what it runs, but stay safe against growth.
    for (size_t i = 0; i < rebindQueue.size(); ++i) {
        int s = rebindQueue[i];
        ColliderSlot& slot = slots[s];
        if (!slot.collider || !slot.needsRebind) continue;
        slot.needsRebind = false;
        DestroyShape(s);
        slots[s].owner = ResolveOwner(*slots[s].collider);
        BuildShape(s);
    }
    rebindQueue.clear();
    UpdateQueuedMasses();
}

void PhysicsWorld::Impl::PushBody(PhysicsBody& rec) {
    rec.pushed = false;  // until the sync finds the game moved it
    Transform& t = *rec.transform;
    rec.seenVersion = t.version();
    const Vec3 p = t.position();
    const float angle = YawToAngle(t.rotation().YawDegrees());
    if (!OnThePlane(p) || !std::isfinite(angle)) {
        Log::Error(
            "physics: '{0}' was moved to a position that is not finite or too far out; the body stays where "
            "it was",
            rec.rigidbody->gameObject().name());
        return;
    }
    rec.pushed = true;
    backend->SetPose(rec.body, ToPlane(p), angle);
    rec.syncedPosition = backend->Position(rec.body);
    rec.syncedAngle = backend->Angle(rec.body);
}

void PhysicsWorld::Impl::RefreshCollider(int s, bool layersMoved) {
    ColliderSlot& slot = slots[s];
    Collider& c = *slot.collider;
    if (const int layer = layersMoved ? slot.object->layer() : slot.layer; layer != slot.layer) {
        slot.layer = layer;
        backend->Refilter(slot.shape);
        backend->FindNewPairs();
    }
    if (PoseOnBodyKept(slot)) return;
    uint32_t v = slot.transform->version();
    if (v == slot.seenVersion) return;
    slot.seenVersion = v;
    NoteHang(slot);
    Placement p = Place(c, slot.owner);
    slot.yMin = p.yMin;
    slot.yMax = p.yMax;
    if (p.key.Near(slot.key)) return;
    // The shape moved on its body (or, for the static world, in the world): it is made again.
    // The contact pairs carry over (see ContactReports.cpp).
    PhysicsBody* owner = slot.owner;
    DestroyShape(s);
    slots[s].owner = owner;
    BuildShape(s);
}

void PhysicsWorld::Impl::SyncTransforms() {
    // A collider on a body's object or on its direct child keeps its pose on the body unless the
    // game moved the body or the child's local placement changed, which the body's transform
    // tells: only such bodies' colliders, and those hanging deeper, are looked at below. They
    // are looked at in the order of their slots, as a walk over every slot would.
    refreshSlots.clear();
    for (PhysicsBody* body : liveBodies) {
        // Most bodies were last moved by the write-back: only the test of their versions in line.
        const Transform& t = *body->transform;
        if (t.version() != body->seenVersion)
            PushBody(*body);
        else
            body->pushed = false;
        if (body->pushed || t.childrenLocalVersion() != body->seenChildrenVersion) {
            body->seenChildrenVersion = t.childrenLocalVersion();
            refreshSlots.insert(refreshSlots.end(), body->colliders.begin(), body->colliders.end());
        }
    }
    // Layers are compared only after some object's layer changed.
    const bool layersMoved = GameObject::layerVersion() != seenLayerVersion;
    seenLayerVersion = GameObject::layerVersion();
    if (layersMoved) {
        for (size_t s = 0; s < slots.size(); ++s)
            if (slots[s].shape >= 0) RefreshCollider(static_cast<int>(s), true);
    } else {
        // The deeper list forgets the slots that no longer hang deeper (they join again when they
        // do) and is kept in slot order; the bodies' few are sorted, then both are walked as one.
        std::erase_if(deeperSlots, [&](int s) {
            ColliderSlot& slot = slots[s];
            slot.polled = slot.collider && slot.hang == ColliderSlot::Hang::Deeper;
            return !slot.polled;
        });
        if (!deeperSorted) std::sort(deeperSlots.begin(), deeperSlots.end());
        deeperSorted = true;
        std::sort(refreshSlots.begin(), refreshSlots.end());
        // A refresh may list a slot as deeper from now on: it is looked at from the next sync on.
        const size_t fromBodies = refreshSlots.size(), deeper = deeperSlots.size();
        for (size_t i = 0, j = 0; i < fromBodies || j < deeper;) {
            int s;
            if (j == deeper || (i < fromBodies && refreshSlots[i] < deeperSlots[j])) {
                s = refreshSlots[i++];
            } else {
                s = deeperSlots[j++];
                if (i < fromBodies && refreshSlots[i] == s) ++i;  // listed by its body too
            }
            if (slots[s].shape >= 0 && !PoseOnBodyKept(slots[s])) RefreshCollider(s, false);
        }
    }
    UpdateQueuedMasses();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncStructure();
    impl_->SyncTransforms();
}

void PhysicsWorld::Impl::MoveKinematicTargets(float dt) {
    // Kinematic moves sweep with a velocity for this one step, so that they push what is in the way.
    for (PhysicsBody* rec : liveBodies) {
        if (!rec->hasMoveTarget && !rec->hasRotateTarget) continue;
        const int b = rec->body;
        const Vec2 at = backend->Position(b);
        const float angleNow = backend->Angle(b);
        const Vec2 target = rec->hasMoveTarget ? rec->moveTarget : at;
        const float angle = rec->hasRotateTarget ? rec->rotateTarget : angleNow;
        rec->moveTarget = target;
        rec->rotateTarget = angle;
        const bool kinematic = IsKinematic(*rec);
        if (kinematic && dt > 0.0f) {
            backend->SetVelocity(b, (target - at) * (1.0f / dt));
            backend->SetAngularVelocity(b, WrapAngle(angle - angleNow) / dt);
        } else {
            backend->SetPose(b, target, angle);
        }
        rec->movedThisStep = kinematic;  // written back below, its sweep's velocity taken back
        rec->hasMoveTarget = rec->hasRotateTarget = false;
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (PhysicsBody* rec : liveBodies) {
        const int b = rec->body;
        Vec2 q;
        float angle;
        if (rec->movedThisStep) {
            // The sweep's velocity goes; the body lands exactly on its target even where the
            // backend capped the sweep (Box2D moves a body at most 2 m per step).
            rec->movedThisStep = false;
            backend->SetVelocity(b, {});
            backend->SetAngularVelocity(b, 0);
            backend->SetPose(b, rec->moveTarget, rec->rotateTarget);
            q = backend->Position(b);
            angle = backend->Angle(b);
        } else if (IsKinematic(*rec) || !backend->AwakePose(b, q, angle)) {
            continue;
        }
        if (q == rec->syncedPosition && angle == rec->syncedAngle) continue;  // awake but still
        Transform& t = *rec->transform;
        if (angle != rec->writtenAngle) {
            rec->writtenAngle = angle;
            rec->writtenRotation = Quat::Yaw(AngleToYawDegrees(angle));
        }
        t.PlaceInWorld({q.x, t.position().y, q.y}, rec->writtenRotation);
        rec->seenVersion = t.version();
        rec->syncedPosition = q;
        rec->syncedAngle = angle;
    }
}

}  // namespace mobtown
