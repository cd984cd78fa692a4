// The crowd backend: a solver written for this game's crowds, circles pushing circles on the plane.
//
// A step: drag and velocities move the bodies; a body that would pass through a wall of the
// static world within the step stops at it; a grid finds the shapes that overlap (these are the step's
// touches, as Box2D finds them before it solves); the touches take away the approaching part of their
// velocities, and the sliding along them as far as friction allows, over one sweep fewer than Box2D's
// velocity iterations (kMostSweeps), and each body moves by what they made of its velocity rather than
// by the one it was given (CrowdVelocitySolve.cpp); then the overlaps of solid shapes are pushed apart over a
// few passes (CrowdPositionSolve.cpp; position-based: each pass takes a part of every overlap between bodies
// away in turn, shared by inverse mass, as Box2D's position iterations do; the static world goes last and
// takes all of its overlap away, so that it always wins). Touches are compared with the last step's sorted
// list to tell the world which began and ended. Touches are told in the order of the shape handles, and
// everything else runs in an order the inputs fix, so the same inputs give the same reports in the same
// order; the arrays keep their capacity, so a warmed-up world allocates nothing.
//
// Speed: the moving circles sit in a grid whose cells are as wide as the largest member is across,
// each cell's circles side by side (centre and radius only), so that a cell is compared with itself
// and the four cells ahead of it and every pair is met once; the squared distance rejects before
// anything else is read, and the layer matrix applies as a mask. The static world sits in a grid of
// its own, each shape in every cell within a small circle's reach of it, so that a member looks up
// one cell. The solve works on a compact copy of the moving bodies, in the grid's order. The
// touches are put in order by a counting sort on the lower handle.
//
// What it leaves out is listed in CrowdLimits.h.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CrowdBuffer.h"
#include "engine/physics/CrowdDots.h"
#include "engine/physics/CrowdGeometry.h"
#include "engine/physics/CrowdGrid.h"
#include "engine/physics/CrowdLimits.h"
#include "engine/physics/CrowdPositionSolve.h"
#include "engine/physics/CrowdQueryScan.h"
#include "engine/physics/CrowdSolveRecords.h"
#include "engine/physics/CrowdVelocitySolve.h"
#include "engine/physics/PhysicsBackend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mobtown::physics {

namespace {
bool queriesScanEveryShape = false;
}  // namespace

void crowd::SetQueriesScanEveryShape(bool on) { queriesScanEveryShape = on; }

namespace {

using crowd::ArmedContact;
using crowd::BodyContact;
using crowd::Box;
using crowd::CellGrid;
using crowd::CellOf;
using crowd::Circle;
using crowd::Contact;
using crowd::kSlop;
using crowd::SolverBody;
using crowd::WallContact;

constexpr float kSmallRadius = 1.0f;  // larger moving circles are tested on their own
constexpr float kMargin = 0.05f;      // pairs this close may touch once solved
// The velocity sweeps of a step, at most: one fewer than Box2D's eight velocity iterations. Carried
// over from step to step, the impulses of a pile need no eighth sweep to hold it: with seven, piles
// at rest shiver as little and crowds play as they did with eight; with six, two crowds that met
// head-on still overlapped by more than a tenth of a diameter a second after they stopped.
constexpr int kMostSweeps = 7;
// The static world's cells, metres, and how far round a shape its cells reach: a small circle
// within a diameter of a wall (the solve may push a pressed member that far) finds the wall in the
// cell of its own centre.
constexpr float kStaticCell = 2.0f;
constexpr float kWallReach = 2.0f * kSmallRadius + kMargin;

struct Body {
    Vec2 position, velocity, start;
    Vec2 impact;  // the velocity before this step's solve
    float angle = 0.0f, angularVelocity = 0.0f;
    float linearDamping = 0.0f, angularDamping = 0.0f;
    // What a step keeps of each velocity, 1 / (1 + dt * damping), for the dt of the last step:
    // worked out when a damping or the dt changes rather than on every step.
    float linearKept = 1.0f, angularKept = 1.0f;
    float mass = 1.0f, inverseMass = 1.0f;
    int firstShape = -1;  // its shapes, linked through Shape::nextOnBody
    bool kinematic = false;
    bool live = false;
    bool offGrid = false;  // placed since the moving grid was built: queries look at it apart
};

struct Shape {
    int body = kStaticBody;
    int slot = -1;
    bool box = false, trigger = false, live = false;
    Vec2 offset;  // in the body's frame (the world's for static shapes)
    float angle = 0.0f;
    Vec2 axis{1, 0};  // boxes (only the static world has them): their x axis in the world
    float radius = 0.0f;
    Vec2 half;
    // This step's placement.
    Vec2 arm;  // the offset turned with the body
    Vec2 center;
    int nextOnBody = -1;
    int touches = 0;  // live touches naming it
    uint32_t stamp = 0;
    int layer = 0;
    uint32_t collidesWith = ~0u;  // the layers it collides with, as a mask
    bool offGrid = false;         // made since the moving grid was built
};

// A moving circle placed for this step, with what a pair of them needs.
struct Placed {
    Vec2 center, arm;
    float radius = 0.0f;
    int shape = -1, body = -1;
    int solver = -1;  // its body's place in the solve
    float inverseMass = 0.0f;
    uint32_t collidesWith = 0;
    int layer = 0;
    bool trigger = false, dynamic = false;
};

struct Pair {
    // Shapes, a < b; kept b first so that on a little-endian machine the pair read as one word is
    // its key (the sorts and the walk over the touches compare whole words).
    int b, a;
    Pair() = default;
    constexpr Pair(int lower, int higher) : b(higher), a(lower) {}
    uint64_t Key() const {
        if constexpr (std::endian::native == std::endian::little) return std::bit_cast<uint64_t>(*this);
        return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
    }
    bool operator<(const Pair& o) const { return Key() < o.Key(); }
    bool operator==(const Pair& o) const {
        return std::bit_cast<uint64_t>(*this) == std::bit_cast<uint64_t>(o);
    }
};

// How many of the `n` pairs from a and from b on are the same, pair by pair, before the first that
// differs: four at a time while four are left (a touch that carries on is most often followed by
// more that do).
size_t SameRun(const Pair* a, const Pair* b, size_t n) {
    size_t k = 0;
#if defined(__SSE2__)
    for (; k + 4 <= n; k += 4) {
        const auto* x = reinterpret_cast<const __m128i*>(a + k);
        const auto* y = reinterpret_cast<const __m128i*>(b + k);
        const __m128i same = _mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(x), _mm_loadu_si128(y)),
                                           _mm_cmpeq_epi32(_mm_loadu_si128(x + 1), _mm_loadu_si128(y + 1)));
        if (_mm_movemask_epi8(same) != 0xffff) break;
    }
