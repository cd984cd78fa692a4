// The crowd backend: a solver written for this game's crowds, circles pushing circles on the plane.
//
// A step: drag and velocities move the bodies; a body that would pass through a wall of the
// static world within the step stops at it; a hash grid of 2 m cells finds the shapes that
// overlap (these are the step's touches, as Box2D finds them before it solves); the overlaps of
// solid shapes are pushed apart over a few passes (position-based: between bodies each pass's
// pushes are averaged per body and shared by inverse mass; the static world goes last, so that
// it always wins), and the approaching part of each contact's velocity is taken away. Touches
// are compared with the last step's sorted list to tell the world which began and ended. Everything runs in
// the order of the shape handles, so the same inputs give the same reports in the same order; the arrays keep
// their capacity, so a warmed-up world allocates nothing.
//
// Speed: the pair search reads one array of the moving circles in cell order (centre, radius, body,
// layers), rejects by squared distance before anything else and applies the layer matrix as a mask,
// so a member costs a few hundred instructions a step; the touches are put in order by a counting
// sort on the lower handle.
//
// What it leaves out is listed in CrowdLimits.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CrowdGeometry.h"
#include "engine/physics/CrowdLimits.h"
#include "engine/physics/PhysicsBackend.h"

namespace mobtown::physics {
namespace {

using crowd::Box;
using crowd::Circle;
using crowd::Contact;

constexpr float kCell = 2.0f;                 // grid cell edge, metres
constexpr float kSmallRadius = 0.5f * kCell;  // larger moving circles are tested on their own
constexpr float kSlop = 0.005f;  // the overlap the solver leaves, so that a resting touch stays one
constexpr float kOverRelax =
    1.5f;  // averaged pushes undershoot; this much more settles a crowd in a few passes
constexpr float kMargin = 0.05f;  // pairs this close may touch once solved

struct Body {
    Vec2 position, velocity, start;
    Vec2 impact;  // the velocity before this step's solve
    Vec2 push;    // this pass's pushes from other bodies, summed
    int pushes = 0;
    float angle = 0.0f, angularVelocity = 0.0f;
    float linearDamping = 0.0f, angularDamping = 0.0f;
    float mass = 1.0f, inverseMass = 1.0f;
    bool kinematic = false;
    bool live = false;
};

struct Shape {
    int body = kStaticBody;
    int slot = -1;
    bool box = false, trigger = false, live = false;
    Vec2 offset;  // in the body's frame (the world's for static shapes)
    float angle = 0.0f;
    float radius = 0.0f;
    Vec2 half;
    // This step's placement.
    Vec2 arm;  // the offset turned with the body
    Vec2 center;
    int cellX = 0, cellZ = 0;
    int touches = 0;  // live touches naming it
    uint32_t stamp = 0;
    int layer = 0;
    uint32_t collidesWith = ~0u;  // the layers it collides with, as a mask
};

// A moving circle placed for this step, with what the pair search needs in one place.
struct Placed {
    Vec2 center, arm;
    float radius = 0.0f;
    int shape = -1, body = -1;
    int cellX = 0, cellZ = 0;
    uint32_t collidesWith = 0;
    int layer = 0;
    bool trigger = false, dynamic = false;
};

// A small circle in the moving grid: only what the first distance test reads, and its place in
// the step's list of placed circles.
struct Candidate {
    Vec2 center;
    int placed;
    int cellX, cellZ;
};

struct Pair {
    int a, b;  // shapes; a < b
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Pair& o) const = default;
};

uintptr_t TouchOf(Pair p) { return (static_cast<uintptr_t>(p.a) << 32) | static_cast<uintptr_t>(p.b); }
Pair PairOf(uintptr_t touch) {
    return {static_cast<int>(touch >> 32), static_cast<int>(touch & 0xffffffffu)};
}

// The cell of a coordinate (rounded down; a plain cast rounds towards zero). Coordinates stay
// within kMaxPlaneCoordinate, far inside an int.
int CellOf(float v) {
    const float c = v * (1.0f / kCell);
    const int i = static_cast<int>(c);
    return i - (c < static_cast<float>(i));
}

// Calls visit(x, z) for every cell that the box from lo to hi covers.
template <typename F>
void ForEachCell(Vec2 lo, Vec2 hi, F&& visit) {
    const int x0 = CellOf(lo.x), x1 = CellOf(hi.x), z0 = CellOf(lo.y), z1 = CellOf(hi.y);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) visit(x, z);
}

