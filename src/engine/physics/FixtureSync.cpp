// Keeping Box2D's side in line with the transforms: where each collider's fixture sits on its
// body, rebuilding fixtures that moved, masses, and writing dynamic bodies back after the step.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Box2DWorld.h"

namespace mobtown {
namespace {

// Box2D cannot build shapes thinner than a few of its tolerances.
constexpr float kMinExtent = 0.01f;
constexpr float kFriction = 0.6f;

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

void PhysicsWorld::Impl::BuildFixture(int s) {
    ColliderSlot& slot = slots[s];
    Collider& c = *slot.collider;
    Placement p = Place(c, slot.owner);
    slot.key = p.key;
    slot.yMin = p.yMin;
    slot.yMax = p.yMax;
    slot.layer = slot.object->layer();
    slot.seenVersion = slot.transform->version();
    NoteHang(slot);

    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (c.shape() == ColliderShape::Box) {
        box.SetAsBox(std::max(p.key.a, kMinExtent), std::max(p.key.b, kMinExtent), {p.key.x, p.key.z},
                     p.key.angle);
        def.shape = &box;
    } else {
        circle.m_radius = std::max(p.key.a, kMinExtent);
        circle.m_p = {p.key.x, p.key.z};
        def.shape = &circle;
    }
    def.isSensor = p.key.trigger;
    def.density = p.key.trigger ? 0.0f : 1.0f;  // the body's mass is set from Rigidbody::mass()
    def.friction = kFriction;
    def.userData.pointer = static_cast<uintptr_t>(s) + 1;
    b2Body* body = slot.owner ? slot.owner->body : (p.key.trigger ? staticTriggerBody : staticBody);
    slot.fixture = body->CreateFixture(&def);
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
    slot.localPosition = t.localPosition();
    slot.localRotation = t.localRotation();
    slot.localScale = t.localScale();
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
            return t.localPosition() == slot.localPosition && t.localRotation() == slot.localRotation &&
                   t.localScale() == slot.localScale;
        case ColliderSlot::Hang::Deeper:
            return false;
    }
    return false;
}

void PhysicsWorld::Impl::DestroyFixture(int s) {
    ColliderSlot& slot = slots[s];
    if (slot.fixture) {
        slot.fixture->GetBody()->DestroyFixture(slot.fixture);  // Box2D ends its contacts here
        slot.fixture = nullptr;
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
}

void PhysicsWorld::Impl::MassChanged(PhysicsBody& rec) {
    if (rec.massDirty) return;
    rec.massDirty = true;
    massQueue.push_back(&rec);
}

void PhysicsWorld::Impl::UpdateQueuedMasses() {
    for (PhysicsBody* rec : massQueue)
        if (rec->massDirty && rec->body) UpdateMass(*rec);
    massQueue.clear();
}

void PhysicsWorld::Impl::UpdateMass(PhysicsBody& rec) {
    rec.massDirty = false;
    b2Body* b = rec.body;
    if (b->GetType() != b2_dynamicBody) return;
    // Box2D's inertia from the solid shapes at density 1, scaled to the body's mass.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float mass = rec.rigidbody->mass();
    if (md.mass > 0.0f) {
        md.I *= mass / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0.0f;
    }
    md.mass = mass;
    b->SetMassData(&md);
}

// ---------------------------------------------------------------------------------------------
// Synchronisation with the transforms

void PhysicsWorld::Impl::SyncStructure() {
    if (uint32_t v = PhysicsLayers::matrixVersion(); v != seenMatrixVersion) {
        seenMatrixVersion = v;
        for (ColliderSlot& slot : slots)
            if (slot.fixture) slot.fixture->Refilter();
        FindNewPairs();
    }
    // Index loop: the queue is not touched by what it runs, but stay safe against growth.
    for (size_t i = 0; i < rebindQueue.size(); ++i) {
        int s = rebindQueue[i];
        ColliderSlot& slot = slots[s];
        if (!slot.collider || !slot.needsRebind) continue;
        slot.needsRebind = false;
        DestroyFixture(s);
        slots[s].owner = ResolveOwner(*slots[s].collider);
        BuildFixture(s);
    }
    rebindQueue.clear();
    UpdateQueuedMasses();
}

void PhysicsWorld::Impl::FindNewPairs() {
    // Box2D looks for the pairs of refiltered shapes only at the end of its next step, which
    // would put the first touch one step late; the contact manager can do it now.
    const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
}

void PhysicsWorld::Impl::PushBody(PhysicsBody& rec) {
    Transform& t = *rec.transform;
    uint32_t v = t.version();
    if (v == rec.seenVersion) return;
    rec.seenVersion = v;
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
    rec.body->SetTransform(ToPlane(p), angle);
    rec.body->SetAwake(true);
    rec.syncedPosition = rec.body->GetPosition();
    rec.syncedAngle = rec.body->GetAngle();
}

void PhysicsWorld::Impl::RefreshCollider(int s) {
    ColliderSlot& slot = slots[s];
    Collider& c = *slot.collider;
    int layer = slot.object->layer();
    if (layer != slot.layer) {
        slot.layer = layer;
        slot.fixture->Refilter();
        FindNewPairs();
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
    // The shape moved on its body (or, for the static world, in the world): Box2D fixtures do
    // not move, so it is made again. The contact pairs carry over (see ContactReports.cpp).
    PhysicsBody* owner = slot.owner;
    DestroyFixture(s);
    slots[s].owner = owner;
    BuildFixture(s);
}

void PhysicsWorld::Impl::SyncTransforms() {
    for (PhysicsBody* body : liveBodies) PushBody(*body);
    for (size_t s = 0; s < slots.size(); ++s)
        if (slots[s].fixture) RefreshCollider(static_cast<int>(s));
    for (PhysicsBody* body : liveBodies) body->pushed = false;
    UpdateQueuedMasses();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncStructure();
    impl_->SyncTransforms();
}

void PhysicsWorld::Impl::WriteBack() {
    for (PhysicsBody* rec : liveBodies) {
        b2Body* b = rec->body;
        if (rec->movedThisStep) {
            // The sweep's velocity goes; the body lands exactly on its target even where Box2D
            // capped the sweep (it moves a body at most 2 m per step).
            rec->movedThisStep = false;
            b->SetLinearVelocity({0, 0});
            b->SetAngularVelocity(0);
            b->SetTransform(rec->moveTarget, rec->rotateTarget);
        } else if (b->GetType() != b2_dynamicBody || !b->IsAwake()) {
            continue;
        }
        const b2Vec2 q = b->GetPosition();
        const float angle = b->GetAngle();
        if (q == rec->syncedPosition && angle == rec->syncedAngle) continue;  // awake but still
        Transform& t = *rec->transform;
        t.SetPositionAndRotation({q.x, t.position().y, q.y}, Quat::Yaw(AngleToYawDegrees(angle)));
        rec->seenVersion = t.version();
        rec->syncedPosition = q;
        rec->syncedAngle = angle;
    }
}

}  // namespace mobtown
