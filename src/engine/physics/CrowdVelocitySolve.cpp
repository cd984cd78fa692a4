#include "engine/physics/CrowdVelocitySolve.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

// The eight-wide sweeps are written for x86's AVX2; elsewhere the sweeps run four at once only.
#if defined(__x86_64__)
#define MOBTOWN_WIDE_SWEEPS 1
#include <immintrin.h>
#else
#define MOBTOWN_WIDE_SWEEPS 0
#endif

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
        const float dist = RootOf(d.SqrLength());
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
    // Each into its place, in the same order. The last step's impulses are in a large table,
    // reached all over: the entries of the contact some places on are asked for in time.
    for (size_t i = 0; i < bodyCount; ++i) {
        if (i + kFetchAhead < bodyCount) impulses_.FetchLast(contacts.bodyKeys[i + kFetchAhead]);
        if (batchOf[i] == kNoRow) continue;
        const BodyContact& k = contacts.bodies[i];
        placeBodyRow(batchOf[i], k, bodyGap(k), contacts.bodyKeys[i]);
    }
    for (size_t i = 0; i < armedCount; ++i)
        if (armedBatchOf[i] != kNoRow)
            placeBodyRow(armedBatchOf[i], contacts.armed[i].k, armedGap(contacts.armed[i]),
                         contacts.armedKeys[i]);
    for (size_t i = 0; i < contacts.walls.size(); ++i) {
        if (i + kFetchAhead < contacts.walls.size()) impulses_.FetchLast(contacts.wallKeys[i + kFetchAhead]);
        if (wallBatchOf[i] != kNoRow)
            Place(wallBatchOf[i], contacts.walls[i].solver, world_, wallRows_[i].normal, wallRows_[i].allowed,
                  1.0f, contacts.wallKeys[i]);
    }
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
bool portableSweeps = false;
}  // namespace

void SetPortableSweeps(bool on) { portableSweeps = on; }

bool MachineHasWideSweeps() {
#if MOBTOWN_WIDE_SWEEPS
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
#else
    return false;
#endif
}