#endif
    while (k < n && a[k] == b[k]) ++k;
    return k;
}

uintptr_t TouchOf(Pair p) { return (static_cast<uintptr_t>(p.a) << 32) | static_cast<uintptr_t>(p.b); }
Pair PairOf(uintptr_t touch) {
    return {static_cast<int>(touch >> 32), static_cast<int>(touch & 0xffffffffu)};
}

// Calls visit(x, z) for every cell of 1 / `inverseCell` metres that the box from lo to hi covers.
template <typename F>
void ForEachCell(Vec2 lo, Vec2 hi, float inverseCell, F&& visit) {
    const int x0 = CellOf(lo.x, inverseCell), x1 = CellOf(hi.x, inverseCell);
    const int z0 = CellOf(lo.y, inverseCell), z1 = CellOf(hi.y, inverseCell);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) visit(x, z);
}

class CrowdBackend final : public Backend, private crowd::WallMeter {
public:
    explicit CrowdBackend(ContactSink& sink) : sink_(sink) {}

    int CreateBody(const BodyDef& d) override {
        const int h = Allocate(bodies_, freeBodies_);
        fastBodies_.reserve(bodies_.capacity());
        if (solverOf_.size() < bodies_.size()) solverOf_.resize(bodies_.capacity(), -1);
        Body& b = bodies_[h];
        b = Body{};
        b.live = true;
        b.kinematic = d.kinematic;
        b.position = b.start = d.position;
        b.angle = d.angle;
        b.linearDamping = d.linearDamping;
        b.angularDamping = d.angularDamping;
        Keep(b);
        b.inverseMass = d.kinematic ? 0.0f : 1.0f / b.mass;
        if (!d.kinematic) {
            b.velocity = d.velocity;
            b.angularVelocity = d.angularVelocity;
        }
        if (!d.fixedRotation) WarnTurning();
        return h;
    }
    void DestroyBody(int h) override {
        bodies_[h].live = false;
        freeBodies_.push_back(h);
    }
    void SetKinematic(int h, bool kinematic) override {
        Body& b = bodies_[h];
        b.kinematic = kinematic;
        if (kinematic) {
            b.velocity = {};
            b.angularVelocity = 0.0f;
        }
        b.inverseMass = kinematic ? 0.0f : 1.0f / b.mass;
    }
    void SetDamping(int h, float linear, float angular) override {
        bodies_[h].linearDamping = linear;
        bodies_[h].angularDamping = angular;
        Keep(bodies_[h]);
    }
    void SetFixedRotation(int, bool fixed) override {
        if (!fixed) WarnTurning();  // contacts never turn a body here
    }
    void SetContinuous(int, bool) override {}  // every fast body is swept against the static world
    void SetMass(int h, float mass) override {
        Body& b = bodies_[h];
        b.mass = mass;
        b.inverseMass = b.kinematic ? 0.0f : 1.0f / mass;
    }
    Vec2 Position(int h) const override { return bodies_[h].position; }
    float Angle(int h) const override { return bodies_[h].angle; }
    void SetPose(int h, Vec2 p, float angle) override {
        Body& b = bodies_[h];
        b.position = p;
        b.angle = angle;
        if (!b.offGrid) {
            b.offGrid = true;
            offGridBodies_.push_back(h);
        }
    }
    Vec2 Velocity(int h) const override { return reporting_ ? bodies_[h].impact : bodies_[h].velocity; }
    void SetVelocity(int h, Vec2 v) override { bodies_[h].velocity = v; }
    float AngularVelocity(int h) const override { return bodies_[h].angularVelocity; }
    void SetAngularVelocity(int h, float w) override { bodies_[h].angularVelocity = w; }
    bool IsAwake(int) const override {
        return true;
    }  // nothing sleeps; unmoved bodies are skipped by the world
    bool AwakePose(int h, Vec2& position, float& angle) const override {
        position = bodies_[h].position;
        angle = bodies_[h].angle;
        return true;
    }

