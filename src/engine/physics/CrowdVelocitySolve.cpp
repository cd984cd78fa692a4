#include "engine/physics/CrowdVelocitySolve.h"

#include <algorithm>
#include <cmath>

namespace mobtown::physics::crowd {

namespace {
// Bodies rubbing past each other or along a wall are dragged along, as the Box2D backend's
// fixtures do: a contact takes away sliding up to this much of the approach it took away. Without
// it a leader slips through the members ahead of it and its crowd strings out behind, and a body
// driven into a wall at a slant slides along it nearly at its full speed.
constexpr float kFriction = 0.6f;
}  // namespace

void VelocitySolve::Reserve(size_t rows) {
    rows_.reserve(rows);
    rowKeys_.reserve(rows);
    impulses_.Reserve(rows);
}

// Each sweep takes away the approaching part of every touch's velocities, shared as the pushes
// are, and the sliding along it as far as friction allows; what a touch took away adds up over
// the sweeps and may be given back, but never so far that it pulls, so a crowd's weight holds
// back a body driven into it and nothing bounces off. The step moved every body by the velocity
// it was given; it moves by what the touches made of it instead. Without this a leader, whose
// velocity the game sets on every frame, walked through its own crowd and slid along walls at its
// full speed, which only the overlaps of the position passes held back.
void VelocitySolve::Solve(std::span<SolverBody> bodies, const VelocityContacts& contacts,
                          const WallMeter& walls, float dt, int sweeps) {
    const float inverseDt = dt > 0.0f ? 1.0f / dt : 0.0f;
    rows_.clear();
    rowKeys_.clear();
    for (size_t i = 0; i < contacts.bodies.size(); ++i) {
        const BodyContact& k = contacts.bodies[i];
        AddBodyRow(bodies, k, bodies[k.b].position - bodies[k.a].position, inverseDt, contacts.bodyKeys[i]);
    }
    for (size_t i = 0; i < contacts.armed.size(); ++i) {
        const ArmedContact& c = contacts.armed[i];
        AddBodyRow(bodies, c.k, (bodies[c.k.b].position + c.armB) - (bodies[c.k.a].position + c.armA),
                   inverseDt, contacts.armedKeys[i]);
    }
    const size_t bodyRows = rows_.size();
    for (size_t i = 0; i < contacts.walls.size(); ++i) {
        const WallContact& k = contacts.walls[i];
        const SolverBody& a = bodies[k.solver];
        Contact c;
        walls.MeasureWall(k, a, c);
        if (c.depth > 0.0f)
            AddRow(k.solver, -1, c.normal, kSlop - (c.depth - Vec2::Dot(a.moved, c.normal)), 1.0f, inverseDt,
                   contacts.wallKeys[i]);
    }
    WarmStart(bodies, bodyRows);
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (size_t i = 0; i < bodyRows; ++i) {
            VelocityRow& r = rows_[i];
            SolverBody& a = bodies[r.a];
            SolverBody& b = bodies[r.b];
            const float shareB = 1.0f - r.shareA;
            const float approach = -(Vec2::Dot(b.velocity - a.velocity, r.normal) + r.allowed);
            const float pushed = std::max(r.pushed + approach, 0.0f), push = pushed - r.pushed;
            r.pushed = pushed;
            a.velocity -= r.normal * (push * r.shareA);
            b.velocity += r.normal * (push * shareB);
            const Vec2 t = Perp(r.normal);
            const float most = pushed * kFriction;
            const float rubbed = std::clamp(r.rubbed - Vec2::Dot(b.velocity - a.velocity, t), -most, most);
            const float rub = rubbed - r.rubbed;
            r.rubbed = rubbed;
            a.velocity -= t * (rub * r.shareA);
            b.velocity += t * (rub * shareB);
        }
        for (size_t i = bodyRows; i < rows_.size(); ++i) {
            VelocityRow& r = rows_[i];
            SolverBody& a = bodies[r.a];
            const float approach = Vec2::Dot(a.velocity, r.normal) - r.allowed;
            const float pushed = std::max(r.pushed + approach, 0.0f), push = pushed - r.pushed;
            r.pushed = pushed;
            a.velocity -= r.normal * push;
            const Vec2 t = Perp(r.normal);
            const float most = pushed * kFriction;
            const float rubbed = std::clamp(r.rubbed + Vec2::Dot(a.velocity, t), -most, most);
            const float rub = rubbed - r.rubbed;
            r.rubbed = rubbed;
            a.velocity -= t * rub;
        }
    }
    CapSpeeds(bodies);
    KeepImpulses();
    for (SolverBody& k : bodies) k.position += (k.velocity - k.given) * dt;
}