namespace {
// Four floats side by side, with what the portable sweeps do on them: the compiler's vector
// types, which it puts in SIMD registers where the machine has them.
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

// Four of a group's bodies, read once into locals: the stores of a sweep leave them where they
// are, but the compiler cannot tell and would read them again for each store.
struct Bodies {
    int at[4];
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

// What a sweep does to the touches of a group, whatever its width. Pushing along the normal
// leaves the sliding along the surface as it was (the two bodies' shares make the whole push), so
// both are measured from the velocities found and given as one impulse. Both widths run exactly
// these operations, in this order, on each touch, so they give the same results to the bit.
//
// Compiled for the portable target, it is only ever inlined, so that the eight-wide vectors it
// takes never cross a call: the note on how such vectors are passed to calls does not apply.
template <typename F>
struct Impulses {
    F px, py;
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <typename F>
__attribute__((always_inline)) inline Impulses<F> SweepTouches(F ax, F ay, F bx, F by, F nx, F ny, F allowed,
                                                               F& pushedInOut, F& rubbedInOut) {
    const F lastPushed = pushedInOut, lastRubbed = rubbedInOut;
    const F dx = ax - bx, dy = ay - by;  // a's velocity relative to b's
    const F zero{};
    const F approach = lastPushed + (dx * nx + dy * ny - allowed);
    const F pushed = approach > zero ? approach : zero;
    const F most = pushed * kFriction;
    const F slide = lastRubbed + (dy * nx - dx * ny);
    // Within friction's reach either way: held at -most from below, then at most from above.
    const F least = -most;
    const F held = slide < least ? least : slide;
    const F rubbed = held > most ? most : held;
    pushedInOut = pushed;
    rubbedInOut = rubbed;
    const F push = pushed - lastPushed, rub = rubbed - lastRubbed;
    return {nx * push - ny * rub, ny * push + nx * rub};
}
#pragma GCC diagnostic pop

// Four touches of a group from `first` on, whose bodies all differ (the static world aside).
__attribute__((always_inline)) inline void SweepFour(Group& g, int first, Vec2* v) {
    const Bodies a(g.a + first), b(g.b + first);
    const Float4 nx = Load(g.nx + first), ny = Load(g.ny + first), shareA = Load(g.shareA + first);
    Float4 pushed = Load(g.pushed + first), rubbed = Load(g.rubbed + first);
    Float4 ax, ay, bx, by;
    Gather(v, a, ax, ay);
    Gather(v, b, bx, by);
    const Impulses<Float4> p = SweepTouches(ax, ay, bx, by, nx, ny, Load(g.allowed + first), pushed, rubbed);
    Store(g.pushed + first, pushed);
    Store(g.rubbed + first, rubbed);
    const Float4 shareB = 1.0f - shareA;
    Scatter(v, a, ax - p.px * shareA, ay - p.py * shareA);
    Scatter(v, b, bx + p.px * shareB, by + p.py * shareB);
}

// The impulses four touches start from, given to their bodies.
__attribute__((always_inline)) inline void WarmFour(const Group& g, int first, Vec2* v) {
    const Bodies a(g.a + first), b(g.b + first);
    const Float4 nx = Load(g.nx + first), ny = Load(g.ny + first), shareA = Load(g.shareA + first);
    const Float4 pushed = Load(g.pushed + first), rubbed = Load(g.rubbed + first);
    const Float4 px = nx * pushed - ny * rubbed, py = ny * pushed + nx * rubbed;
    const Float4 shareB = 1.0f - shareA;
    Float4 ax, ay, bx, by;
    Gather(v, a, ax, ay);
    Gather(v, b, bx, by);
    Scatter(v, a, ax - px * shareA, ay - py * shareA);
    Scatter(v, b, bx + px * shareB, by + py * shareB);
}

void SweepPortable(Group* groups, size_t count, Vec2* v) {
    static_assert(VelocitySolve::kLanes == 8, "a group is two Float4 wide");
    for (size_t k = count; k > 0; --k) {
        SweepFour(groups[k - 1], 4, v);
        SweepFour(groups[k - 1], 0, v);
    }
}
void WarmPortable(const Group* groups, size_t count, Vec2* v) {
    for (size_t k = 0; k < count; ++k) {
        WarmFour(groups[k], 0, v);
        WarmFour(groups[k], 4, v);
    }
}

#if MOBTOWN_WIDE_SWEEPS
// The same eight at once with AVX2, compiled for it alone and chosen at run time. Only AVX2's
// own operations: no fused multiply-add, whose single rounding would change the results.
#define MOBTOWN_WIDE __attribute__((target("avx2"), always_inline)) inline
using Float8 = float __attribute__((vector_size(32)));

MOBTOWN_WIDE Float8 Load8(const float* p) { return _mm256_loadu_ps(p); }
MOBTOWN_WIDE void Store8(float* p, Float8 v) { _mm256_storeu_ps(p, v); }
// Four bodies' velocities, each read as one 64-bit word.
MOBTOWN_WIDE __m256 GatherPairs(const Vec2* v, __m128i at) {
    const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    return _mm256_castpd_ps(_mm256_mask_i32gather_pd(_mm256_setzero_pd(), reinterpret_cast<const double*>(v),
                                                     at, all, sizeof(Vec2)));
}
MOBTOWN_WIDE __m64* Pair(Vec2* v, int body) { return reinterpret_cast<__m64*>(&v[body]); }
// The velocities of a group's eight bodies `at`, gathered as pairs (bodies 0, 1, 4, 5 and 2, 3,
// 6, 7, so that one shuffle of each half gives their x and y sides in order).
MOBTOWN_WIDE void Gather8(const Vec2* v, const int* at, Float8& x, Float8& y) {
    const __m256i index = _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
    const __m256 low = GatherPairs(v, _mm256_castsi256_si128(index));
    const __m256 high = GatherPairs(v, _mm256_extracti128_si256(index, 1));
    x = _mm256_shuffle_ps(low, high, 0x88);
    y = _mm256_shuffle_ps(low, high, 0xdd);
}
MOBTOWN_WIDE void Scatter8(Vec2* v, const int* at, Float8 x, Float8 y) {
    const __m256 low = _mm256_unpacklo_ps(x, y);   // bodies 0, 1 | 4, 5
    const __m256 high = _mm256_unpackhi_ps(x, y);  // bodies 2, 3 | 6, 7
    const __m128 l0 = _mm256_castps256_ps128(low), l1 = _mm256_extractf128_ps(low, 1);
    const __m128 h0 = _mm256_castps256_ps128(high), h1 = _mm256_extractf128_ps(high, 1);
    _mm_storel_pi(Pair(v, at[0]), l0);
    _mm_storeh_pi(Pair(v, at[1]), l0);
    _mm_storel_pi(Pair(v, at[2]), h0);
    _mm_storeh_pi(Pair(v, at[3]), h0);
    _mm_storel_pi(Pair(v, at[4]), l1);
    _mm_storeh_pi(Pair(v, at[5]), l1);
    _mm_storel_pi(Pair(v, at[6]), h1);
    _mm_storeh_pi(Pair(v, at[7]), h1);
}

MOBTOWN_WIDE void SweepEight(Group& g, Vec2* v) {
    const Float8 nx = Load8(g.nx), ny = Load8(g.ny), shareA = Load8(g.shareA);
    Float8 pushed = Load8(g.pushed), rubbed = Load8(g.rubbed);
    Float8 ax, ay, bx, by;
    Gather8(v, g.a, ax, ay);
    Gather8(v, g.b, bx, by);
    const Impulses<Float8> p = SweepTouches(ax, ay, bx, by, nx, ny, Load8(g.allowed), pushed, rubbed);
    Store8(g.pushed, pushed);
    Store8(g.rubbed, rubbed);
    const Float8 shareB = 1.0f - shareA;
    Scatter8(v, g.a, ax - p.px * shareA, ay - p.py * shareA);
    Scatter8(v, g.b, bx + p.px * shareB, by + p.py * shareB);
}
MOBTOWN_WIDE void WarmEight(const Group& g, Vec2* v) {
    const Float8 nx = Load8(g.nx), ny = Load8(g.ny), shareA = Load8(g.shareA);
    const Float8 pushed = Load8(g.pushed), rubbed = Load8(g.rubbed);
    const Float8 px = nx * pushed - ny * rubbed, py = ny * pushed + nx * rubbed;
    const Float8 shareB = 1.0f - shareA;
    Float8 ax, ay, bx, by;
    Gather8(v, g.a, ax, ay);
    Gather8(v, g.b, bx, by);
    Scatter8(v, g.a, ax - px * shareA, ay - py * shareA);
    Scatter8(v, g.b, bx + px * shareB, by + py * shareB);
}
#undef MOBTOWN_WIDE

__attribute__((target("avx2"))) void SweepWide(Group* groups, size_t count, Vec2* v) {
    for (size_t k = count; k > 0; --k) SweepEight(groups[k - 1], v);
}
__attribute__((target("avx2"))) void WarmWide(const Group* groups, size_t count, Vec2* v) {
    for (size_t k = 0; k < count; ++k) WarmEight(groups[k], v);
}

#else
void SweepWide(Group* groups, size_t count, Vec2* v) { SweepPortable(groups, count, v); }
void WarmWide(const Group* groups, size_t count, Vec2* v) { WarmPortable(groups, count, v); }
#endif

bool Wide() { return !portableSweeps && MachineHasWideSweeps(); }
}  // namespace

void VelocitySolve::WarmStart() {
    if (Wide())
        WarmWide(groups_.data(), groups_.size(), velocities_.data());
    else
        WarmPortable(groups_.data(), groups_.size(), velocities_.data());
}

// One sweep over every touch, batch after batch, from the last batch to the first: the last
// batches hold the touches of the bodies that have the most.
void VelocitySolve::Sweep() {
    if (Wide())
        SweepWide(groups_.data(), groups_.size(), velocities_.data());
    else
        SweepPortable(groups_.data(), groups_.size(), velocities_.data());
}

// A touch that ended with no impulse is left out (as is the padding): the next step finds nothing
// for its pair, which is the same as nothing.
void VelocitySolve::KeepImpulses() {
    uint32_t rows = 0;
    for (uint32_t count : batchRows_) rows += count;
    impulses_.Begin(rows);
    const uint64_t* key = keys_.data();
    const uint64_t* const fetchEnd = key + keys_.size() - std::min<size_t>(keys_.size(), kFetchAhead);
    for (const Group& g : groups_) {
        for (int lane = 0; lane < kLanes; ++lane, ++key) {
            if (key < fetchEnd) impulses_.FetchNext(key[kFetchAhead]);  // as the look-ups are
            if (g.pushed[lane] != 0.0f || g.rubbed[lane] != 0.0f)
                impulses_.Keep(*key, {g.pushed[lane], g.rubbed[lane]});
        }
    }
    impulses_.End();
}

// Touches take speed away or pass it on but never make it: no body leaves the sweeps faster
// than the fastest given speed of the bodies it touches, so what the carried impulses of a
// pile no longer pressed have not given back within the sweeps does not throw it apart.
__attribute__((always_inline)) inline Vec2 VelocitySolve::CappedSpeed(size_t i) const {
    const Vec2 v = velocities_[i];
    const float speed = v.SqrLength();
    return speed > fastest_[i] ? v * RootOf(fastest_[i] / speed) : v;
}

}  // namespace mobtown::physics::crowd
