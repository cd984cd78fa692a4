// The Box2D backend: the general rigid-body solver, the reference the crowd backend is held to.
// The only file of the game that names a Box2D type.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsBackend.h"

namespace mobtown::physics {
namespace {

// Box2D cannot build shapes thinner than a few of its tolerances.
constexpr float kMinExtent = 0.01f;
constexpr float kFriction = 0.6f;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }
int HandleOf(const b2Fixture* f) {
    return static_cast<int>(const_cast<b2Fixture*>(f)->GetUserData().pointer) - 1;
}

// Handles to Box2D objects in slots that stay put; freed slots are reused.
template <typename T>
class HandleTable {
public:
    int Add(T* p) {
        if (free_.empty()) {
            items_.push_back(p);
            free_.reserve(items_.capacity());  // a burst of removals never allocates
            return static_cast<int>(items_.size()) - 1;
        }
        int h = free_.back();
        free_.pop_back();
        items_[h] = p;
        return h;
    }
    void Remove(int h) {
        items_[h] = nullptr;
        free_.push_back(h);
    }
    T* operator[](int h) const { return items_[h]; }
    void Set(int h, T* p) { items_[h] = p; }

private:
    std::vector<T*> items_;
    std::vector<int> free_;
};

class Box2DBackend final : public Backend, b2ContactListener, b2ContactFilter {
public:
    explicit Box2DBackend(ContactSink& sink) : sink_(sink) {
        world_.SetContactListener(this);
        world_.SetContactFilter(this);
        world_.SetContinuousPhysics(false);
        b2BodyDef def;
        staticBody_ = world_.CreateBody(&def);
    }
    ~Box2DBackend() override {
        world_.SetContactListener(nullptr);
        world_.SetContactFilter(nullptr);
    }

    int CreateBody(const BodyDef& d) override {
        b2BodyDef def;
        def.type = d.kinematic ? b2_kinematicBody : b2_dynamicBody;
        def.position = B2(d.position);
        def.angle = d.angle;
        def.linearDamping = d.linearDamping;
        def.angularDamping = d.angularDamping;
        def.fixedRotation = d.fixedRotation;
        if (!d.kinematic) {
            def.linearVelocity = B2(d.velocity);
            def.angularVelocity = d.angularVelocity;
        }
        const int h = bodies_.Add(world_.CreateBody(&def));
        if (continuous_.size() <= static_cast<size_t>(h)) {  // grown when made
            continuous_.resize(h + 1, false);
            turns_.resize(h + 1);
        }
        turns_[h] = {};
        if (d.continuous) SetContinuous(h, true);
        return h;
    }
    void DestroyBody(int h) override {
        SetContinuous(h, false);
        world_.DestroyBody(bodies_[h]);
        bodies_.Remove(h);
    }
    void SetKinematic(int h, bool kinematic) override {
        b2Body* b = bodies_[h];
        b->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
        if (kinematic) {
            b->SetLinearVelocity({0, 0});
            b->SetAngularVelocity(0);
        }
    }
    void SetDamping(int h, float linear, float angular) override {
        bodies_[h]->SetLinearDamping(linear);
        bodies_[h]->SetAngularDamping(angular);
    }
    void SetFixedRotation(int h, bool fixed) override { bodies_[h]->SetFixedRotation(fixed); }
    void SetContinuous(int h, bool on) override {
        // Box2D sweeps per world, not per body: while any body asks, every one is swept.
        if (continuous_[h] == on) return;
        continuous_[h] = on;
        continuousBodies_ += on ? 1 : -1;
        world_.SetContinuousPhysics(continuousBodies_ > 0);
    }
    void SetMass(int h, float mass) override {
        b2Body* b = bodies_[h];
        if (b->GetType() != b2_dynamicBody) return;
        // Box2D's inertia from the solid shapes at density 1, scaled to the body's mass.
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        if (md.mass > 0.0f) {
            md.I *= mass / md.mass;
        } else {
            md.center.SetZero();
            md.I = 0.0f;
        }
        md.mass = mass;
        b->SetMassData(&md);
    }
    Vec2 Position(int h) const override { return V2(bodies_[h]->GetPosition()); }
    float Angle(int h) const override {
        const float a = bodies_[h]->GetAngle();
        const HeldTurn& turn = turns_[h];
        if (!turn.held) return a;
        return a == turn.base ? turn.angle : turn.angle + (a - turn.base);
    }
    void SetPose(int h, Vec2 p, float angle) override {
        b2Body* b = bodies_[h];
        b->SetAwake(true);
        // A crowd body is turned to face its leader every few frames without moving. Box2D
        // would shrink its proxies' bounds to the spot on such a move and grow them again in
        // the next step, each time looking for pairs; where the body's shapes do not care how
        // it is turned, the turn is kept here instead and Box2D never sees it.
        if (B2(p) == b->GetPosition() && TurnsFreely(*b)) {
            HeldTurn& turn = turns_[h];
            turn.held = true;
            turn.angle = angle;
            turn.base = b->GetAngle();
            return;
        }
        turns_[h] = {};
        b->SetTransform(B2(p), angle);
    }
    Vec2 Velocity(int h) const override { return V2(bodies_[h]->GetLinearVelocity()); }
    void SetVelocity(int h, Vec2 v) override { bodies_[h]->SetLinearVelocity(B2(v)); }
    float AngularVelocity(int h) const override { return bodies_[h]->GetAngularVelocity(); }
    void SetAngularVelocity(int h, float w) override { bodies_[h]->SetAngularVelocity(w); }
    bool IsAwake(int h) const override { return bodies_[h]->IsAwake(); }

