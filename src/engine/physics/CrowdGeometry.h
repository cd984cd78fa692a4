// Engine-private: the plane geometry of the crowd backend. Its shapes are circles and turned
// boxes (a box's frame: centre, unit x axis and half extents; its z axis is the x axis turned a
// quarter towards +z).
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace mobtown::physics::crowd {

struct Circle {
    Vec2 center;
    float radius = 0.0f;
};

struct Box {
    Vec2 center;
    Vec2 axis{1, 0};  // the box's local x in the world; local z is Perp(axis)
    Vec2 half;
    Vec2 ToLocal(Vec2 p) const;
    Vec2 ToWorld(Vec2 local) const;
    Vec2 DirectionToWorld(Vec2 d) const;
};

inline Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

/// Whether `p` lies more than `reach` outside the box along one of its axes, and so farther than
/// `reach` from it: a cheap test before measuring, with a millimetre's allowance for rounding.
inline bool FartherThan(const Box& b, Vec2 p, float reach) {
    const Vec2 d = p - b.center;
    const float x = std::fabs(d.x * b.axis.x + d.y * b.axis.y) - b.half.x;
    const float z = std::fabs(d.y * b.axis.x - d.x * b.axis.y) - b.half.y;
    return std::max(x, z) > reach + 1e-3f;
}
Vec2 AxisOf(float angle);

/// How deep two shapes overlap: `normal` points from the first towards the second, `depth` is
/// positive while they overlap, `point` sits halfway between the two surfaces.
struct Contact {
    Vec2 normal;
    float depth = 0.0f;
    Vec2 point;
};
bool Collide(const Circle& a, const Circle& b, Contact& out);
/// The box is the first shape: the normal points from it towards the circle.
bool Collide(const Box& a, const Circle& b, Contact& out);
/// The same as Collide, but also for separated shapes (then depth is negative).
void Measure(const Circle& a, const Circle& b, Contact& out);
void Measure(const Box& a, const Circle& b, Contact& out);
/// The same, but a centre inside the box leaves through the side of `cameFrom` (where it was
/// before the step) rather than the nearest face: a pressed crowd never pops out behind a wall.
void MeasureFrom(const Box& a, const Circle& b, Vec2 cameFrom, Contact& out);

bool Contains(const Circle& c, Vec2 p);
bool Contains(const Box& b, Vec2 p);
bool Overlap(const Box& a, const Box& b);

/// The segment p1→p2 entering the shape from outside: the fraction and the outward normal.
bool RayCast(const Circle& c, Vec2 p1, Vec2 p2, float& fraction, Vec2& normal);
bool RayCast(const Box& b, Vec2 p1, Vec2 p2, float& fraction, Vec2& normal);
/// The same against the box grown by `radius` on every side, corners rounded (a circle's sweep).
bool RayCastRounded(const Box& b, float radius, Vec2 p1, Vec2 p2, float& fraction, Vec2& normal);

/// A box swept by `translation` against a shape: the first fraction of contact, the normal from
/// the shape towards the box and the point where they meet.
bool CastBox(const Circle& shape, const Box& box, Vec2 translation, float& lambda, Vec2& normal, Vec2& point);
bool CastBox(const Box& shape, const Box& box, Vec2 translation, float& lambda, Vec2& normal, Vec2& point);

}  // namespace mobtown::physics::crowd
