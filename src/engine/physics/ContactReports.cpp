// Contact and trigger reports: the backend's callbacks only record which pairs of colliders
// touch; after the step the pairs become enter, stay and exit reports for the components.
//
// Pairs are keyed by the two colliders, not by the backend's touch. When a collider's shape is
// made again (it moved on its body, or changed body), the backend ends the old touch and begins a
// new one in the next step; the pair survives that, so the game sees one continuous touch.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/WorldImpl.h"

namespace mobtown {
namespace {

// Calls `hook` on every live component of the collider's object and, when the collider sits
// under a rigid body's object, on that object's too, if its class overrides the hook of `bit`.
template <typename Hook>
void ForEachReceiver(Collider& self, Rigidbody* body, uint8_t bit, Hook&& hook) {
    GameObject* objects[2] = {&self.gameObject(), body ? &body->gameObject() : nullptr};
    if (objects[1] == objects[0]) objects[1] = nullptr;
    for (GameObject* go : objects) {
        if (!go || go->IsPendingDestroy()) continue;
        // Index loop: a hook may add components.
        const std::vector<Component*>& receivers = go->contactReceivers();
        for (size_t i = 0; i < receivers.size(); ++i) {
            Component* c = receivers[i];
            if ((c->contactHooks() & bit) && c->isActiveAndEnabled() && !c->IsPendingDestroy()) hook(*c);
        }
    }
}

uint8_t HookOf(bool trigger, PendingReport::Kind kind) {
    using K = PendingReport::Kind;
    if (trigger)
        return kind == K::Enter  ? ContactHooks::kTriggerEnter
               : kind == K::Stay ? ContactHooks::kTriggerStay
                                 : ContactHooks::kTriggerExit;
    return kind == K::Enter  ? ContactHooks::kCollisionEnter
           : kind == K::Stay ? ContactHooks::kCollisionStay
                             : ContactHooks::kCollisionExit;
}

}  // namespace

void PhysicsWorld::Impl::NoteHooks(ColliderSlot& slot) {
    const uint8_t before = slot.hooks;
    slot.hooks = slot.object->contactHooks();
    if (slot.owner) slot.hooks |= slot.owner->rigidbody->gameObject().contactHooks();
    // Its pairs may now be heard staying, or no longer.
    if (slot.hooks != before && slot.firstPair >= 0) stayPairsStale = true;
}

void PhysicsWorld::Impl::KeepHooksCurrent() {
    if (GameObject::contactHooksVersion() == seenHooksVersion) return;
    seenHooksVersion = GameObject::contactHooksVersion();
    for (ColliderSlot& slot : slots)
        if (slot.collider) NoteHooks(slot);
    stayPairsStale = true;
}

Vec3 PhysicsWorld::Impl::PlaneVelocity(const ColliderSlot& slot) const {
    if (!slot.owner) return {};
    return FromPlane(backend->Velocity(slot.owner->body));
}

bool PhysicsWorld::Impl::ShouldCollide(int sa, int sb) {
    const ColliderSlot& a = slots[sa];
    const ColliderSlot& b = slots[sb];
    // Kinematic bodies touch only dynamic ones, but enter the static world's triggers; nothing
    // of the static world touches itself.
    const bool dynamicA = a.owner && !IsKinematic(*a.owner);
    const bool dynamicB = b.owner && !IsKinematic(*b.owner);
    if (!dynamicA && !dynamicB) {
        const bool kinematicIntoTrigger =
            (a.owner && !b.owner && b.key.trigger) || (b.owner && !a.owner && a.key.trigger);
        if (!kinematicIntoTrigger) return false;
    }
    return (PhysicsLayers::CollisionMask(a.layer) >> b.layer) & 1u;
}

void PhysicsWorld::Impl::LayerOf(int s, int& layer, uint32_t& collidesWith) const {
    layer = slots[s].layer;
    collidesWith = PhysicsLayers::CollisionMask(layer);
}

void PhysicsWorld::Impl::BeginTouch(int a, int b, bool trigger, uintptr_t touch) {
    if (a > b) std::swap(a, b);
    int p = pairTable.Find(a, b);
    if (p >= 0 && pairs[p].trigger != trigger) {
        // A collider turned trigger (or back): the old touch ends, a new one of the other kind begins.
        pairs[p].touch = 0;
        changedPairs.push_back(p);
        pairTable.Erase(a, b);
        p = -1;
    }
    if (p < 0) {
        if (!freePairs.empty()) {
            p = freePairs.back();
            freePairs.pop_back();
        } else {
            p = static_cast<int>(pairs.size());
            pairs.emplace_back();
            // A pair begins and ends at most once between two collections: a burst of ends never
            // allocates.
            if (changedPairs.capacity() < 2 * pairs.size()) changedPairs.reserve(2 * pairs.capacity());
            if (stayPairs.capacity() < pairs.size()) stayPairs.reserve(pairs.capacity());
            if (visitedPairs.capacity() < 3 * pairs.size()) visitedPairs.reserve(3 * pairs.capacity());
            if (freePairs.capacity() < pairs.size()) freePairs.reserve(pairs.capacity());
        }
        pairs[p] = ContactPair{a, b, 0, trigger, false, true, {}};
        pairTable.Insert(a, b, p);
        LinkPair(p);
        changedPairs.push_back(p);
        // Touches begin before they are solved: the velocities are still those of the impact.
        pairs[p].impactVelocityAB = PlaneVelocity(slots[a]) - PlaneVelocity(slots[b]);
    }
    pairs[p].touch = touch;
}

void PhysicsWorld::Impl::EndTouch(int a, int b, uintptr_t touch) {
    if (a > b) std::swap(a, b);
    int p = pairTable.Find(a, b);
    if (p >= 0 && pairs[p].touch == touch) {
        pairs[p].touch = 0;
        changedPairs.push_back(p);
    }
}

PendingReport PhysicsWorld::Impl::ReportOf(const ContactPair& pair) const {
    PendingReport r;
    r.trigger = pair.trigger;
    r.a = pair.a;
    r.b = pair.b;
    const ColliderSlot& sa = slots[pair.a];
    const ColliderSlot& sb = slots[pair.b];
    r.bodyA = sa.owner ? sa.owner->rigidbody : nullptr;
    r.bodyB = sb.owner ? sb.owner->rigidbody : nullptr;
    if (!pair.touch || pair.trigger) return r;
    physics::Manifold m;
    backend->GetManifold(pair.touch, pair.a, m);
    r.normalAB = FromPlane(m.normal);
    // The plane knows no height: the points sit halfway up where the two shapes meet.
    float lo = std::max(sa.yMin, sb.yMin), hi = std::min(sa.yMax, sb.yMax);
    float y = lo <= hi ? 0.5f * (lo + hi) : 0.25f * (sa.yMin + sa.yMax + sb.yMin + sb.yMax);
    r.pointCount = std::min(m.pointCount, Collision::kMaxContacts);
    for (int k = 0; k < r.pointCount; ++k) {
        r.points[k] = FromPlane(m.points[k], y);
        r.separations[k] = m.separations[k];
    }
    r.relativeVelocityAB = pair.entered ? PlaneVelocity(sa) - PlaneVelocity(sb) : pair.impactVelocityAB;
    return r;
}

bool PhysicsWorld::Impl::HearsStays(const ContactPair& pair) const {
    return pair.inUse &&
           ((HooksOf(pair.a) | HooksOf(pair.b)) & HookOf(pair.trigger, PendingReport::Kind::Stay));
}

void PhysicsWorld::Impl::FindStayPairs() {
    stayPairsStale = false;
    stayPairs.clear();
    if (Component::StayListeners() == 0) return;  // the open plane: no walk over thousands of pairs
    for (size_t i = 0; i < pairs.size(); ++i)
        if (HearsStays(pairs[i])) stayPairs.push_back(static_cast<int>(i));
}

void PhysicsWorld::Impl::CollectReports() {
    KeepHooksCurrent();
    reports.clear();
    recyclable = retiredSlots.size();
    // Only the pairs that began or ended since the last collection, and those whose stays someone
    // hears (in the town, the members against the walls), have something to report. They are
    // looked at in the order of their records, as a walk over every pair would.
    if (stayPairsStale || Component::StayListeners() == 0) FindStayPairs();
    visitedPairs.assign(changedPairs.begin(), changedPairs.end());
    visitedPairs.insert(visitedPairs.end(), stayPairs.begin(), stayPairs.end());
    std::sort(visitedPairs.begin(), visitedPairs.end());
    visitedPairs.erase(std::unique(visitedPairs.begin(), visitedPairs.end()), visitedPairs.end());
    using K = PendingReport::Kind;
    // Exits first: a collider that left and came back (a pooled member taken again) must be
    // heard leaving before it is heard entering.
    for (int i : visitedPairs) {
        ContactPair& pair = pairs[i];
        if (!pair.inUse || pair.touch) continue;
        // The backend ended the touch and it did not begin again: the pair is over. A touch that
        // began and ended between two dispatches is still reported, so that no touch goes unseen.
        const uint8_t heard = HooksOf(pair.a) | HooksOf(pair.b);
        const uint8_t wanted =
            HookOf(pair.trigger, K::Exit) | (pair.entered ? 0 : HookOf(pair.trigger, K::Enter));
        if (heard & wanted) {
            PendingReport r = ReportOf(pair);
            if (!pair.entered) {
                r.kind = K::Enter;
                reports.push_back(r);
            }
            r.kind = K::Exit;
            reports.push_back(r);
        }
        ClosePair(i);
    }
    stayPairs.clear();
    for (int i : visitedPairs) {
        ContactPair& pair = pairs[i];
        if (!pair.inUse) continue;
        const K kind = pair.entered ? K::Stay : K::Enter;
        if ((HooksOf(pair.a) | HooksOf(pair.b)) & HookOf(pair.trigger, kind)) {
            PendingReport r = ReportOf(pair);  // before `entered`: an enter carries the impact
            r.kind = kind;
            reports.push_back(r);
        }
        pair.entered = true;
        if (HearsStays(pair)) stayPairs.push_back(i);
    }
    changedPairs.clear();
}

void PhysicsWorld::Impl::Deliver(const PendingReport& r, bool sideA) {
    const int self = sideA ? r.a : r.b;
    const int other = sideA ? r.b : r.a;
    Collider* me = slots[self].collider;      // null once it left the simulation
    Collider* them = slots[other].ref.Get();  // may have left, but must still exist
    KeepHooksCurrent();                       // an earlier report's receiver may have added components
    const uint8_t bit = HookOf(r.trigger, r.kind);
    if (!me || !them || !(HooksOf(self) & bit)) return;
    Rigidbody* myBody = sideA ? r.bodyA : r.bodyB;
    Rigidbody* theirBody = sideA ? r.bodyB : r.bodyA;

    if (r.trigger) {
        switch (r.kind) {
            case PendingReport::Kind::Enter:
                ForEachReceiver(*me, myBody, bit, [&](Component& c) { c.OnTriggerEnter(*them); });
                break;
            case PendingReport::Kind::Stay:
                ForEachReceiver(*me, myBody, bit, [&](Component& c) { c.OnTriggerStay(*them); });
                break;
            case PendingReport::Kind::Exit:
                ForEachReceiver(*me, myBody, bit, [&](Component& c) { c.OnTriggerExit(*them); });
                break;
        }
        return;
    }
    Collision col;
    col.collider = them;
    col.rigidbody = theirBody;
    col.gameObject = theirBody ? &theirBody->gameObject() : &them->gameObject();
    col.normal = sideA ? -r.normalAB : r.normalAB;
    col.relativeVelocity = sideA ? r.relativeVelocityAB : -r.relativeVelocityAB;
    col.contactCount = r.pointCount;
    for (int k = 0; k < r.pointCount; ++k)
        col.contacts[k] = ContactPoint{r.points[k], col.normal, r.separations[k], me, them};
    switch (r.kind) {
        case PendingReport::Kind::Enter:
            ForEachReceiver(*me, myBody, bit, [&](Component& c) { c.OnCollisionEnter(col); });
            break;
        case PendingReport::Kind::Stay:
            ForEachReceiver(*me, myBody, bit, [&](Component& c) { c.OnCollisionStay(col); });
            break;
        case PendingReport::Kind::Exit:
            ForEachReceiver(*me, myBody, bit, [&](Component& c) { c.OnCollisionExit(col); });
            break;
    }
}

void PhysicsWorld::Impl::LinkPair(int p) {
    ContactPair& pair = pairs[p];
    pair.next[0] = slots[pair.a].firstPair;
    slots[pair.a].firstPair = p;
    pair.next[1] = slots[pair.b].firstPair;
    slots[pair.b].firstPair = p;
}

void PhysicsWorld::Impl::UnlinkPair(int p, int s) {
    // A slot's list is short: the few colliders it touches.
    int* link = &slots[s].firstPair;
    while (*link != p) {
        ContactPair& q = pairs[*link];
        link = &q.next[q.a == s ? 0 : 1];
    }
    ContactPair& pair = pairs[p];
    *link = pair.next[pair.a == s ? 0 : 1];
}

void PhysicsWorld::Impl::ClosePair(int p) {
    ContactPair& pair = pairs[p];
    if (pairTable.Find(pair.a, pair.b) == p) pairTable.Erase(pair.a, pair.b);
    UnlinkPair(p, pair.a);
    UnlinkPair(p, pair.b);
    pair.inUse = false;
    freePairs.push_back(p);
}

void PhysicsWorld::Impl::DeliverExitsOf(int s) {
    // The collider left the simulation and is being deleted before the next step could name it
    // in an exit: the other sides hear it now, while it still exists.
    const bool wasDispatching = dispatching;
    dispatching = true;
    while (slots[s].firstPair >= 0) {
        const int p = slots[s].firstPair;
        ContactPair ended = pairs[p];
        ended.touch = 0;  // a backend may end the touch only with its next step; the exit has no points
        PendingReport r = ReportOf(ended);
        const bool otherIsA = ended.b == s;
        if (!ended.entered) {
            r.kind = PendingReport::Kind::Enter;
            Deliver(r, otherIsA);
        }
        r.kind = PendingReport::Kind::Exit;
        Deliver(r, otherIsA);
        ClosePair(p);
    }
    dispatching = wasDispatching;
}

void PhysicsWorld::Impl::DeliverReports() {
    dispatching = true;
    // Reports are a snapshot: what the hooks change (new bodies, disabled colliders, moves)
    // shows in the next step's reports.
    for (size_t i = 0; i < reports.size(); ++i) {
        Deliver(reports[i], true);
        Deliver(reports[i], false);
    }
    reports.clear();
    dispatching = false;
    RecycleRetiredSlots();
}

void PhysicsWorld::Impl::RecycleRetiredSlots() {
    // Only the slots retired before the reports were collected: their pairs are all closed now.
    for (size_t i = 0; i < recyclable; ++i) {
        int s = retiredSlots[i];
        slots[s].ref.Reset();
        freeSlots.push_back(s);
    }
    retiredSlots.erase(retiredSlots.begin(), retiredSlots.begin() + static_cast<std::ptrdiff_t>(recyclable));
    recyclable = 0;
}

}  // namespace mobtown