    int CreateShape(int body, const ShapeDef& d) override {
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        if (d.box) {
            box.SetAsBox(std::max(d.halfExtents.x, kMinExtent), std::max(d.halfExtents.y, kMinExtent),
                         B2(d.offset), d.angle);
            def.shape = &box;
        } else {
            circle.m_radius = std::max(d.radius, kMinExtent);
            circle.m_p = B2(d.offset);
            def.shape = &circle;
        }
        def.isSensor = d.trigger;
        def.density = d.trigger ? 0.0f : 1.0f;  // the body's mass is set by SetMass
        def.friction = kFriction;
        const int h = fixtures_.Add(nullptr);
        if (slotOf_.size() <= static_cast<size_t>(h)) slotOf_.resize(h + 1, -1);
        slotOf_[h] = d.slot;
        def.userData.pointer = static_cast<uintptr_t>(h) + 1;
        if (body != kStaticBody) ReleaseTurn(body);  // the new shape is placed by the body's true angle
        b2Body* owner =
            body != kStaticBody ? bodies_[body] : (d.trigger ? TriggerHolder(d.offset) : staticBody_);
        fixtures_.Set(h, owner->CreateFixture(&def));
        return h;
    }
    void DestroyShape(int h) override {
        b2Fixture* f = fixtures_[h];
        f->GetBody()->DestroyFixture(f);  // Box2D ends its contacts here
        fixtures_.Remove(h);
    }
    void Refilter(int h) override {
        // Awake, so that its touches are looked at again even where everything round it sleeps.
        fixtures_[h]->GetBody()->SetAwake(true);
        fixtures_[h]->Refilter();
    }
    void FindNewPairs() override {
        // Box2D looks for the pairs of refiltered shapes only at the end of its next step, which
        // would put the first touch one step late; the contact manager can do it now.
        const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
    }

    void Step(float seconds, int velocityIterations, int positionIterations) override {
        world_.Step(seconds, velocityIterations, positionIterations);
    }

    void GetManifold(uintptr_t touch, int slotA, Manifold& out) const override {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): a touch handle is the address of the contact it names.
        auto* contact = reinterpret_cast<b2Contact*>(touch);
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const float sign = SlotOf(contact->GetFixtureA()) == slotA ? 1.0f : -1.0f;
        out.normal = V2(wm.normal) * sign;
        out.pointCount = std::min(contact->GetManifold()->pointCount, Manifold::kMaxPoints);
        for (int k = 0; k < out.pointCount; ++k) {
            out.points[k] = V2(wm.points[k]);
            out.separations[k] = wm.separations[k];
        }
    }

    void QueryBox(Vec2 lo, Vec2 hi, const ShapeVisitor& visit) override {
        struct Query final : b2QueryCallback {
            explicit Query(const ShapeVisitor& v, const Box2DBackend& b) : visit(v), backend(b) {}
            bool ReportFixture(b2Fixture* f) override { return visit(HandleOf(f), backend.SlotOf(f)); }
            const ShapeVisitor& visit;
            const Box2DBackend& backend;
        } query(visit, *this);
        b2AABB box;
        box.lowerBound = B2(lo);
        box.upperBound = B2(hi);
        world_.QueryAABB(&query, box);
    }
    bool TestPoint(int h, Vec2 p) const override {
        const b2Fixture* f = fixtures_[h];
        return f->GetShape()->TestPoint(f->GetBody()->GetTransform(), B2(p));
    }
    bool RayCast(int h, Vec2 p1, Vec2 p2, float& fraction, Vec2& normal) const override {
        const b2Fixture* f = fixtures_[h];
        b2RayCastInput in{B2(p1), B2(p2), 1.0f};
        b2RayCastOutput out;
        if (!f->GetShape()->RayCast(&out, in, f->GetBody()->GetTransform(), 0)) return false;
        fraction = out.fraction;
        normal = V2(out.normal);
        return true;
    }
    bool OverlapsCircle(int h, Vec2 center, float radius) const override {
        b2CircleShape circle;
        circle.m_radius = radius;
        circle.m_p = B2(center);
        return Overlaps(h, circle, Identity());
    }
    bool OverlapsBox(int h, Vec2 center, float angle, Vec2 half) const override {
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y);
        b2Transform at;
        at.Set(B2(center), angle);
        return Overlaps(h, box, at);
    }
    bool CastBox(int h, Vec2 center, float angle, Vec2 half, Vec2 translation, float& lambda, Vec2& normal,
                 Vec2& point) const override {
        const b2Fixture* f = fixtures_[h];
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y);
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(&box, 0);
        in.transformA = f->GetBody()->GetTransform();
        in.transformB.Set(B2(center), angle);
        in.translationB = B2(translation);
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in) || out.lambda > 1.0f) return false;
        lambda = out.lambda;
        normal = V2(out.normal);
        point = V2(out.point);
        return true;
    }