uint32_t HashCell(int x, int z) {
    return (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(z) * 19349663u);
}

// Items bucketed by the hash of their cell, filled by counting sort: each bucket is one run of
// `items`, in the order they were added. An item may sit in several cells (the static world's
// large boxes).
template <typename Item>
class HashGrid {
public:
    void Begin(size_t expected) {
        size_t n = 64;
        while (n < expected * 2) n <<= 1;
        mask_ = static_cast<uint32_t>(n - 1);
        starts_.assign(n + 1, 0);
        entries_.clear();
    }
    void Add(const Item& item, int x, int z) { entries_.push_back({item, HashCell(x, z) & mask_}); }
    void End() {
        for (const Entry& e : entries_) ++starts_[e.bucket + 1];
        for (size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
        items_.resize(entries_.size());
        cursor_.assign(starts_.begin(), starts_.end() - 1);
        for (const Entry& e : entries_) items_[cursor_[e.bucket]++] = e.item;
    }
    template <typename F>
    void ForEachIn(int x, int z, F&& visit) const {
        if (starts_.empty()) return;
        const uint32_t b = HashCell(x, z) & mask_;
        for (uint32_t i = starts_[b]; i < starts_[b + 1]; ++i) visit(items_[i]);
    }

private:
    struct Entry {
        Item item;
        uint32_t bucket;
    };
    uint32_t mask_ = 0;
    std::vector<uint32_t> starts_, cursor_;
    std::vector<Entry> entries_;
    std::vector<Item> items_;
};

// A contact of two bodies' circles for the solve, with what each pass needs: where the circles
// sit on their bodies, how far apart they may be, and each body's share of a push.
struct BodyContact {
    int a, b;  // bodies
    Vec2 armA, armB;
    float reach;           // the sum of the radii less the slop
    float limit2;          // reach squared: nearer than this they are pushed
    float shareA, shareB;  // inverse mass over the pair's sum
};

struct WallContact {
    int a, b;  // shapes; b is the static world's
};

class CrowdBackend final : public Backend {
public:
    explicit CrowdBackend(ContactSink& sink) : sink_(sink) {}

    int CreateBody(const BodyDef& d) override {
        const int h = Allocate(bodies_, freeBodies_);
        Body& b = bodies_[h];
        b = Body{};
        b.live = true;
        b.kinematic = d.kinematic;
        b.position = b.start = d.position;
        b.angle = d.angle;
        b.linearDamping = d.linearDamping;
        b.angularDamping = d.angularDamping;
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
        bodies_[h].position = p;
        bodies_[h].angle = angle;
    }
    Vec2 Velocity(int h) const override { return reporting_ ? bodies_[h].impact : bodies_[h].velocity; }
    void SetVelocity(int h, Vec2 v) override { bodies_[h].velocity = v; }
    float AngularVelocity(int h) const override { return bodies_[h].angularVelocity; }
    void SetAngularVelocity(int h, float w) override { bodies_[h].angularVelocity = w; }
    bool IsAwake(int) const override {
        return true;
    }  // nothing sleeps; unmoved bodies are skipped by the world

