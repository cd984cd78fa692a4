#include "engine/physics/CrowdGeometry.h"

#include <algorithm>
#include <cmath>

namespace mobtown::physics::crowd {
namespace {

constexpr float kTiny = 1e-9f;

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// A local-frame box at the origin, half extents h: the segment's entry from outside.
bool RayCastLocalBox(Vec2 h, Vec2 p1, Vec2 p2, float& fraction, Vec2& normal) {
    const Vec2 d = p2 - p1;
    float lower = 0.0f, upper = 1.0f;
    int index = -1;
    Vec2 n;
    const float p[2] = {p1.x, p1.y}, dd[2] = {d.x, d.y}, hh[2] = {h.x, h.y};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(dd[i]) < kTiny) {
            if (p[i] < -hh[i] || p[i] > hh[i]) return false;
            continue;
        }
        float t1 = (-hh[i] - p[i]) / dd[i], t2 = (hh[i] - p[i]) / dd[i];
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > lower) {
            lower = t1;
            index = i;
            n = i == 0 ? Vec2{s, 0} : Vec2{0, s};
        }
        upper = std::min(upper, t2);
        if (lower > upper) return false;
    }
    if (index < 0) return false;  // it starts inside
    fraction = lower;
    normal = n;
    return true;
}

bool RayCastLocalCircle(Vec2 c, float r, Vec2 p1, Vec2 p2, float& fraction, Vec2& normal) {
    const Vec2 s = p1 - c, d = p2 - p1;
    const float b = Vec2::Dot(s, s) - r * r;
    const float cc = Vec2::Dot(s, d), rr = Vec2::Dot(d, d);
    const float sigma = cc * cc - rr * b;
    if (sigma < 0.0f || rr < kTiny) return false;
    const float a = -(cc + std::sqrt(sigma));
    if (a < 0.0f || a > rr) return false;
    fraction = a / rr;
    normal = (s + d * fraction).Normalized();
    return true;
}

// Support extent of a box along a unit direction.
float Extent(const Box& b, Vec2 u) {
    return b.half.x * std::fabs(Vec2::Dot(b.axis, u)) + b.half.y * std::fabs(Vec2::Dot(Perp(b.axis), u));
}

void Corners(const Box& b, Vec2 out[4]) {
    const Vec2 x = b.axis * b.half.x, z = Perp(b.axis) * b.half.y;
    out[0] = b.center - x - z;
    out[1] = b.center + x - z;
    out[2] = b.center + x + z;
    out[3] = b.center - x + z;
}

// The middle of the corners of `b` that reach farthest along `direction`.
Vec2 SupportPoint(const Box& b, Vec2 direction) {
    Vec2 corners[4];
    Corners(b, corners);
    float best = -1e30f;
    for (const Vec2& c : corners) best = std::max(best, Vec2::Dot(c, direction));
    Vec2 sum;
    int n = 0;
    for (const Vec2& c : corners)
        if (Vec2::Dot(c, direction) >= best - 1e-4f) {
            sum += c;
            ++n;
        }
    return sum / static_cast<float>(n);
}

}  // namespace

Vec2 AxisOf(float angle) { return {std::cos(angle), std::sin(angle)}; }

Vec2 Box::ToLocal(Vec2 p) const {
    const Vec2 d = p - center;
    return {Vec2::Dot(d, axis), Vec2::Dot(d, Perp(axis))};
}
Vec2 Box::ToWorld(Vec2 l) const { return center + DirectionToWorld(l); }
Vec2 Box::DirectionToWorld(Vec2 d) const { return axis * d.x + Perp(axis) * d.y; }

void Measure(const Circle& a, const Circle& b, Contact& out) {
    const Vec2 delta = b.center - a.center;
    const float dist = delta.Length();
    out.normal = dist > 1e-6f ? delta / dist : Vec2{1, 0};
    out.depth = a.radius + b.radius - dist;
    out.point = ((a.center + out.normal * a.radius) + (b.center - out.normal * b.radius)) * 0.5f;
}

bool Collide(const Circle& a, const Circle& b, Contact& out) {
    const Vec2 delta = b.center - a.center;
    const float reach = a.radius + b.radius;
    if (delta.SqrLength() >= reach * reach) return false;
    Measure(a, b, out);
    return true;
}

void Measure(const Box& a, const Circle& b, Contact& out) {
    const Vec2 c = a.ToLocal(b.center);
    const Vec2 h = a.half;
    Vec2 n, surface;
    if (std::fabs(c.x) <= h.x && std::fabs(c.y) <= h.y) {
        // The centre is inside: out through the nearest face.
        const float dx = h.x - std::fabs(c.x), dz = h.y - std::fabs(c.y);
        if (dx < dz) {
            n = {Sign(c.x), 0};
            surface = {Sign(c.x) * h.x, c.y};
            out.depth = dx + b.radius;
        } else {
            n = {0, Sign(c.y)};
            surface = {c.x, Sign(c.y) * h.y};
            out.depth = dz + b.radius;
        }
    } else {
        surface = {std::clamp(c.x, -h.x, h.x), std::clamp(c.y, -h.y, h.y)};
        const Vec2 delta = c - surface;
        const float dist = delta.Length();
        n = dist > 1e-6f ? delta / dist : Vec2{1, 0};
        out.depth = b.radius - dist;
    }
    out.normal = a.DirectionToWorld(n);
    out.point = (a.ToWorld(surface) + (b.center - out.normal * b.radius)) * 0.5f;
}