    int CreateShape(int body, const ShapeDef& d) override {
        const int h = Allocate(shapes_, freeShapes_);
        RoomFor(shapes_.size());
        Shape& s = shapes_[h];
        s = Shape{};
        s.live = true;
        s.body = body;
        s.slot = d.slot;
        s.trigger = d.trigger;
        s.offset = d.offset;
        s.angle = d.angle;
        s.box = d.box;
        s.radius = d.radius;
        s.half = d.halfExtents;
        sink_.LayerOf(d.slot, s.layer, s.collidesWith);
        if (d.box && body != kStaticBody) {
            // Moving boxes are not simulated here (CrowdLimits.h): the circle around it stands in.
            Log::Error("physics (crowd): {0}; its bounding circle is used", crowd::kLimitMovingBox);
            s.box = false;
            s.radius = d.halfExtents.Length();
        }
        s.axis = crowd::AxisOf(d.angle);
        if (body != kStaticBody) smallestRadius_ = std::min(smallestRadius_, s.radius);
        if (body == kStaticBody) {
            staticDirty_ = true;
        } else {
            s.nextOnBody = bodies_[body].firstShape;
            bodies_[body].firstShape = h;
            s.offGrid = true;
            offGridShapes_.push_back(h);
        }
        Place(s);
        return h;
    }
    void DestroyShape(int h) override {
        Shape& s = shapes_[h];
        if (s.touches > 0) {
            if (!touchesIndexed_) IndexTouches();
            // Its touches end now, in the order of the list; they are struck out of it.
            for (uint32_t k = touchesOf_[h]; k < touchesOf_[h + 1]; ++k) {
                Pair& p = touches_[touchIndex_[k]];
                if (p.a < 0) continue;
                sink_.EndTouch(shapes_[p.a].slot, shapes_[p.b].slot, TouchOf(p));
                --shapes_[p.a].touches;
                --shapes_[p.b].touches;
                p = {-1, -1};
            }
        }
        // A shape of the static world stays in the static grid until it is next built (when a
        // shape joins it): every look-up there skips dead shapes and those of bodies, so that
        // stealing an object does not build the town's grid again.
        if (s.body != kStaticBody) {
            int* link = &bodies_[s.body].firstShape;
            while (*link != h) link = &shapes_[*link].nextOnBody;
            *link = s.nextOnBody;
        }
        s.live = false;
        freeShapes_.push_back(h);
    }
    void Refilter(int h) override {  // the pairs are found again on every step
        Shape& s = shapes_[h];
        sink_.LayerOf(s.slot, s.layer, s.collidesWith);
    }
    void FindNewPairs() override {}

    void Step(float dt, int velocityIterations, int positionIterations) override {
        if (staticDirty_) BuildStaticGrid();
        Integrate(dt);
        SweepAgainstStaticWorld();
        PlaceMovingShapes();
        FindOverlaps();
        const crowd::SolveContacts contacts{bodyContacts_, bodyKeys_,     armedContacts_,
                                            armedKeys_,    wallContacts_, wallKeys_};
        velocities_.Solve(solver_, contacts, *this, dt, std::clamp(velocityIterations, 1, kMostSweeps));
        crowd::SolvePositions(solver_, contacts, *this, std::clamp(positionIterations, 1, 8));
        EndSolve();
        SortTouches();
        // A touch begins with the velocities of the impact, before the solve took them away.
        reporting_ = true;
        ReportTouches();
        reporting_ = false;
    }

    void GetManifold(uintptr_t touch, int slotA, Manifold& out) const override {
        const Pair p = PairOf(touch);
        Contact c;
        Measure(p.a, p.b, c);
        Vec2 normal = c.normal;  // from p.a towards p.b
        if (shapes_[p.a].slot != slotA) normal = -normal;
        out.normal = normal;
        out.pointCount = 1;
        out.points[0] = c.point;
        out.separations[0] = -c.depth;
    }

    void QueryBox(Vec2 lo, Vec2 hi, const ShapeVisitor& visit) override {
        if (staticDirty_) BuildStaticGrid();
        queryShapes_.clear();
        if (queriesScanEveryShape || !GatherFromGrids(lo, hi)) {
            // A box wider than the grids are worth: every shape is looked at.
            for (int h = 0; h < static_cast<int>(shapes_.size()); ++h)
                if (shapes_[h].live) queryShapes_.push_back(h);
        }
        // In handle order, whichever way they were found: the same world gives the same order.
        std::sort(queryShapes_.begin(), queryShapes_.end());
        for (int h : queryShapes_) {
            Shape& s = shapes_[h];
            Place(s);
            Vec2 slo, shi;
            Bounds(s, slo, shi);
            if (shi.x < lo.x || slo.x > hi.x || shi.y < lo.y || slo.y > hi.y) continue;
            if (!visit(h, s.slot)) return;
        }
    }
    bool TestPoint(int h, Vec2 p) const override {
        const Shape& s = shapes_[h];
        return s.box ? crowd::Contains(BoxOf(s), p) : crowd::Contains(CircleOf(s), p);
    }
    bool RayCast(int h, Vec2 p1, Vec2 p2, float& fraction, Vec2& normal) const override {
        const Shape& s = shapes_[h];
        return s.box ? crowd::RayCast(BoxOf(s), p1, p2, fraction, normal)
                     : crowd::RayCast(CircleOf(s), p1, p2, fraction, normal);
    }
    bool OverlapsCircle(int h, Vec2 center, float radius) const override {
        const Shape& s = shapes_[h];
        Contact c;
        const Circle probe{center, radius};
        return s.box ? crowd::Collide(BoxOf(s), probe, c) : crowd::Collide(CircleOf(s), probe, c);
    }
    bool OverlapsBox(int h, Vec2 center, float angle, Vec2 half) const override {
        const Shape& s = shapes_[h];
        const Box probe{center, crowd::AxisOf(angle), half};
        Contact c;
        return s.box ? crowd::Overlap(BoxOf(s), probe) : crowd::Collide(probe, CircleOf(s), c);
    }
    bool CastBox(int h, Vec2 center, float angle, Vec2 half, Vec2 translation, float& lambda, Vec2& normal,
                 Vec2& point) const override {
        const Shape& s = shapes_[h];
        const Box probe{center, crowd::AxisOf(angle), half};
        return s.box ? crowd::CastBox(BoxOf(s), probe, translation, lambda, normal, point)
                     : crowd::CastBox(CircleOf(s), probe, translation, lambda, normal, point);
    }

private:
    template <typename T>
    static int Allocate(std::vector<T>& items, std::vector<int>& free) {
        if (free.empty()) {
            items.emplace_back();
            free.reserve(items.capacity());  // a burst of removals never allocates
            return static_cast<int>(items.size()) - 1;
        }
        // The lowest free handle first, so that the order of a rebuilt world does not depend on
        // the order things were freed in.
        auto lowest = std::min_element(free.begin(), free.end());
        const int h = *lowest;
        *lowest = free.back();
        free.pop_back();
        return h;
    }