    int CreateShape(int body, const ShapeDef& d) override {
        const int h = Allocate(shapes_, freeShapes_);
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
        if (body == kStaticBody) staticDirty_ = true;
        Place(s);
        return h;
    }
    void DestroyShape(int h) override {
        Shape& s = shapes_[h];
        if (s.touches > 0 && static_cast<size_t>(h) + 1 < touchesOf_.size()) {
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
        if (s.body == kStaticBody) staticDirty_ = true;
        s.live = false;
        freeShapes_.push_back(h);
    }
    void Refilter(int h) override {  // the pairs are found again on every step
        Shape& s = shapes_[h];
        sink_.LayerOf(s.slot, s.layer, s.collidesWith);
    }
    void FindNewPairs() override {}

    void Step(float dt, int, int positionIterations) override {
        if (staticDirty_) BuildStaticGrid();
        Integrate(dt);
        SweepAgainstStaticWorld();
        for (Body& b : bodies_) b.impact = b.velocity;
        PlaceMovingShapes();
        FindOverlaps();
        const int passes = std::clamp(positionIterations + 1, 2, 8);
        for (int pass = 0; pass < passes; ++pass) Solve(pass == 0);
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
        for (int h = 0; h < static_cast<int>(shapes_.size()); ++h) {
            Shape& s = shapes_[h];
            if (!s.live) continue;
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
    Box BoxOf(const Shape& s) const {
        const float bodyAngle = s.body == kStaticBody ? 0.0f : bodies_[s.body].angle;
        return {CenterOf(s), crowd::AxisOf(s.angle + bodyAngle), s.half};
    }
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
        staticGrid_.Begin(shapes_.size());
        for (int h = 0; h < static_cast<int>(shapes_.size()); ++h) {
            Shape& s = shapes_[h];
            if (!s.live || Moving(s)) continue;
            Place(s);
            Vec2 lo, hi;
            Bounds(s, lo, hi);
            ForEachCell(lo, hi, [&](int x, int z) { staticGrid_.Add(h, x, z); });
        }
        staticGrid_.End();
    }

    void Integrate(float dt) {
        for (Body& b : bodies_) {
            if (!b.live) continue;
            b.start = b.position;
            if (!b.kinematic) {
                // The same damping as Box2D's, so that a drag means the same on both backends.
                b.velocity = b.velocity * (1.0f / (1.0f + dt * b.linearDamping));
                b.angularVelocity *= 1.0f / (1.0f + dt * b.angularDamping);
            }
            b.position += b.velocity * dt;
            b.angle += b.angularVelocity * dt;
        }
    }

    // A dynamic circle that moved farther than its radius is swept along its path against the
    // static world's solids: it stops at the first it would reach, losing the speed into it.
    void SweepAgainstStaticWorld() {
        for (int h = 0; h < static_cast<int>(shapes_.size()); ++h) {
            Shape& s = shapes_[h];
            if (!s.live || s.trigger || !Dynamic(s)) continue;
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
            ForEachCell(lo, hi, [&](int x, int z) {
                staticGrid_.ForEachIn(x, z, [&](int o) {
                    Shape& w = shapes_[o];
                    if (w.stamp == stamp || w.trigger || !w.live) return;
                    w.stamp = stamp;
                    if (!((s.collidesWith >> w.layer) & 1u)) return;
                    float t;
                    Vec2 n;
                    bool hit;
                    if (w.box) {
                        const Box box = BoxOf(w);
                        Contact c;
                        crowd::Measure(box, Circle{from, s.radius}, c);
                        if (c.depth > 0.0f) return;  // already touching: the solver has it
                        hit = crowd::RayCastRounded(box, s.radius, from, to, t, n);
                    } else {
                        const Circle grown{w.offset, w.radius + s.radius};
                        if (crowd::Contains(grown, from)) return;
                        hit = crowd::RayCast(grown, from, to, t, n);
                    }
                    if (hit && t < best) {
                        best = t;
                        bestNormal = n;
                    }
                });
            });
            if (best > 1.0f) continue;
            // Just into the wall, so that this step's solve pushes it back and stops it there.
            b.position = b.start + move * best - bestNormal * (2.0f * kSlop);
        }
    }

    void PlaceMovingShapes() {
        movingGrid_.Begin(shapes_.size());
        placed_.clear();
        large_.clear();
        largestSmall_ = 0.0f;
        for (int h = 0; h < static_cast<int>(shapes_.size()); ++h) {
            Shape& s = shapes_[h];
            if (!s.live || !Moving(s)) continue;
            Place(s);
            s.cellX = CellOf(s.center.x);
            s.cellZ = CellOf(s.center.y);
            const Placed p{s.center,
                           s.arm,
                           s.radius,
                           h,
                           s.body,
                           s.cellX,
                           s.cellZ,
                           s.collidesWith,
                           s.layer,
                           s.trigger,
                           !bodies_[s.body].kinematic};
            if (s.radius > kSmallRadius) {
                large_.push_back(p);
            } else {
                movingGrid_.Add({s.center, static_cast<int>(placed_.size()), s.cellX, s.cellZ}, s.cellX,
                                s.cellZ);
                largestSmall_ = std::max(largestSmall_, s.radius);
            }
            placed_.push_back(p);
        }
        movingGrid_.End();
    }

    // Every overlapping pair that may touch, once, in a fixed order; solid pairs between two
    // bodies, or a body and the static world, also go to the solver.
    void FindOverlaps() {
        current_.clear();
        bodyContacts_.clear();
        wallContacts_.clear();
        static constexpr int kForward[5][2] = {{0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (int i = 0; i < static_cast<int>(placed_.size()); ++i) {
            const Placed& s = placed_[i];
            // No small circle is nearer than this and still near enough to matter.
            const float bound = s.radius + largestSmall_ + kMargin, bound2 = bound * bound;
            if (s.radius <= kSmallRadius) {
                // Small circles sit in the cell of their centre: each pair is met once, looking
                // at the own cell (later circles only) and four neighbours.
                for (const auto& d : kForward) {
                    const int cx = s.cellX + d[0], cz = s.cellZ + d[1];
                    const bool own = d[0] == 0 && d[1] == 0;
                    movingGrid_.ForEachIn(cx, cz, [&](const Candidate& t) {
                        if ((t.center - s.center).SqrLength() >= bound2) return;
                        if (t.cellX != cx || t.cellZ != cz || (own && t.placed <= i)) return;
                        TryMovingPair(s, placed_[t.placed]);
                    });
                }
            } else {
                // A large circle looks at every small one whose cell its reach covers, and at
                // the large ones after it.
                const Vec2 reach{s.radius + kSmallRadius, s.radius + kSmallRadius};
                ForEachCell(s.center - reach, s.center + reach, [&](int x, int z) {
                    movingGrid_.ForEachIn(x, z, [&](const Candidate& t) {
                        if ((t.center - s.center).SqrLength() >= bound2) return;
                        if (t.cellX == x && t.cellZ == z) TryMovingPair(s, placed_[t.placed]);
                    });
                });
                for (const Placed& t : large_)
                    if (t.shape > s.shape) TryMovingPair(s, t);
            }
            // And the static world within a diameter: the solve may push a pressed member that
            // far, and the wall must be in its list by then.
            const uint32_t stamp = NextStamp();
            const float wall = 2.0f * s.radius + kMargin;
            const Vec2 wallReach{wall, wall};
            ForEachCell(s.center - wallReach, s.center + wallReach, [&](int x, int z) {
                staticGrid_.ForEachIn(x, z, [&](int o) {
                    Shape& w = shapes_[o];
                    if (w.stamp == stamp) return;
                    w.stamp = stamp;
                    TryWorldPair(s, o);
                });
            });
        }
    }

    // Two moving circles: the squared distance decides before anything else is read. The layer
    // matrix and the kinematic rule are those of ContactSink::ShouldCollide (kinematic bodies never
    // touch each other).
    __attribute__((always_inline)) void TryMovingPair(const Placed& s, const Placed& t) {
        const Vec2 d = t.center - s.center;
        const float d2 = d.SqrLength();
        const float touching = s.radius + t.radius, near = touching + kMargin;
        if (d2 >= near * near || s.body == t.body) return;
        if (!(s.dynamic || t.dynamic) || !((s.collidesWith >> t.layer) & 1u)) return;
        if (d2 < touching * touching)
            current_.push_back(s.shape < t.shape ? Pair{s.shape, t.shape} : Pair{t.shape, s.shape});
        if (s.trigger || t.trigger) return;
        const float ia = bodies_[s.body].inverseMass, ib = bodies_[t.body].inverseMass;
        const float sum = ia + ib;
        if (sum <= 0.0f) return;
        const float reach = std::max(touching - kSlop, 0.0f);
        bodyContacts_.push_back({s.body, t.body, s.arm, t.arm, reach, reach * reach, ia / sum, ib / sum});
    }

    // A moving circle and a shape of the static world.
    void TryWorldPair(const Placed& s, int o) {
        const Shape& t = shapes_[o];
        if (!t.live) return;
        const bool wall = !t.trigger && !s.trigger;
        const float margin = wall ? s.radius + kMargin : kMargin;
        if (!t.box) {
            const float reach = s.radius + t.radius + margin;
            if ((t.center - s.center).SqrLength() >= reach * reach) return;
        }
        Contact c;
        Measure(s.shape, o, c);
        if (c.depth <= -margin) return;
        // A kinematic body meets only the static world's triggers.
        if ((!s.dynamic && !t.trigger) || !((s.collidesWith >> t.layer) & 1u)) return;
        if (c.depth > 0.0f) current_.push_back(s.shape < o ? Pair{s.shape, o} : Pair{o, s.shape});
        if (wall) wallContacts_.push_back({s.shape, o});
    }

    // The step's touches in the order of (lower handle, higher handle): a counting sort on the
    // lower handle, then the few touches of each handle by the other.
    void SortTouches() {
        sortStarts_.assign(shapes_.size() + 1, 0);
        for (const Pair& p : current_) ++sortStarts_[p.a + 1];
        for (size_t k = 1; k < sortStarts_.size(); ++k) sortStarts_[k] += sortStarts_[k - 1];
        sortCursor_.assign(sortStarts_.begin(), sortStarts_.end() - 1);
        sorted_.resize(current_.size());
        for (const Pair& p : current_) sorted_[sortCursor_[p.a]++] = p;
        for (size_t k = 0; k + 1 < sortStarts_.size(); ++k) {
            Pair* run = sorted_.data() + sortStarts_[k];
            const uint32_t n = sortStarts_[k + 1] - sortStarts_[k];
            for (uint32_t i = 1; i < n; ++i)
                for (uint32_t j = i; j > 0 && run[j].b < run[j - 1].b; --j) std::swap(run[j], run[j - 1]);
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

    void Solve(bool withVelocities) {
        // Bodies against bodies first: a crowd pressed many rows deep settles over a few steps
        // when each pass's pushes are averaged per body and applied together, instead of passing
        // one row's push on to the next within a single pass.
        for (const BodyContact& k : bodyContacts_) {
            Body& a = bodies_[k.a];
            Body& b = bodies_[k.b];
            const Vec2 d = (b.position + k.armB) - (a.position + k.armA);
            const float d2 = d.SqrLength();
            if (d2 >= k.limit2) continue;
            const float dist = std::sqrt(d2);
            const Vec2 n = dist > 1e-6f ? d * (1.0f / dist) : Vec2{1, 0};
            const float depth = k.reach - dist;
            a.push -= n * (depth * k.shareA);
            ++a.pushes;
            b.push += n * (depth * k.shareB);
            ++b.pushes;
            if (!withVelocities) continue;
            // The approaching part of the velocities goes, shared as the pushes are.
            const float closing = Vec2::Dot(b.velocity - a.velocity, n);
            if (closing >= 0.0f) continue;
            a.velocity += n * (closing * k.shareA);
            b.velocity -= n * (closing * k.shareB);
        }
        for (Body& b : bodies_) {
            if (b.pushes == 0) continue;
            b.position += b.push * (kOverRelax / static_cast<float>(b.pushes));
            b.push = {};
            b.pushes = 0;
        }
        // Then the static world, which has the last word.
        for (const WallContact& k : wallContacts_) {
            const Shape& sa = shapes_[k.a];
            const Shape& sb = shapes_[k.b];
            Contact c;
            if (sb.box) {
                const Body& body = bodies_[sa.body];
                crowd::MeasureFrom(BoxOf(sb), CircleOf(sa), body.start + sa.arm, c);
                c.normal = -c.normal;  // from the circle towards the wall
            } else {
                Measure(k.a, k.b, c);
            }
            if (c.depth <= kSlop) continue;
            c.depth -= kSlop;
            Body& a = bodies_[sa.body];
            if (a.inverseMass <= 0.0f) continue;
            a.position -= c.normal * c.depth;
            if (!withVelocities) continue;
            const float closing = Vec2::Dot(-a.velocity, c.normal);
            if (closing < 0.0f) a.velocity += c.normal * closing;
        }
    }

    void ReportTouches() {
        // Both lists are sorted: one walk tells what ended and what began, in handle order.
        size_t i = 0, j = 0;
        previous_.swap(touches_);
        touches_.clear();
        while (i < previous_.size() || j < current_.size()) {
            if (i < previous_.size() && previous_[i].a < 0) {
                ++i;  // struck out by DestroyShape
                continue;
            }
            if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
                const Pair p = previous_[i++];
                sink_.EndTouch(shapes_[p.a].slot, shapes_[p.b].slot, TouchOf(p));
                --shapes_[p.a].touches;
                --shapes_[p.b].touches;
            } else if (i == previous_.size() || current_[j] < previous_[i]) {
                const Pair p = current_[j++];
                sink_.BeginTouch(shapes_[p.a].slot, shapes_[p.b].slot,
                                 shapes_[p.a].trigger || shapes_[p.b].trigger, TouchOf(p));
                ++shapes_[p.a].touches;
                ++shapes_[p.b].touches;
                touches_.push_back(p);
            } else {
                touches_.push_back(current_[j]);
                ++i;
                ++j;
            }
        }
        IndexTouches();
    }

    // For each shape, where its touches sit in the list (counting sort by shape, list order kept).
    void IndexTouches() {
        touchesOf_.assign(shapes_.size() + 1, 0);
        for (const Pair& p : touches_) {
            ++touchesOf_[p.a + 1];
            ++touchesOf_[p.b + 1];
        }
        for (size_t k = 1; k < touchesOf_.size(); ++k) touchesOf_[k] += touchesOf_[k - 1];
        touchIndex_.resize(touchesOf_.back());
        touchCursor_.assign(touchesOf_.begin(), touchesOf_.end() - 1);
        for (uint32_t i = 0; i < touches_.size(); ++i) {
            touchIndex_[touchCursor_[touches_[i].a]++] = i;
            touchIndex_[touchCursor_[touches_[i].b]++] = i;
        }
    }

    ContactSink& sink_;
    std::vector<Body> bodies_;
    std::vector<int> freeBodies_;
    std::vector<Shape> shapes_;
    std::vector<int> freeShapes_;
    HashGrid<int> staticGrid_;
    HashGrid<Candidate> movingGrid_;
    float largestSmall_ = 0.0f;  // the largest radius in movingGrid_
    bool staticDirty_ = true;
    std::vector<Placed> placed_, large_;
    std::vector<Pair> current_, previous_, touches_, sorted_;
    std::vector<uint32_t> sortStarts_, sortCursor_;               // SortTouches
    std::vector<uint32_t> touchesOf_, touchIndex_, touchCursor_;  // IndexTouches
    std::vector<BodyContact> bodyContacts_;
    std::vector<WallContact> wallContacts_;
    uint32_t stamp_ = 0;
    bool warnedTurning_ = false;
    bool reporting_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeCrowdBackend(ContactSink& sink) { return std::make_unique<CrowdBackend>(sink); }

}  // namespace mobtown::physics
