#include "engine/physics/CrowdVelocitySolve.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace mobtown::physics::crowd {

namespace {
// Bodies rubbing past each other or along a wall are dragged along, as the Box2D backend's
// fixtures do: a contact takes away sliding up to this much of the approach it took away. Without
// it a leader slips through the members ahead of it and its crowd strings out behind, and a body
// driven into a wall at a slant slides along it nearly at its full speed.
constexpr float kFriction = 0.6f;
}  // namespace

void VelocitySolve::Reserve(size_t bodies, size_t rows) {
    rows_.reserve(rows);
    velocities_.reserve(bodies + 1);
    fastest_.reserve(bodies);
    impulses_.Reserve(rows);
    const size_t places = rows + size_t{kLanes} * kBatches;  // a body touching more than kBatches grows them
    for (Buffer<int>* v : {&lanes_.a, &lanes_.b}) v->reserve(places);
    for (Buffer<float>* v :
         {&lanes_.nx, &lanes_.ny, &lanes_.allowed, &lanes_.shareA, &lanes_.pushed, &lanes_.rubbed})
        v->reserve(places);
    lanes_.key.reserve(places);
    batchesOf_.reserve(bodies + 1);
    batchOf_.reserve(rows);
}

// A touch's row in the sweeps, from where the step left the two: the normal runs from a's circle
// towards b's, or into the wall.
__attribute__((always_inline)) inline void VelocitySolve::AddRow(int a, int b, Vec2 normal, float gap,
                                                                 float shareA, float inverseDt,
                                                                 uint64_t key) {
    // Two apart when the step began keep the approach that only just closes the gap between
    // them, so that what they make of their velocities moves them up to each other rather
    // than back apart.
    rows_.push_back({a, b, normal.x, normal.y, std::max(gap, 0.0f) * inverseDt, shareA, key});
}

__attribute__((always_inline)) inline void VelocitySolve::AddBodyRow(std::span<const SolverBody> bodies,
                                                                     const BodyContact& k, Vec2 d,
                                                                     float inverseDt, uint64_t key) {
    const float touching = k.reach + kSlop;
    const float d2 = d.SqrLength();
    if (d2 >= touching * touching) return;
    const float dist = std::sqrt(d2);
    const Vec2 n = dist > 1e-6f ? d * (1.0f / dist) : Vec2{1, 0};
    const SolverBody& a = bodies[k.a];
    const SolverBody& b = bodies[k.b];
    AddRow(k.a, k.b, n, Vec2::Dot(d - b.moved + a.moved, n) - k.reach, k.shareA, inverseDt, key);
    PassOnFastest(k.a, k.b);  // the speed cap's first round
}

// Each sweep takes away the approaching part of every touch's velocities, shared as the pushes
// are, and the sliding along it as far as friction allows; what a touch took away adds up over
// the sweeps and may be given back, but never so far that it pulls, so a crowd's weight holds
// back a body driven into it and nothing bounces off. The step moved every body by the velocity
// it was given; it moves by what the touches made of it instead. Without this a leader, whose
// velocity the game sets on every frame, walked through its own crowd and slid along walls at its
// full speed, which only the overlaps of the position passes held back.
void VelocitySolve::Solve(std::span<SolverBody> bodies, const SolveContacts& contacts, const WallMeter& walls,
                          float dt, int sweeps) {
    const float inverseDt = dt > 0.0f ? 1.0f / dt : 0.0f;
    const size_t n = bodies.size();
    const int world = static_cast<int>(n);  // the static world's place among the velocities
    velocities_.resize(n + 1);
    fastest_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        velocities_[i] = bodies[i].velocity;
        fastest_[i] = bodies[i].velocity.SqrLength();
    }
    velocities_[n] = {};
    const size_t touches = contacts.bodies.size() + contacts.armed.size() + contacts.walls.size();
    rows_.reserve(touches);
    rows_.clear();
    for (size_t i = 0; i < contacts.bodies.size(); ++i) {
        const BodyContact& k = contacts.bodies[i];
        AddBodyRow(bodies, k, bodies[k.b].position - bodies[k.a].position, inverseDt, contacts.bodyKeys[i]);
    }
    for (size_t i = 0; i < contacts.armed.size(); ++i) {
        const ArmedContact& c = contacts.armed[i];
        AddBodyRow(bodies, c.k, (bodies[c.k.b].position + c.armB) - (bodies[c.k.a].position + c.armA),
                   inverseDt, contacts.armedKeys[i]);
    }
    bodyRows_ = rows_.size();
    for (size_t i = 0; i < contacts.walls.size(); ++i) {
        const WallContact& k = contacts.walls[i];
        const SolverBody& a = bodies[k.solver];
        Contact c;
        walls.MeasureWall(k, a, c);
        if (c.depth > 0.0f)
            AddRow(k.solver, world, c.normal, kSlop - (c.depth - Vec2::Dot(a.moved, c.normal)), 1.0f,
                   inverseDt, contacts.wallKeys[i]);
    }
    Batch(world);
    WarmStart();
    for (int sweep = 0; sweep < sweeps; ++sweep) Sweep();
    KeepImpulses();
    // The bodies' records still hold the velocities they were given.
    for (size_t i = 0; i < n; ++i) {
        SolverBody& k = bodies[i];
        const Vec2 solved = CappedSpeed(i);
        k.position += (solved - k.velocity) * dt;
        k.velocity = solved;
    }
}