// A touch's row in the sweeps, from where the step left the two: between circles the normal runs
// from a's towards b's; a wall's (b < 0) runs from the circle into it.
void VelocitySolve::AddRow(int a, int b, Vec2 normal, float gap, float shareA, float inverseDt,
                           uint64_t key) {
    rowKeys_.push_back(key);
    // Two apart when the step began keep the approach that only just closes the gap between
    // them, so that what they make of their velocities moves them up to each other rather
    // than back apart.
    rows_.push_back({a, b, normal, std::max(gap, 0.0f) * inverseDt, shareA, 0.0f, 0.0f});
}

void VelocitySolve::AddBodyRow(std::span<const SolverBody> bodies, const BodyContact& k, Vec2 d,
                               float inverseDt, uint64_t key) {
    const float touching = k.reach + kSlop;
    const float d2 = d.SqrLength();
    if (d2 >= touching * touching) return;
    const float dist = std::sqrt(d2);
    const Vec2 n = dist > 1e-6f ? d * (1.0f / dist) : Vec2{1, 0};
    const SolverBody& a = bodies[k.a];
    const SolverBody& b = bodies[k.b];
    AddRow(k.a, k.b, n, Vec2::Dot(d - b.moved + a.moved, n) - k.reach, k.shareA, inverseDt, key);
}

// Each touch starts from the impulses the same pair of shapes ended the last step with
// (CrowdImpulseCache.h): a crowd pressed into a pile from every side holds only when a touch
// deep in it carries the push of every row behind, which builds up over steps, not within
// the sweeps of one.
void VelocitySolve::WarmStart(std::span<SolverBody> bodies, size_t bodyRows) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        VelocityRow& r = rows_[i];
        const Impulse last = impulses_.Last(rowKeys_[i]);
        r.pushed = last.normal;
        r.rubbed = std::clamp(last.tangent, -kFriction * last.normal, kFriction * last.normal);
        SolverBody& a = bodies[r.a];
        const Vec2 t = Perp(r.normal);
        if (i < bodyRows) {
            const Vec2 impulse = r.normal * r.pushed + t * r.rubbed;
            a.velocity -= impulse * r.shareA;
            bodies[r.b].velocity += impulse * (1.0f - r.shareA);
        } else {
            a.velocity -= r.normal * r.pushed + t * r.rubbed;
        }
    }
}

// Touches take speed away or pass it on but never make it: no body leaves the sweeps faster
// than the fastest given speed of the bodies it touches, so what the carried impulses of a
// pile no longer pressed have not given back within the sweeps does not throw it apart.
void VelocitySolve::CapSpeeds(std::span<SolverBody> bodies) {
    for (SolverBody& k : bodies) k.fastest = k.given.SqrLength();
    for (int round = 0; round < 2; ++round)
        for (const VelocityRow& r : rows_)
            if (r.b >= 0)
                bodies[r.a].fastest = bodies[r.b].fastest =
                    std::max(bodies[r.a].fastest, bodies[r.b].fastest);
    for (SolverBody& k : bodies) {
        const float speed = k.velocity.SqrLength();
        if (speed > k.fastest) k.velocity = k.velocity * std::sqrt(k.fastest / speed);
    }
}

void VelocitySolve::KeepImpulses() {
    impulses_.Begin(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) impulses_.Keep(rowKeys_[i], {rows_[i].pushed, rows_[i].rubbed});
    impulses_.End();
}

}  // namespace mobtown::physics::crowd