    // Room in every array a step or a query fills for `shapes` shapes, grown by doubling when a
    // shape is made, so that no step allocates: a circle touches a handful of others, so four
    // touches (and near pairs) a shape.
    void RoomFor(size_t shapes) {
        if (shapes <= roomFor_) return;
        roomFor_ = std::max(shapes, 2 * roomFor_);
        const size_t n = roomFor_, pairs = 4 * n;
        large_.reserve(n);
        dots_.reserve(n);
        largeShapes_.reserve(n);
        solver_.reserve(n);
        for (crowd::Buffer<Pair>* v : {&current_, &touches_, &sorted_}) v->reserve(pairs);
        for (std::vector<uint32_t>* v : {&sortStarts_, &touchesOf_}) v->reserve(n + 1);
        touchIndex_.reserve(2 * pairs);
        bodyContacts_.reserve(pairs);
        armedContacts_.reserve(n);
        wallContacts_.reserve(2 * n);
        for (std::vector<int>* v : {&offGridBodies_, &offGridShapes_, &queryShapes_, &sweptShapes_})
            v->reserve(n);
        velocities_.Reserve(n, pairs + 3 * n);
        bodyKeys_.reserve(pairs);
        armedKeys_.reserve(n);
        wallKeys_.reserve(2 * n);
        movingGrid_.Reserve(n);
    }

    void WarnTurning() {
        if (warnedTurning_) return;
        warnedTurning_ = true;
        Log::Error("physics (crowd): {0}", crowd::kLimitTurningFromContacts);
    }
    uint32_t NextStamp() {
        if (++stamp_ == 0) {
            for (Shape& s : shapes_) s.stamp = 0;
            stamp_ = 1;
        }
        return stamp_;
    }

    bool Moving(const Shape& s) const { return s.body != kStaticBody; }
    bool Dynamic(const Shape& s) const { return s.body != kStaticBody && !bodies_[s.body].kinematic; }

    // Where a shape is now, from its body's pose (queries may come between steps).
    void Place(Shape& s) const {
        if (s.body == kStaticBody) {
            s.arm = {};
            s.center = s.offset;
            return;
        }
        const Body& b = bodies_[s.body];
        if (s.offset.x == 0.0f && s.offset.y == 0.0f) {
            s.arm = {};  // most circles sit on their body's centre: no turn to compute
        } else {
            const Vec2 x = crowd::AxisOf(b.angle);
            s.arm = x * s.offset.x + crowd::Perp(x) * s.offset.y;
        }
        s.center = b.position + s.arm;
    }
    Circle CircleOf(const Shape& s) const { return {CenterOf(s), s.radius}; }
    // Boxes belong to the static world (a moving one is its bounding circle, CrowdLimits.h).
    Box BoxOf(const Shape& s) const { return {s.offset, s.axis, s.half}; }
    Vec2 CenterOf(const Shape& s) const {
        return s.body == kStaticBody ? s.offset : bodies_[s.body].position + s.arm;
    }
    void Bounds(const Shape& s, Vec2& lo, Vec2& hi) const {
        Vec2 reach{s.radius, s.radius};
        if (s.box) {
            const Box b = BoxOf(s);
            const Vec2 z = crowd::Perp(b.axis);
            reach = {b.half.x * std::fabs(b.axis.x) + b.half.y * std::fabs(z.x),
                     b.half.x * std::fabs(b.axis.y) + b.half.y * std::fabs(z.y)};
        }
        const Vec2 c = CenterOf(s);
        lo = c - reach;
        hi = c + reach;
    }

    void BuildStaticGrid() {
        staticDirty_ = false;
        staticGrid_.Begin();
        for (int h = 0; h < static_cast<int>(shapes_.size()); ++h) {
            Shape& s = shapes_[h];
            if (!s.live || Moving(s)) continue;
            Place(s);
            Vec2 lo, hi;
            Bounds(s, lo, hi);
            const Vec2 reach{kWallReach, kWallReach};
            ForEachCell(lo - reach, hi + reach, 1.0f / kStaticCell,
                        [&](int x, int z) { staticGrid_.Add(h, x, z); });
        }
        staticGrid_.End();
    }

    // The same damping as Box2D's, so that a drag means the same on both backends.
    void Keep(Body& b) const {
        b.linearKept = 1.0f / (1.0f + keptDt_ * b.linearDamping);
        b.angularKept = 1.0f / (1.0f + keptDt_ * b.angularDamping);
    }

    void Integrate(float dt) {
        if (dt != keptDt_) {
            keptDt_ = dt;
            for (Body& b : bodies_) Keep(b);
        }
        fastBodies_.clear();
        const float slowest = smallestRadius_ * smallestRadius_;
        // Read once: the compiler cannot tell that the stores below leave the array where it is.
        Body* const bodies = bodies_.data();
        const int count = static_cast<int>(bodies_.size());
        for (int h = 0; h < count; ++h) {
            Body& b = bodies[h];
            if (!b.live) continue;
            b.start = b.position;
            if (!b.kinematic) {
                b.velocity = b.velocity * b.linearKept;
                b.angularVelocity *= b.angularKept;
            }
            b.position += b.velocity * dt;
            b.angle += b.angularVelocity * dt;
            b.impact = b.velocity;  // what touches that begin this step report
            // A body that moved no farther than the smallest circle is across sweeps none of its own.
            if (!b.kinematic && (b.position - b.start).SqrLength() > slowest) fastBodies_.push_back(h);
        }
    }

