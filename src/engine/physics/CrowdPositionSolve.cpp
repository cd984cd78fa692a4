#include "engine/physics/CrowdPositionSolve.h"

#include <algorithm>
#include <cmath>

namespace mobtown::physics::crowd {

namespace {
// A position pass takes this part of an overlap between two bodies (beyond the slop) away, and at
// most kMostCorrection metres. New members appear overlapping their leader: a solve that cleared
// such overlaps at once shoved leaders ahead of their drive, and crowds grew larger and stole more
// than on Box2D, whose position iterations take a fifth each. A fifth over three passes still left
// two crowds that met head-on pressed into each other a second after they stopped. Two passes of
// nearly half each cleared them for a third less work, but a pile at rest then shivered about four
// times as often.
constexpr float kCorrection = 0.3f;
constexpr float kMostCorrection = 0.2f;

// One contact's part of a pass: `d` runs from a's circle to b's.
__attribute__((always_inline)) inline void Push(Vec2& a, Vec2& b, Vec2 d, const BodyContact& k) {
    const float d2 = d.SqrLength();
    if (d2 >= k.reach * k.reach) return;
    const float dist = RootOf(d2);
    const float depth = k.reach - dist;
    const float push = std::min(kCorrection * depth, kMostCorrection);
    const Vec2 move = dist > 1e-6f ? d * (push / dist) : Vec2{push, 0.0f};
    a -= move * k.shareA;
    b += move * (1.0f - k.shareA);
}

void Pass(std::span<SolverBody> solver, const SolveContacts& contacts, const WallMeter& walls) {
    // Bodies against bodies first, each contact in turn from where the ones before it left its
    // bodies.
    for (const BodyContact& k : contacts.bodies) {
        Vec2& a = solver[k.a].position;
        Vec2& b = solver[k.b].position;
        Push(a, b, b - a, k);
    }
    for (const ArmedContact& c : contacts.armed) {
        Vec2& a = solver[c.k.a].position;
        Vec2& b = solver[c.k.b].position;
        Push(a, b, (b + c.armB) - (a + c.armA), c.k);
    }
    // Then the static world, which has the last word.
    for (const WallContact& k : contacts.walls) {
        SolverBody& a = solver[k.solver];
        Contact c;
        walls.MeasureWall(k, a, c);
        if (c.depth > kSlop) a.position -= c.normal * (c.depth - kSlop);
    }
}
}  // namespace

void SolvePositions(std::span<SolverBody> bodies, const SolveContacts& contacts, const WallMeter& walls,
                    int passes) {
    for (int pass = 0; pass < passes; ++pass) Pass(bodies, contacts, walls);
}

}  // namespace mobtown::physics::crowd