// The fastest given speed of the bodies that each body touches, and of those they touch, in
// fastest_: the speed cap (CappedSpeed), a round at a time while the rows are read anyway.
__attribute__((always_inline)) inline void VelocitySolve::PassOnFastest(int a, int b) {
    float* fastest = fastest_.data();
    fastest[a] = fastest[b] = std::max(fastest[a], fastest[b]);
}

// The rows into batches, each row into the first batch that has neither of its bodies (the static
// world may be in any number of a batch's rows); in each batch the rows keep their order. Sweeping
// batch after batch is sweeping the rows in another order, which the sweeps' result hardly depends
// on, while the rows of a group are solved side by side.
void VelocitySolve::Batch(int world) {
    batchesOf_.resize(static_cast<size_t>(world) + 1);
    std::fill(batchesOf_.begin(), batchesOf_.end(), 0);
    batchOf_.resize(rows_.size());
    batchRows_.fill(0);
    uint64_t* batchesOf = batchesOf_.data();
    auto colour = [&](size_t i) {
        const Row& r = rows_[i];
        const int batch = std::countr_one(batchesOf[r.a] | batchesOf[r.b]);  // kBatches when all have one
        batchOf_[i] = static_cast<uint8_t>(batch);
        ++batchRows_[batch];
        const uint64_t bit = batch < kBatches ? 1ull << batch : 0;
        batchesOf[r.a] |= bit;
        batchesOf[r.b] |= bit;
    };
    for (size_t i = 0; i < bodyRows_; ++i) {
        PassOnFastest(rows_[i].a, rows_[i].b);  // the speed cap's second round
        colour(i);
    }
    for (size_t i = bodyRows_; i < rows_.size(); ++i) {
        colour(i);
        batchesOf[world] = 0;  // a wall's b
    }
    // Each batch fills whole groups; the last batch has a group for each of its rows.
    std::array<uint32_t, kBatches + 1> next{};
    batchStart_[0] = 0;
    for (int batch = 0; batch <= kBatches; ++batch) {
        next[batch] = batchStart_[batch];
        const uint32_t rows = batchRows_[batch];
        const uint32_t places = batch < kBatches ? (rows + kLanes - 1) / kLanes * kLanes : rows * kLanes;
        batchStart_[batch + 1] = batchStart_[batch] + places;
    }
    const size_t places = batchStart_[kBatches + 1];
    auto pad = [&](uint32_t k) {  // a touch of the static world with itself, which changes nothing
        lanes_.a[k] = lanes_.b[k] = world;
        lanes_.nx[k] = lanes_.ny[k] = lanes_.allowed[k] = lanes_.shareA[k] = 0.0f;
        lanes_.pushed[k] = lanes_.rubbed[k] = 0.0f;
    };
    lanes_.a.resize(places);
    lanes_.b.resize(places);
    for (Buffer<float>* v :
         {&lanes_.nx, &lanes_.ny, &lanes_.allowed, &lanes_.shareA, &lanes_.pushed, &lanes_.rubbed})
        v->resize(places);
    lanes_.key.resize(places);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        const uint32_t k = next[batchOf_[i]]++;
        if (batchOf_[i] == kBatches)
            for (int lane = 1; lane < kLanes; ++lane) pad(next[kBatches]++);
        lanes_.a[k] = r.a;
        lanes_.b[k] = r.b;
        lanes_.nx[k] = r.nx;
        lanes_.ny[k] = r.ny;
        lanes_.allowed[k] = r.allowed;
        lanes_.shareA[k] = r.shareA;
        // Each touch starts from the impulses the same pair of shapes ended the last step with
        // (CrowdImpulseCache.h): a crowd pressed into a pile from every side holds only when a
        // touch deep in it carries the push of every row behind, which builds up over steps, not
        // within the sweeps of one. The sweeps kept the rub within friction's reach of the push.
        const Impulse last = impulses_.Last(r.key);
        lanes_.pushed[k] = last.normal;
        lanes_.rubbed[k] = last.tangent;
        lanes_.key[k] = r.key;
    }
    for (int batch = 0; batch < kBatches; ++batch)
        for (uint32_t k = next[batch]; k < batchStart_[batch + 1]; ++k) pad(k);
}