    // A dynamic circle that moved farther than its radius is swept along its path against the
    // static world's solids: it stops at the first it would reach, losing the speed into it.
    void SweepAgainstStaticWorld() {
        // Only the shapes of the few bodies that moved far, in the order of their handles.
        sweptShapes_.clear();
        for (int body : fastBodies_)
            for (int h = bodies_[body].firstShape; h >= 0; h = shapes_[h].nextOnBody)
                sweptShapes_.push_back(h);
        std::sort(sweptShapes_.begin(), sweptShapes_.end());
        for (int h : sweptShapes_) {
            Shape& s = shapes_[h];
            if (s.trigger) continue;
            Body& b = bodies_[s.body];
            const Vec2 move = b.position - b.start;
            if (move.SqrLength() <= s.radius * s.radius) continue;
            Place(s);
            const Vec2 from = b.start + s.arm, to = b.position + s.arm;
            float best = 2.0f;
            Vec2 bestNormal;
            const uint32_t stamp = NextStamp();
            const Vec2 lo{std::min(from.x, to.x) - s.radius, std::min(from.y, to.y) - s.radius};
            const Vec2 hi{std::max(from.x, to.x) + s.radius, std::max(from.y, to.y) + s.radius};
            ForEachCell(lo, hi, 1.0f / kStaticCell, [&](int x, int z) {
                for (int o : staticGrid_.ItemsAt(x, z)) {
                    Shape& w = shapes_[o];
                    if (w.stamp == stamp || w.trigger || !w.live || Moving(w)) continue;
                    w.stamp = stamp;
                    if (!((s.collidesWith >> w.layer) & 1u)) continue;
                    float t;
                    Vec2 n;
                    bool hit;
                    if (w.box) {
                        const Box box = BoxOf(w);
                        Contact c;
                        crowd::Measure(box, Circle{from, s.radius}, c);
                        if (c.depth > 0.0f) continue;  // already touching: the solver has it
                        hit = crowd::RayCastRounded(box, s.radius, from, to, t, n);
                    } else {
                        const Circle grown{w.offset, w.radius + s.radius};
                        if (crowd::Contains(grown, from)) continue;
                        hit = crowd::RayCast(grown, from, to, t, n);
                    }
                    if (hit && t < best) {
                        best = t;
                        bestNormal = n;
                    }
                }
            });
            if (best > 1.0f) continue;
            // Just into the wall, so that this step's solve pushes it back and stops it there.
            b.position = b.start + move * best - bestNormal * (2.0f * kSlop);
        }
    }

    // Every moving circle placed for the step; the small ones go into the moving grid, whose cells
    // are as wide as the largest of them is across (and a margin): circles near enough to touch
    // are then never more than one cell apart.
    void PlaceMovingShapes() {
        // The grid is filled with the last step's cell edge; only when the largest small circle
        // changed it (seldom: a larger member joined, or the largest left) is it filled again.
        largestSmall_ = FillMovingGrid(1.0f / movingCell_);
        const float cell = std::max(2.0f * largestSmall_ + kMargin, 0.1f);
        if (cell != movingCell_) {
            movingCell_ = cell;
            FillMovingGrid(1.0f / cell);
        }
        movingGrid_.End();
        for (int h : offGridBodies_) bodies_[h].offGrid = false;
        offGridBodies_.clear();
        offGridShapes_.clear();
        solveShift_ = 0.0f;
        // The grid holds the small circles' records in its order; their circles side by side and
        // the solve's bodies follow that order (the large circles last), so that a cell's pairs read
        // neighbouring memory.
        solver_.clear();
        small_ = movingGrid_.items();
        dots_.resize(small_.size());
        for (size_t k = 0; k < small_.size(); ++k) {
            Placed& p = small_[k];
            p.solver = SolverOf(p);
            dots_.Set(k, p.center, p.radius);
        }
        large_.clear();
        for (int h : largeShapes_) {
            Placed p;
            Record(h, shapes_[h], p);
            p.solver = SolverOf(p);
            large_.push_back(p);
        }
    }

    // Places every moving shape, the small ones' records into the moving grid by the cell of their
    // centre (in the order of their handles: the record is written while the shape and its body are
    // at hand, rather than read back from them in the grid's order) and the large ones into
    // largeShapes_; the largest small radius.
    float FillMovingGrid(float inverseCell) {
        largeShapes_.clear();
        movingGrid_.Begin();
        float largest = 0.0f;
        // Read once: the compiler cannot tell that the stores below leave the array where it is.
        Shape* const shapes = shapes_.data();
        const int count = static_cast<int>(shapes_.size());
        for (int h = 0; h < count; ++h) {
            Shape& s = shapes[h];
            if (!s.live || !Moving(s)) continue;
            Place(s);
            s.offGrid = false;
            if (s.radius > kSmallRadius) {
                largeShapes_.push_back(h);
                continue;
            }
            largest = std::max(largest, s.radius);
            Record(h, s, movingGrid_.Add(CellOf(s.center.x, inverseCell), CellOf(s.center.y, inverseCell)));
        }
        return largest;
    }

    // The record of moving shape h (s), written in place (its place in the solve aside).
    __attribute__((always_inline)) void Record(int h, const Shape& s, Placed& p) const {
        const Body& b = bodies_[s.body];
        p.center = s.center;
        p.arm = s.arm;
        p.radius = s.radius;
        p.shape = h;
        p.body = s.body;
        p.inverseMass = b.inverseMass;
        p.collidesWith = s.collidesWith;
        p.layer = s.layer;
        p.trigger = s.trigger;
        p.dynamic = !b.kinematic;
    }

