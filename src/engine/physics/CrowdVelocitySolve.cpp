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
    velocities_.reserve(bodies + 1);
    fastest_.reserve(bodies);
    impulses_.Reserve(rows);
    const size_t places = rows + size_t{kLanes} * kBatches;  // a body touching more than kBatches grows them
    groups_.reserve(places / kLanes + 1);
    keys_.reserve(places);
    batchesOf_.reserve(bodies + 1);
    batchOf_.reserve(rows);
    wallRows_.reserve(rows);
}

// Each sweep takes away the approaching part of every touch's velocities, shared as the pushes
// are, and the sliding along it as far as friction allows; what a touch took away adds up over
// the sweeps and may be given back, but never so far that it pulls, so a crowd's weight holds
// back a body driven into it and nothing bounces off. The step moved every body by the velocity
// it was given; it moves by what the touches made of it instead. Without this a leader, whose
// velocity the game sets on every frame, walked through its own crowd and slid along walls at its
// full speed, which only the overlaps of the position passes held back.
//
// The touches are read twice: once to tell which touch and to put each in a batch, once to write
// each straight into its place in the batches, whose starts the first read counted.
void VelocitySolve::Solve(std::span<SolverBody> bodies, const SolveContacts& contacts, const WallMeter& walls,
                          float dt, int sweeps) {
    const float inverseDt = dt > 0.0f ? 1.0f / dt : 0.0f;
    const size_t n = bodies.size();
    world_ = static_cast<int>(n);
    velocities_.resize(n + 1);
    fastest_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        velocities_[i] = bodies[i].velocity;
        fastest_[i] = bodies[i].velocity.SqrLength();
    }
    velocities_[n] = {};
    batchesOf_.resize(n + 1);
    std::fill(batchesOf_.begin(), batchesOf_.end(), 0);
    batchRows_.fill(0);
    const size_t bodyCount = contacts.bodies.size(), armedCount = contacts.armed.size();
    batchOf_.resize(bodyCount + armedCount + contacts.walls.size());
    wallRows_.resize(contacts.walls.size());
    uint8_t* const batchOf = batchOf_.data();
    uint8_t* const armedBatchOf = batchOf + bodyCount;
    uint8_t* const wallBatchOf = armedBatchOf + armedCount;

    // Two circles apart when the step began keep the approach that only just closes the gap
    // between them, so that what they make of their velocities moves them up to each other rather
    // than back apart. `d` runs from a's circle to b's.
    auto colour = [&](const BodyContact& k, Vec2 d) __attribute__((always_inline)) {
        const float touching = k.reach + kSlop;
        if (d.SqrLength() >= touching * touching) return kNoRow;
        PassOnFastest(k.a, k.b);  // the speed cap's first round
        return static_cast<uint8_t>(Colour(k.a, k.b));
    };
    auto placeBodyRow = [&](uint8_t batch, const BodyContact& k, Vec2 d, uint64_t key)
        __attribute__((always_inline)) {
        const float dist = std::sqrt(d.SqrLength());
        const Vec2 normal = dist > 1e-6f ? d * (1.0f / dist) : Vec2{1, 0};
        const float gap = Vec2::Dot(d - bodies[k.b].moved + bodies[k.a].moved, normal) - k.reach;
        PassOnFastest(k.a, k.b);  // the speed cap's second round
        Place(batch, k.a, k.b, normal, std::max(gap, 0.0f) * inverseDt, k.shareA, key);
    };
    auto bodyGap = [&](const BodyContact& k) __attribute__((always_inline)) {
        return bodies[k.b].position - bodies[k.a].position;
    };
    auto armedGap = [&](const ArmedContact& c) __attribute__((always_inline)) {
        return (bodies[c.k.b].position + c.armB) - (bodies[c.k.a].position + c.armA);
    };

    // Which contacts touch, each in its batch (the speed cap's first round on the way).
    for (size_t i = 0; i < bodyCount; ++i) {
        const BodyContact& k = contacts.bodies[i];
        batchOf[i] = colour(k, bodyGap(k));
    }
    for (size_t i = 0; i < armedCount; ++i) {
        armedBatchOf[i] = colour(contacts.armed[i].k, armedGap(contacts.armed[i]));
    }
    for (size_t i = 0; i < contacts.walls.size(); ++i) {
        const WallContact& k = contacts.walls[i];
        const SolverBody& a = bodies[k.solver];
        Contact c;
        walls.MeasureWall(k, a, c);
        wallBatchOf[i] = kNoRow;
        if (c.depth <= 0.0f) continue;
        const float gap = kSlop - (c.depth - Vec2::Dot(a.moved, c.normal));
        wallRows_[i] = {c.normal, std::max(gap, 0.0f) * inverseDt};
        wallBatchOf[i] = static_cast<uint8_t>(Colour(k.solver, world_));
        batchesOf_[static_cast<size_t>(world_)] = 0;  // the static world is in any number of a batch's rows
    }
    PlaceBatches();
    // Each into its place, in the same order.
    for (size_t i = 0; i < bodyCount; ++i) {
        if (batchOf[i] == kNoRow) continue;
        const BodyContact& k = contacts.bodies[i];
        placeBodyRow(batchOf[i], k, bodyGap(k), contacts.bodyKeys[i]);
    }
    for (size_t i = 0; i < armedCount; ++i)
        if (armedBatchOf[i] != kNoRow)
            placeBodyRow(armedBatchOf[i], contacts.armed[i].k, armedGap(contacts.armed[i]),
                         contacts.armedKeys[i]);
    for (size_t i = 0; i < contacts.walls.size(); ++i)
        if (wallBatchOf[i] != kNoRow)
            Place(wallBatchOf[i], contacts.walls[i].solver, world_, wallRows_[i].normal, wallRows_[i].allowed,
                  1.0f, contacts.wallKeys[i]);
    PadBatches();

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
// fastest_: the speed cap (CappedSpeed), a round at a time while the touches are read anyway.
__attribute__((always_inline)) inline void VelocitySolve::PassOnFastest(int a, int b) {
    float* fastest = fastest_.data();
    fastest[a] = fastest[b] = std::max(fastest[a], fastest[b]);
}