private:
    // b2ContactListener and b2ContactFilter: called inside Box2D, handed to the world.
    void BeginContact(b2Contact* c) override {
        const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        sink_.BeginTouch(SlotOf(c->GetFixtureA()), SlotOf(c->GetFixtureB()), trigger,
                         reinterpret_cast<uintptr_t>(c));
    }
    void EndContact(b2Contact* c) override {
        sink_.EndTouch(SlotOf(c->GetFixtureA()), SlotOf(c->GetFixtureB()), reinterpret_cast<uintptr_t>(c));
    }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return sink_.ShouldCollide(SlotOf(a), SlotOf(b));
    }

    // Box2D pairs kinematic bodies only with dynamic ones, but a kinematic crowd body must still
    // enter the town's trigger volumes. The static world's triggers therefore sit on dynamic
    // bodies that nothing can move: sensors take no impulses and the world has no gravity; the
    // world filters pairs within the static world out. There is one such body for each square
    // of the town that has triggers, woken whenever a trigger is made in it (so that the new one
    // is tested even beside sleeping bodies) and asleep half a second later, when the step
    // leaves it alone; one body for all the town's hundreds, kept awake, had every one of its
    // shapes brought up to date with the broad-phase on every step.
    b2Body* TriggerHolder(Vec2 at) {
        constexpr float kSquare = 16.0f;  // metres
        const auto key = std::pair{static_cast<int>(std::floor(at.x / kSquare)),
                                   static_cast<int>(std::floor(at.y / kSquare))};
        b2Body*& holder = triggerHolders_[key];
        if (!holder) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            holder = world_.CreateBody(&def);
        }
        holder->SetAwake(true);
        return holder;
    }

    // Whether turning the body about its origin moves none of its shapes: circles on its
    // origin only, with the mass centred there too.
    static bool TurnsFreely(const b2Body& b) {
        if (b.GetLocalCenter() != b2Vec2_zero) return false;
        for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetType() != b2Shape::e_circle) return false;
            if (static_cast<const b2CircleShape*>(f->GetShape())->m_p != b2Vec2_zero) return false;
        }
        return true;
    }
    // Hands a kept turn to Box2D.
    void ReleaseTurn(int h) {
        if (!turns_[h].held) return;
        const float angle = Angle(h);
        turns_[h] = {};
        bodies_[h]->SetTransform(bodies_[h]->GetPosition(), angle);
    }

    static b2Transform Identity() {
        b2Transform t;
        t.SetIdentity();
        return t;
    }
    bool Overlaps(int h, const b2Shape& shape, const b2Transform& at) const {
        const b2Fixture* f = fixtures_[h];
        return b2TestOverlap(f->GetShape(), 0, &shape, 0, f->GetBody()->GetTransform(), at);
    }
    int SlotOf(const b2Fixture* f) const { return slotOf_[HandleOf(f)]; }

    ContactSink& sink_;
    b2World world_{b2Vec2(0, 0)};
    b2Body* staticBody_ = nullptr;
    std::map<std::pair<int, int>, b2Body*> triggerHolders_;  // by square of the town
    HandleTable<b2Body> bodies_;
    HandleTable<b2Fixture> fixtures_;
    std::vector<int> slotOf_;  // the world's collider slot of each shape handle
    std::vector<bool> continuous_;
    // A turn kept off Box2D (see SetPose): the body faces `angle` while Box2D's angle is `base`.
    struct HeldTurn {
        bool held = false;
        float angle = 0.0f, base = 0.0f;
    };
    std::vector<HeldTurn> turns_;
    int continuousBodies_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeBox2DBackend(ContactSink& sink) { return std::make_unique<Box2DBackend>(sink); }

}  // namespace mobtown::physics