    // Every overlapping pair that may touch, once; solid pairs between two bodies, or a body and
    // the static world, also go to the solver.
    void FindOverlaps() {
        current_.clear();
        bodyContacts_.clear();
        armedContacts_.clear();
        wallContacts_.clear();
        bodyKeys_.clear();
        armedKeys_.clear();
        wallKeys_.clear();
        // Each cell against itself and the four cells ahead of it: every pair of neighbouring
        // cells is met once.
        static constexpr int kAhead[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        const bool rows = movingGrid_.dense();
        for (const auto& cell : movingGrid_.cells()) {
            for (uint32_t i = cell.begin; i + 1 < cell.end; ++i) TryDotsAfter(i, cell.end);
            if (rows) {
                // The same four cells in the same order: the one to the right, then three side by
                // side in the next row, each a run of neighbouring items.
                TryDotsAgainst(movingGrid_.RowRun(cell.x + 1, cell.x + 1, cell.z), cell.begin, cell.end);
                TryDotsAgainst(movingGrid_.RowRun(cell.x - 1, cell.x + 1, cell.z + 1), cell.begin, cell.end);
                continue;
            }
            for (const auto& d : kAhead)
                TryDotsAgainst(movingGrid_.RunAt(cell.x + d[0], cell.z + d[1]), cell.begin, cell.end);
        }
        // A large circle looks at every small one whose cell its reach covers, and at the large
        // ones after it.
        const float inverse = 1.0f / movingCell_;
        for (const Placed& s : large_) {
            const float bound = s.radius + largestSmall_ + kMargin;
            const Vec2 reach{bound, bound};
            ForEachCell(s.center - reach, s.center + reach, inverse, [&](int x, int z) {
                const auto run = movingGrid_.RunAt(x, z);
                for (uint32_t t = run.begin; t < run.end; ++t) {
                    const float near = s.radius + dots_.Radius(t) + kMargin;
                    if ((dots_.Center(t) - s.center).SqrLength() < near * near) TryMovingPair(s, small_[t]);
                }
            });
            for (const Placed& t : large_) {
                const float near = s.radius + t.radius + kMargin;
                if (t.shape > s.shape && (t.center - s.center).SqrLength() < near * near) TryMovingPair(s, t);
            }
        }
        // And the static world: a small circle finds every wall within its reach in the cell of
        // its centre (the cells of four found at once); a large one looks round itself.
        const size_t small = dots_.size();
        for (size_t first = 0; first < small && !staticGrid_.items().empty(); first += 4) {
            int x[4], z[4];
            dots_.CellsOf(first, 1.0f / kStaticCell, x, z);
            for (size_t k = 0; k < 4 && first + k < small; ++k)
                for (int o : staticGrid_.ItemsAt(x[k], z[k])) TryWorldPair(small_[first + k], o);
        }
        for (const Placed& s : large_) {
            const uint32_t stamp = NextStamp();
            const float wall = 2.0f * s.radius + kMargin;
            const Vec2 wallReach{wall, wall};
            ForEachCell(s.center - wallReach, s.center + wallReach, 1.0f / kStaticCell, [&](int x, int z) {
                for (int o : staticGrid_.ItemsAt(x, z)) {
                    Shape& w = shapes_[o];
                    if (w.stamp == stamp) continue;
                    w.stamp = stamp;
                    TryWorldPair(s, o);
                }
            });
        }
    }

    // The small circle s against those after it in its cell up to `end`, in turn.
    __attribute__((always_inline)) void TryDotsAfter(uint32_t s, uint32_t end) {
        for (uint32_t first = s + 1; first < end; first += 4)
            for (uint32_t near = dots_.NearOf(dots_.FourFrom(first, end - first), s, kMargin); near != 0;
                 near &= near - 1)
                TryMovingPair(small_[s], small_[first + static_cast<uint32_t>(std::countr_zero(near))]);
    }
    // Each small circle t of `run` in turn against the cell's [begin, end), in turn: four of the
    // cell's at once (most cells hold no more).
    __attribute__((always_inline)) void TryDotsAgainst(CellGrid<Placed>::Run run, uint32_t begin,
                                                       uint32_t end) {
        if (run.begin == run.end) return;
        if (end - begin <= 4) {
            const crowd::FourDots own = dots_.FourFrom(begin, end - begin);
            for (uint32_t t = run.begin; t < run.end; ++t)
                for (uint32_t near = dots_.NearOf(own, t, kMargin); near != 0; near &= near - 1)
                    TryMovingPair(small_[begin + static_cast<uint32_t>(std::countr_zero(near))], small_[t]);
            return;
        }
        for (uint32_t t = run.begin; t < run.end; ++t)
            for (uint32_t first = begin; first < end; first += 4)
                for (uint32_t near = dots_.NearOf(dots_.FourFrom(first, end - first), t, kMargin); near != 0;
                     near &= near - 1)
                    TryMovingPair(small_[first + static_cast<uint32_t>(std::countr_zero(near))], small_[t]);
    }

    // The shapes that may meet the box from lo to hi, once each, into queryShapes_: from the static
    // grid, from the moving grid (as the last step left it, widened by how far its solve moved a
    // body), the large circles, and what was placed or made since. False, with nothing gathered,
    // when the box covers more cells than there are shapes: a scan is cheaper then.
    bool GatherFromGrids(Vec2 lo, Vec2 hi) {
        const float spread = largestSmall_ + solveShift_;
        const Vec2 movingLo = lo - Vec2{spread, spread}, movingHi = hi + Vec2{spread, spread};
        auto cellsOf = [](Vec2 a, Vec2 b, float inverse) {
            return (static_cast<double>(CellOf(b.x, inverse)) - CellOf(a.x, inverse) + 1) *
                   (static_cast<double>(CellOf(b.y, inverse)) - CellOf(a.y, inverse) + 1);
        };
        if (cellsOf(lo, hi, 1.0f / kStaticCell) + cellsOf(movingLo, movingHi, 1.0f / movingCell_) >
            static_cast<double>(shapes_.size()))
            return false;
        const uint32_t stamp = NextStamp();
        auto consider = [&](int h) {
            Shape& s = shapes_[h];
            if (s.stamp == stamp || !s.live) return;
            s.stamp = stamp;
            queryShapes_.push_back(h);
        };
        ForEachCell(lo, hi, 1.0f / kStaticCell, [&](int x, int z) {
            for (int h : staticGrid_.ItemsAt(x, z)) consider(h);
        });
        ForEachCell(movingLo, movingHi, 1.0f / movingCell_, [&](int x, int z) {
            for (const Placed& p : movingGrid_.ItemsAt(x, z)) consider(p.shape);
        });
        for (const Placed& p : large_) consider(p.shape);
        for (int h : offGridShapes_) consider(h);
        for (int b : offGridBodies_)
            for (int h = bodies_[b].firstShape; h >= 0; h = shapes_[h].nextOnBody) consider(h);
        return true;
    }

    // The place of a circle's body in the step's solve, given one when it is first met.
    __attribute__((always_inline)) int SolverOf(const Placed& p) {
        int& k = solverOf_[static_cast<size_t>(p.body)];
        if (k < 0) {
            k = static_cast<int>(solver_.size());
            const Body& b = bodies_[p.body];
            solver_.push_back({b.position, b.velocity, p.inverseMass, p.body, b.position - b.start});
        }
        return k;
    }

    // Two moving circles near enough to touch once solved. The layer matrix and the kinematic rule
    // are those of ContactSink::ShouldCollide (kinematic bodies never touch each other).
    __attribute__((always_inline)) void TryMovingPair(const Placed& s, const Placed& t) {
        if (s.body == t.body || !(s.dynamic || t.dynamic) || !((s.collidesWith >> t.layer) & 1u)) return;
        const float touching = s.radius + t.radius;
        if ((t.center - s.center).SqrLength() < touching * touching)
            current_.push_back(s.shape < t.shape ? Pair{s.shape, t.shape} : Pair{t.shape, s.shape});
        if (s.trigger || t.trigger) return;
        const float sum = s.inverseMass + t.inverseMass;
        if (sum <= 0.0f) return;
        const BodyContact k{s.solver, t.solver, std::max(touching - kSlop, 0.0f), s.inverseMass / sum};
        const uint64_t key = Pair{std::min(s.shape, t.shape), std::max(s.shape, t.shape)}.Key();
        if (s.arm == Vec2{} && t.arm == Vec2{}) {
            bodyContacts_.push_back(k);
            bodyKeys_.push_back(key);
        } else {
            armedContacts_.push_back({k, s.arm, t.arm});
            armedKeys_.push_back(key);
        }
    }

    // A moving circle and a shape of the static world.
    void TryWorldPair(const Placed& s, int o) {
        const Shape& t = shapes_[o];
        if (!t.live || Moving(t)) return;  // gone, and its handle perhaps taken by a moving shape
        const bool wall = !t.trigger && !s.trigger;
        const float margin = wall ? s.radius + kMargin : kMargin;
        if (!t.box) {
            const float reach = s.radius + t.radius + margin;
            if ((t.center - s.center).SqrLength() >= reach * reach) return;
        } else if (crowd::FartherThan(BoxOf(t), s.center, s.radius + margin)) {
            return;  // the walls of the cell that are not near it
        }
        Contact c;
        Measure(s.shape, o, c);
        if (c.depth <= -margin) return;
        // A kinematic body meets only the static world's triggers.
        if ((!s.dynamic && !t.trigger) || !((s.collidesWith >> t.layer) & 1u)) return;
        if (c.depth > 0.0f) current_.push_back(s.shape < o ? Pair{s.shape, o} : Pair{o, s.shape});
        if (wall && s.dynamic) {
            wallContacts_.push_back({s.solver, o, s.arm, bodies_[s.body].start + s.arm, s.radius});
            wallKeys_.push_back(Pair{std::min(s.shape, o), std::max(s.shape, o)}.Key());
        }
    }

    // The step's touches in the order of (lower handle, higher handle): a counting sort on the
    // lower handle (each handle's count, the running sum before it as its first place, then each
    // touch in turn at its handle's next place), each touch put in order among its handle's few
    // as it comes, by moving it back past those whose other handle is higher. The place before a
    // handle's first holds the last touch of a lower handle, or a pair lower than any touch put
    // there beforehand, so that the moving back stops there without a count.
    void SortTouches() {
        sortStarts_.assign(shapes_.size(), 0);
        for (const Pair& p : current_) ++sortStarts_[p.a];
        sorted_.resize(current_.size());
        Pair* const out = sorted_.data();
        constexpr Pair kLowest{0, 0};
        uint32_t sum = 0;
        for (uint32_t& start : sortStarts_) {
            const uint32_t count = start;
            if (sum > 0) out[sum - 1] = kLowest;
            start = sum;
            sum += count;
        }
        for (const Pair& p : current_) {
            Pair* at = out + sortStarts_[p.a]++;
            for (; at != out && p < at[-1]; --at) *at = at[-1];
            *at = p;
        }
        current_.swap(sorted_);
    }

    // The contact of two shapes, the normal from `a` towards `b` (a box is measured first and
    // its normal turned round when it is `b`).
    void Measure(int a, int b, Contact& c) const {
        const Shape& sa = shapes_[a];
        const Shape& sb = shapes_[b];
        if (!sa.box && !sb.box) {
            crowd::Measure(CircleOf(sa), CircleOf(sb), c);
            return;
        }
        if (sa.box && !sb.box) {
            crowd::Measure(BoxOf(sa), CircleOf(sb), c);
            return;
        }
        if (!sa.box && sb.box) {
            crowd::Measure(BoxOf(sb), CircleOf(sa), c);
            c.normal = -c.normal;
            return;
        }
        // Two boxes meet only in the static world, which never touches itself.
        c = Contact{};
        c.depth = crowd::Overlap(BoxOf(sa), BoxOf(sb)) ? 1e-3f : -1.0f;
    }

    // How deep a circle is in its wall, the normal from the circle towards the wall.
    void MeasureWall(const WallContact& k, const SolverBody& a, Contact& c) const override {
        const Shape& w = shapes_[k.wall];
        const Circle circle{a.position + k.arm, k.radius};
        if (w.box) {
            crowd::MeasureFrom(BoxOf(w), circle, k.cameFrom, c);
            c.normal = -c.normal;
        } else {
            crowd::Measure(circle, CircleOf(w), c);
        }
    }

    // The solved bodies go back to their records; how far the solve moved any of them widens the
    // queries' look into the moving grid until the next step.
    void EndSolve() {
        for (const SolverBody& k : solver_) {
            Body& b = bodies_[k.body];
            solveShift_ = std::max(solveShift_, (k.position - b.position).SqrLength());
            b.position = k.position;
            b.velocity = k.velocity;
            solverOf_[static_cast<size_t>(k.body)] = -1;
        }
        solveShift_ = std::sqrt(solveShift_);
    }

    void ReportTouches() {
        // Both lists are sorted: one walk tells what ended and what began, in handle order. Most
        // touches go on from one step to the next, in long runs that are only compared; the
        // step's list is then the list of touches.
        const Pair* last = touches_.data();
        const Pair* now = current_.data();
        const size_t lastCount = touches_.size(), nowCount = current_.size();
        size_t i = 0, j = 0;
        for (;;) {
            const size_t same = SameRun(last + i, now + j, std::min(lastCount - i, nowCount - j));
            i += same;
            j += same;
            if (i == lastCount && j == nowCount) break;
            if (i < lastCount && last[i].a < 0) {
                ++i;  // struck out by DestroyShape
            } else if (j == nowCount || (i < lastCount && last[i] < now[j])) {
                const Pair p = last[i++];
                sink_.EndTouch(shapes_[p.a].slot, shapes_[p.b].slot, TouchOf(p));
                --shapes_[p.a].touches;
                --shapes_[p.b].touches;
            } else {
                const Pair p = now[j++];
                sink_.BeginTouch(shapes_[p.a].slot, shapes_[p.b].slot,
                                 shapes_[p.a].trigger || shapes_[p.b].trigger, TouchOf(p));
                ++shapes_[p.a].touches;
                ++shapes_[p.b].touches;
            }
        }
        touches_.swap(current_);
        touchesIndexed_ = false;  // DestroyShape indexes them when it first needs to
    }

    // For each shape, where its touches sit in the list (a counting sort by shape as in
    // SortTouches, list order kept).
    void IndexTouches() {
        touchesIndexed_ = true;
        touchesOf_.assign(shapes_.size() + 1, 0);
        for (const Pair& p : touches_) {
            if (p.a < 0) continue;
            ++touchesOf_[p.a];
            ++touchesOf_[p.b];
        }
        uint32_t sum = 0;
        for (uint32_t& start : touchesOf_) start = sum += start;
        touchIndex_.resize(sum);
        for (uint32_t i = static_cast<uint32_t>(touches_.size()); i-- > 0;) {
            if (touches_[i].a < 0) continue;
            touchIndex_[--touchesOf_[touches_[i].a]] = i;
            touchIndex_[--touchesOf_[touches_[i].b]] = i;
        }
    }

    ContactSink& sink_;
    std::vector<Body> bodies_;
    std::vector<int> freeBodies_;
    std::vector<Shape> shapes_;
    std::vector<int> freeShapes_;
    crowd::CellGrid<int> staticGrid_;     // static shapes, each in every cell within kWallReach of it
    crowd::CellGrid<Placed> movingGrid_;  // the small moving circles' records, by the cell of their centre
    float movingCell_ = 1.0f;             // its cell edge, metres
    float largestSmall_ = 0.0f;           // the largest radius in it
    float solveShift_ = 0.0f;             // the farthest the last solve moved a body from its cell
    std::vector<int> offGridBodies_, offGridShapes_;  // moved or made since the moving grid was built
    bool staticDirty_ = true;
    std::span<Placed> small_;       // the moving grid's records, for the step
    crowd::Buffer<Placed> large_;   // the large circles' records
    crowd::Dots dots_;              // the small circles of small_, side by side
    std::vector<int> largeShapes_;  // FillMovingGrid: the large circles in the order of their handles
    std::vector<int> solverOf_;     // per body, its place in the step's solve while it has one
    crowd::Buffer<SolverBody> solver_;
    crowd::Buffer<Pair> current_, touches_, sorted_;
    std::vector<uint32_t> sortStarts_;              // SortTouches
    std::vector<uint32_t> touchesOf_, touchIndex_;  // IndexTouches
    bool touchesIndexed_ = false;
    crowd::Buffer<BodyContact> bodyContacts_;
    std::vector<ArmedContact> armedContacts_;
    std::vector<WallContact> wallContacts_;
    std::vector<uint64_t> bodyKeys_, armedKeys_, wallKeys_;  // the contacts' pairs of shapes
    crowd::VelocitySolve velocities_;
    std::vector<int> queryShapes_;     // QueryBox's candidates
    float smallestRadius_ = INFINITY;  // of every moving circle made so far
    std::vector<int> fastBodies_;      // Integrate: the dynamic bodies that moved farther than it
    std::vector<int> sweptShapes_;     // SweepAgainstStaticWorld
    size_t roomFor_ = 0;               // the shapes the arrays have room for
    uint32_t stamp_ = 0;
    float keptDt_ = 0.0f;  // the dt the bodies' kept shares of their velocities are for
    bool warnedTurning_ = false;
    bool reporting_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeCrowdBackend(ContactSink& sink) { return std::make_unique<CrowdBackend>(sink); }

}  // namespace mobtown::physics