// A touch goes into the first batch that has neither of its bodies (the static world may be in any
// number of a batch's rows); in each batch the touches keep their order. Sweeping batch after
// batch is sweeping the touches in another order, which the sweeps' result hardly depends on,
// while the touches of a group are solved side by side.
__attribute__((always_inline)) inline int VelocitySolve::Colour(int a, int b) {
    uint64_t* batchesOf = batchesOf_.data();
    const int batch = std::countr_one(batchesOf[a] | batchesOf[b]);  // kBatches when all have one
    ++batchRows_[batch];
    const uint64_t bit = batch < kBatches ? 1ull << batch : 0;
    batchesOf[a] |= bit;
    batchesOf[b] |= bit;
    return batch;
}

// Where each batch starts: each fills whole groups; the last batch has a group for each of its rows.
void VelocitySolve::PlaceBatches() {
    batchStart_[0] = 0;
    for (int batch = 0; batch <= kBatches; ++batch) {
        next_[batch] = batchStart_[batch];
        const uint32_t rows = batchRows_[batch];
        const uint32_t places = batch < kBatches ? (rows + kLanes - 1) / kLanes * kLanes : rows * kLanes;
        batchStart_[batch + 1] = batchStart_[batch] + places;
    }
    groups_.resize(batchStart_[kBatches + 1] / kLanes);
    keys_.resize(batchStart_[kBatches + 1]);
}

namespace {
using Group = VelocitySolve::Group;

// A touch of the static world with itself, which changes nothing.
void Pad(Group& g, int lane, int world) {
    g.a[lane] = g.b[lane] = world;
    g.nx[lane] = g.ny[lane] = g.allowed[lane] = g.shareA[lane] = 0.0f;
    g.pushed[lane] = g.rubbed[lane] = 0.0f;
}
}  // namespace

// A touch into the next place of its batch. It starts from the impulses the same pair of shapes
// ended the last step with (CrowdImpulseCache.h): a crowd pressed into a pile from every side
// holds only when a touch deep in it carries the push of every row behind, which builds up over
// steps, not within the sweeps of one. The sweeps kept the rub within friction's reach of the push.
__attribute__((always_inline)) inline void VelocitySolve::Place(uint8_t batch, int a, int b, Vec2 normal,
                                                                float allowed, float shareA, uint64_t key) {
    const uint32_t k = next_[batch]++;
    Group& g = groups_[k / kLanes];
    const uint32_t lane = k % kLanes;
    if (batch == kBatches) {  // alone in its group
        for (int other = 1; other < kLanes; ++other) Pad(g, other, world_);
        next_[batch] += kLanes - 1;
    }
    g.a[lane] = a;
    g.b[lane] = b;
    g.nx[lane] = normal.x;
    g.ny[lane] = normal.y;
    g.allowed[lane] = allowed;
    g.shareA[lane] = shareA;
    const Impulse last = impulses_.Last(key);
    g.pushed[lane] = last.normal;
    g.rubbed[lane] = last.tangent;
    keys_[k] = key;
}

void VelocitySolve::PadBatches() {
    for (int batch = 0; batch < kBatches; ++batch)
        for (uint32_t k = next_[batch]; k < batchStart_[batch + 1]; ++k)
            Pad(groups_[k / kLanes], static_cast<int>(k % kLanes), world_);
}