void MeasureFrom(const Box& a, const Circle& b, Vec2 cameFrom, Contact& out) {
    const Vec2 c = a.ToLocal(b.center), from = a.ToLocal(cameFrom);
    const Vec2 h = a.half;
    const float outX = std::fabs(from.x) - h.x, outZ = std::fabs(from.y) - h.y;
    const bool alongX = outX >= outZ;
    // Before the step it faced one side: within that side's span, it is measured against that
    // face even once pushed into or past the box.
    if ((outX <= 0.0f && outZ <= 0.0f) || std::fabs(alongX ? c.y : c.x) > (alongX ? h.y : h.x)) {
        Measure(a, b, out);
        return;
    }
    const float side = Sign(alongX ? from.x : from.y);
    const Vec2 n = alongX ? Vec2{side, 0} : Vec2{0, side};
    const Vec2 surface = alongX ? Vec2{side * h.x, c.y} : Vec2{c.x, side * h.y};
    out.depth = (alongX ? h.x - side * c.x : h.y - side * c.y) + b.radius;
    out.normal = a.DirectionToWorld(n);
    out.point = (a.ToWorld(surface) + (b.center - out.normal * b.radius)) * 0.5f;
}

bool Collide(const Box& a, const Circle& b, Contact& out) {
    Measure(a, b, out);
    return out.depth > 0.0f;
}

bool Contains(const Circle& c, Vec2 p) { return (p - c.center).SqrLength() <= c.radius * c.radius; }

bool Contains(const Box& b, Vec2 p) {
    const Vec2 l = b.ToLocal(p);
    return std::fabs(l.x) <= b.half.x && std::fabs(l.y) <= b.half.y;
}

bool Overlap(const Box& a, const Box& b) {
    const Vec2 axes[4] = {a.axis, Perp(a.axis), b.axis, Perp(b.axis)};
    const Vec2 d = b.center - a.center;
    for (const Vec2& u : axes)
        if (std::fabs(Vec2::Dot(d, u)) > Extent(a, u) + Extent(b, u)) return false;
    return true;
}

bool RayCast(const Circle& c, Vec2 p1, Vec2 p2, float& fraction, Vec2& normal) {
    return RayCastLocalCircle(c.center, c.radius, p1, p2, fraction, normal);
}

bool RayCast(const Box& b, Vec2 p1, Vec2 p2, float& fraction, Vec2& normal) {
    Vec2 n;
    if (!RayCastLocalBox(b.half, b.ToLocal(p1), b.ToLocal(p2), fraction, n)) return false;
    normal = b.DirectionToWorld(n);
    return true;
}

bool RayCastRounded(const Box& b, float radius, Vec2 p1, Vec2 p2, float& fraction, Vec2& normal) {
    // The rounded box is two grown boxes and four corner circles: the first entry into any.
    const Vec2 l1 = b.ToLocal(p1), l2 = b.ToLocal(p2);
    const Vec2 h = b.half;
    bool hit = false;
    float best = 2.0f;
    Vec2 bestNormal;
    float t = 0.0f;
    Vec2 n;
    auto consider = [&](bool found) {
        if (found && t < best) {
            best = t;
            bestNormal = n;
            hit = true;
        }
    };
    consider(RayCastLocalBox({h.x + radius, h.y}, l1, l2, t, n));
    consider(RayCastLocalBox({h.x, h.y + radius}, l1, l2, t, n));
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        consider(RayCastLocalCircle(corner, radius, l1, l2, t, n));
    if (!hit) return false;
    fraction = best;
    normal = b.DirectionToWorld(bestNormal);
    return true;
}

bool CastBox(const Circle& shape, const Box& box, Vec2 translation, float& lambda, Vec2& normal,
             Vec2& point) {
    // In the moving box's frame the circle's centre runs backwards into the box grown by its radius.
    Vec2 outward;
    if (!RayCastRounded(box, shape.radius, shape.center, shape.center - translation, lambda, outward))
        return false;
    normal = -outward;  // from the circle towards the box
    point = shape.center + normal * shape.radius;
    return true;
}

bool CastBox(const Box& shape, const Box& box, Vec2 translation, float& lambda, Vec2& normal, Vec2& point) {
    // Separating axes over time: on each axis the span of the sweep during which the two
    // projections overlap; the boxes touch first at the latest entry, if no axis has left by then.
    const Vec2 axes[4] = {shape.axis, Perp(shape.axis), box.axis, Perp(box.axis)};
    float enter = -1e30f, exit = 1e30f;
    int enterAxis = -1;
    float enterSign = 1.0f;
    for (int i = 0; i < 4; ++i) {
        const Vec2 u = axes[i];
        const float cs = Vec2::Dot(shape.center, u), cb = Vec2::Dot(box.center, u);
        const float es = Extent(shape, u), eb = Extent(box, u);
        const float v = Vec2::Dot(translation, u);
        const float below = (cs - es) - (cb + eb);  // > 0: the box lies below the shape on u
        const float above = (cb - eb) - (cs + es);  // > 0: the box lies above it
        float t0, t1;
        if (std::fabs(v) < kTiny) {
            if (below > 0.0f || above > 0.0f) return false;
            continue;
        }
        if (v > 0.0f) {
            t0 = below / v;
            t1 = -above / v;
        } else {
            t0 = above / -v;
            t1 = -below / -v;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = v > 0.0f ? -1.0f : 1.0f;
        }
        exit = std::min(exit, t1);
    }
    if (enterAxis < 0 || enter <= 0.0f || enter > exit || enter > 1.0f) return false;
    lambda = enter;
    normal = axes[enterAxis] * enterSign;
    Box moved = box;
    moved.center = box.center + translation * lambda;
    // A face of the shape meets a corner of the box, or the other way round.
    point = enterAxis < 2 ? SupportPoint(moved, -normal) : SupportPoint(shape, normal);
    return true;
}

}  // namespace mobtown::physics::crowd