namespace {
// Four floats side by side, with what the sweeps do on them: the compiler's vector types, which
// it puts in SIMD registers where the machine has them.
using Float4 = float __attribute__((vector_size(16)));
inline Float4 Load(const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(float* p, Float4 v) { std::memcpy(p, &v, sizeof v); }
using Float2 = float __attribute__((vector_size(8)));
inline Float2 Load(const Vec2& p) {
    Float2 v;
    std::memcpy(&v, &p, sizeof v);
    return v;
}
// The velocities of four bodies, read as pairs and turned into their x and y sides.
inline void Gather(const Vec2* v, const int* at, Float4& x, Float4& y) {
    const Float4 low = __builtin_shufflevector(Load(v[at[0]]), Load(v[at[1]]), 0, 1, 2, 3);
    const Float4 high = __builtin_shufflevector(Load(v[at[2]]), Load(v[at[3]]), 0, 1, 2, 3);
    x = __builtin_shufflevector(low, high, 0, 2, 4, 6);
    y = __builtin_shufflevector(low, high, 1, 3, 5, 7);
}
inline void Scatter(Vec2* v, const int* at, Float4 x, Float4 y) {
    const Float4 low = __builtin_shufflevector(x, y, 0, 4, 1, 5);
    const Float4 high = __builtin_shufflevector(x, y, 2, 6, 3, 7);
    const char* l = reinterpret_cast<const char*>(&low);
    const char* h = reinterpret_cast<const char*>(&high);
    std::memcpy(&v[at[0]], l, sizeof(Vec2));
    std::memcpy(&v[at[1]], l + sizeof(Vec2), sizeof(Vec2));
    std::memcpy(&v[at[2]], h, sizeof(Vec2));
    std::memcpy(&v[at[3]], h + sizeof(Vec2), sizeof(Vec2));
}

using SweepView = VelocitySolve::SweepView;

// The group of touches from `k` on, whose bodies all differ (the static world aside). Pushing along the
// normal leaves the sliding along the surface as it was (the two bodies' shares make the whole push), so both
// are measured from the velocities found and given as one impulse.
__attribute__((always_inline)) inline void SweepGroup(const SweepView& w, size_t k) {
    const int* a = w.a + k;
    const int* b = w.b + k;
    const Float4 nx = Load(w.nx + k), ny = Load(w.ny + k), shareA = Load(w.shareA + k);
    const Float4 lastPushed = Load(w.pushed + k), lastRubbed = Load(w.rubbed + k);
    Float4 ax, ay, bx, by;
    Gather(w.v, a, ax, ay);
    Gather(w.v, b, bx, by);
    const Float4 dx = ax - bx, dy = ay - by;  // a's velocity relative to b's
    const Float4 zero{};
    const Float4 approach = lastPushed + (dx * nx + dy * ny - Load(w.allowed + k));
    const Float4 pushed = approach > zero ? approach : zero;
    const Float4 most = pushed * kFriction;
    const Float4 slide = lastRubbed + (dy * nx - dx * ny);
    const Float4 rubbed = slide > most ? most : (slide < -most ? -most : slide);
    Store(w.pushed + k, pushed);
    Store(w.rubbed + k, rubbed);
    const Float4 push = pushed - lastPushed, rub = rubbed - lastRubbed;
    const Float4 px = nx * push - ny * rub, py = ny * push + nx * rub;
    const Float4 shareB = 1.0f - shareA;
    Scatter(w.v, a, ax - px * shareA, ay - py * shareA);
    Scatter(w.v, b, bx + px * shareB, by + py * shareB);
}

// The impulses the group's touches start from, given to their bodies.
__attribute__((always_inline)) inline void WarmGroup(const SweepView& w, size_t k) {
    const int* a = w.a + k;
    const int* b = w.b + k;
    const Float4 nx = Load(w.nx + k), ny = Load(w.ny + k), shareA = Load(w.shareA + k);
    const Float4 pushed = Load(w.pushed + k), rubbed = Load(w.rubbed + k);
    const Float4 px = nx * pushed - ny * rubbed, py = ny * pushed + nx * rubbed;
    const Float4 shareB = 1.0f - shareA;
    Float4 ax, ay, bx, by;
    Gather(w.v, a, ax, ay);
    Gather(w.v, b, bx, by);
    Scatter(w.v, a, ax - px * shareA, ay - py * shareA);
    Scatter(w.v, b, bx + px * shareB, by + py * shareB);
}
}  // namespace

VelocitySolve::SweepView VelocitySolve::View() {
    return {lanes_.a.data(),      lanes_.b.data(),       lanes_.nx.data(),
            lanes_.ny.data(),     lanes_.allowed.data(), lanes_.shareA.data(),
            lanes_.pushed.data(), lanes_.rubbed.data(),  velocities_.data()};
}

void VelocitySolve::WarmStart() {
    static_assert(kLanes == 4, "a group is one Float4 wide");
    const SweepView w = View();
    for (size_t k = 0; k < batchStart_[kBatches + 1]; k += kLanes) WarmGroup(w, k);
}

// One sweep over every touch, batch after batch, from the last batch to the first: the last
// batches hold the touches of the bodies that have the most.
void VelocitySolve::Sweep() {
    const SweepView w = View();
    for (size_t k = batchStart_[kBatches + 1]; k > 0; k -= kLanes) SweepGroup(w, k - kLanes);
}

// A touch that ended with no impulse is left out (as is the padding): the next step finds nothing
// for its pair, which is the same as nothing.
void VelocitySolve::KeepImpulses() {
    impulses_.Begin(rows_.size());
    const size_t places = batchStart_[kBatches + 1];
    const float* pushed = lanes_.pushed.data();
    const float* rubbed = lanes_.rubbed.data();
    for (size_t k = 0; k < places; ++k)
        if (pushed[k] != 0.0f || rubbed[k] != 0.0f) impulses_.Keep(lanes_.key[k], {pushed[k], rubbed[k]});
    impulses_.End();
}

// Touches take speed away or pass it on but never make it: no body leaves the sweeps faster
// than the fastest given speed of the bodies it touches, so what the carried impulses of a
// pile no longer pressed have not given back within the sweeps does not throw it apart.
__attribute__((always_inline)) inline Vec2 VelocitySolve::CappedSpeed(size_t i) const {
    const Vec2 v = velocities_[i];
    const float speed = v.SqrLength();
    return speed > fastest_[i] ? v * std::sqrt(fastest_[i] / speed) : v;
}

}  // namespace mobtown::physics::crowd