namespace {
// Four floats side by side, with what the sweeps do on them: the compiler's vector types, which
// it puts in SIMD registers where the machine has them.
using Float4 = float __attribute__((vector_size(16)));
using Float2 = float __attribute__((vector_size(8)));
inline Float4 Load(const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(float* p, Float4 v) { std::memcpy(p, &v, sizeof v); }
inline Float2 Load(const Vec2& p) {
    Float2 v;
    std::memcpy(&v, &p, sizeof v);
    return v;
}

// A group's bodies, read once into locals: the stores of a sweep leave them where they are, but
// the compiler cannot tell and would read them again for each store.
struct Bodies {
    int at[VelocitySolve::kLanes];
    explicit Bodies(const int* from) { std::memcpy(at, from, sizeof at); }
};

// The velocities of four bodies, read as pairs and turned into their x and y sides.
inline void Gather(const Vec2* v, const Bodies& k, Float4& x, Float4& y) {
    const Float4 low = __builtin_shufflevector(Load(v[k.at[0]]), Load(v[k.at[1]]), 0, 1, 2, 3);
    const Float4 high = __builtin_shufflevector(Load(v[k.at[2]]), Load(v[k.at[3]]), 0, 1, 2, 3);
    x = __builtin_shufflevector(low, high, 0, 2, 4, 6);
    y = __builtin_shufflevector(low, high, 1, 3, 5, 7);
}
inline void Scatter(Vec2* v, const Bodies& k, Float4 x, Float4 y) {
    const Float4 low = __builtin_shufflevector(x, y, 0, 4, 1, 5);
    const Float4 high = __builtin_shufflevector(x, y, 2, 6, 3, 7);
    const char* l = reinterpret_cast<const char*>(&low);
    const char* h = reinterpret_cast<const char*>(&high);
    std::memcpy(&v[k.at[0]], l, sizeof(Vec2));
    std::memcpy(&v[k.at[1]], l + sizeof(Vec2), sizeof(Vec2));
    std::memcpy(&v[k.at[2]], h, sizeof(Vec2));
    std::memcpy(&v[k.at[3]], h + sizeof(Vec2), sizeof(Vec2));
}

// The group's touches, whose bodies all differ (the static world aside). Pushing along the normal
// leaves the sliding along the surface as it was (the two bodies' shares make the whole push), so
// both are measured from the velocities found and given as one impulse.
__attribute__((always_inline)) inline void SweepGroup(Group& g, Vec2* v) {
    const Bodies a(g.a), b(g.b);
    const Float4 nx = Load(g.nx), ny = Load(g.ny), shareA = Load(g.shareA);
    const Float4 lastPushed = Load(g.pushed), lastRubbed = Load(g.rubbed);
    Float4 ax, ay, bx, by;
    Gather(v, a, ax, ay);
    Gather(v, b, bx, by);
    const Float4 dx = ax - bx, dy = ay - by;  // a's velocity relative to b's
    const Float4 zero{};
    const Float4 approach = lastPushed + (dx * nx + dy * ny - Load(g.allowed));
    const Float4 pushed = approach > zero ? approach : zero;
    const Float4 most = pushed * kFriction;
    const Float4 slide = lastRubbed + (dy * nx - dx * ny);
    // Within friction's reach either way: held at -most from below, then at most from above.
    const Float4 least = -most;
    const Float4 held = slide < least ? least : slide;
    const Float4 rubbed = held > most ? most : held;
    Store(g.pushed, pushed);
    Store(g.rubbed, rubbed);
    const Float4 push = pushed - lastPushed, rub = rubbed - lastRubbed;
    const Float4 px = nx * push - ny * rub, py = ny * push + nx * rub;
    const Float4 shareB = 1.0f - shareA;
    Scatter(v, a, ax - px * shareA, ay - py * shareA);
    Scatter(v, b, bx + px * shareB, by + py * shareB);
}

// The impulses the group's touches start from, given to their bodies.
__attribute__((always_inline)) inline void WarmGroup(const Group& g, Vec2* v) {
    const Bodies a(g.a), b(g.b);
    const Float4 nx = Load(g.nx), ny = Load(g.ny), shareA = Load(g.shareA);
    const Float4 pushed = Load(g.pushed), rubbed = Load(g.rubbed);
    const Float4 px = nx * pushed - ny * rubbed, py = ny * pushed + nx * rubbed;
    const Float4 shareB = 1.0f - shareA;
    Float4 ax, ay, bx, by;
    Gather(v, a, ax, ay);
    Gather(v, b, bx, by);
    Scatter(v, a, ax - px * shareA, ay - py * shareA);
    Scatter(v, b, bx + px * shareB, by + py * shareB);
}
}  // namespace

void VelocitySolve::WarmStart() {
    static_assert(kLanes == 4, "a group is one Float4 wide");
    Vec2* const v = velocities_.data();
    for (Group& g : groups_) WarmGroup(g, v);
}

// One sweep over every touch, batch after batch, from the last batch to the first: the last
// batches hold the touches of the bodies that have the most.
void VelocitySolve::Sweep() {
    Vec2* const v = velocities_.data();
    Group* const groups = groups_.data();
    for (size_t k = groups_.size(); k > 0; --k) SweepGroup(groups[k - 1], v);
}

// A touch that ended with no impulse is left out (as is the padding): the next step finds nothing
// for its pair, which is the same as nothing.
void VelocitySolve::KeepImpulses() {
    uint32_t rows = 0;
    for (uint32_t count : batchRows_) rows += count;
    impulses_.Begin(rows);
    const uint64_t* key = keys_.data();
    for (const Group& g : groups_) {
        for (int lane = 0; lane < kLanes; ++lane, ++key)
            if (g.pushed[lane] != 0.0f || g.rubbed[lane] != 0.0f)
                impulses_.Keep(*key, {g.pushed[lane], g.rubbed[lane]});
    }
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
