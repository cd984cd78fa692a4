// Sphere overlap, ray and box cast. Box2D finds the candidates on the plane; each shape is then
// tested as the upright prism it stands for: its footprint between its lowest and highest y.
#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DWorld.h"

namespace mobtown {
namespace {

// Longer rays are cut here: the town is far smaller, and Box2D's fractions stay precise.
constexpr float kMaxCastDistance = 10000.0f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool OnMask(int layer, int mask) { return (static_cast<uint32_t>(mask) >> layer) & 1u; }

template <typename F>
struct AabbQuery final : b2QueryCallback {
    explicit AabbQuery(F& f) : visit(f) {}
    bool ReportFixture(b2Fixture* fixture) override { return visit(fixture); }
    F& visit;
};

template <typename F>
void QueryBox(b2World& world, b2Vec2 lo, b2Vec2 hi, F&& visit) {
    AabbQuery<F> query(visit);
    b2AABB box;
    box.lowerBound = lo;
    box.upperBound = hi;
    world.QueryAABB(&query, box);
}

// The parameter interval [lo, hi] of the segment y(t) = y0 + t·dy that lies within [yMin, yMax].
bool SlabInterval(float y0, float dy, float yMin, float yMax, float& lo, float& hi) {
    if (std::fabs(dy) < 1e-9f) {
        if (y0 < yMin || y0 > yMax) return false;
        lo = -1e30f;
        hi = 1e30f;
        return true;
    }
    float a = (yMin - y0) / dy, b = (yMax - y0) / dy;
    lo = std::min(a, b);
    hi = std::max(a, b);
    return true;
}

// Keeps `results` sorted by distance, the nearest `capacity` hits; equal distances keep the
// order in which they were found.
void KeepNearest(RaycastHit* results, int capacity, int& count, const RaycastHit& hit) {
    if (count == capacity && !(hit.distance < results[count - 1].distance)) return;
    int i = count < capacity ? count++ : count - 1;
    while (i > 0 && results[i - 1].distance > hit.distance) {
        results[i] = results[i - 1];
        --i;
    }
    results[i] = hit;
}

// The 3D segment o→e against one shape's prism: the entry fraction and the surface normal.
bool SegmentHitsPrism(const b2Fixture& fixture, const ColliderSlot& slot, Vec3 o, Vec3 e, float& t,
                      Vec3& normal) {
    const b2Shape& shape = *fixture.GetShape();
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    const b2Vec2 p1{o.x, o.z}, p2{e.x, e.z};
    const bool startInside = shape.TestPoint(xf, p1);
    const bool startInSlab = o.y >= slot.yMin && o.y <= slot.yMax;
    if (startInside && startInSlab) return false;  // rays do not hit the shape they start in

    float t0 = 0, t1 = 1;  // the part of the segment over the footprint
    b2Vec2 sideNormal{0, 0};
    if ((p2 - p1).LengthSquared() < 1e-12f) {
        if (!startInside) return false;
    } else {
        b2RayCastOutput out;
        if (!startInside) {
            b2RayCastInput in{p1, p2, 1.0f};
            if (!shape.RayCast(&out, in, xf, 0)) return false;
            t0 = out.fraction;
            sideNormal = out.normal;
        }
        if (!shape.TestPoint(xf, p2)) {
            b2RayCastInput back{p2, p1, 1.0f};
            t1 = shape.RayCast(&out, back, xf, 0) ? 1.0f - out.fraction : t0;
        }
    }
    float v0, v1;
    if (!SlabInterval(o.y, e.y - o.y, slot.yMin, slot.yMax, v0, v1)) return false;
    float lo = std::max({t0, v0, 0.0f}), hi = std::min({t1, v1, 1.0f});
    if (lo > hi) return false;
    t = lo;
    if (!startInside && t0 >= v0)
        normal = {sideNormal.x, 0.0f, sideNormal.y};
    else
        normal = {0.0f, e.y > o.y ? -1.0f : 1.0f, 0.0f};
    return true;
}

}  // namespace

int PhysicsWorld::OverlapSphereNonAlloc(Vec3 center, float radius, Collider** results, int capacity,
                                        int layerMask) {
    if (capacity <= 0 || !(radius >= 0.0f) || !std::isfinite(radius) || !Finite(center)) return 0;
    Impl& I = *impl_;
    I.SyncStructure();
    int count = 0;
    QueryBox(I.world, {center.x - radius, center.z - radius}, {center.x + radius, center.z + radius},
             [&](b2Fixture* fixture) {
                 const ColliderSlot& slot = I.slots[SlotOf(fixture)];
                 if (!slot.collider || !OnMask(slot.object->layer(), layerMask)) return true;
                 // The sphere's cut at the height of the shape nearest to its centre.
                 float gap = std::max({0.0f, slot.yMin - center.y, center.y - slot.yMax});
                 if (gap > radius) return true;
                 b2CircleShape circle;
                 circle.m_radius = std::sqrt(radius * radius - gap * gap);
                 circle.m_p = {center.x, center.z};
                 b2Transform identity;
                 identity.SetIdentity();
                 if (b2TestOverlap(fixture->GetShape(), 0, &circle, 0, fixture->GetBody()->GetTransform(),
                                   identity))
                     results[count++] = slot.collider;
                 return count < capacity;
             });
    return count;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return RaycastNonAlloc(origin, direction, &hit, 1, maxDistance, layerMask) == 1;
}

int PhysicsWorld::RaycastNonAlloc(Vec3 origin, Vec3 direction, RaycastHit* results, int capacity,
                                  float maxDistance, int layerMask) {
    Vec3 d = direction.Normalized();
    if (capacity <= 0 || d.SqrLength() == 0.0f || !(maxDistance > 0.0f) || !Finite(origin) || !Finite(d))
        return 0;
    Impl& I = *impl_;
    I.SyncStructure();
    const float length = std::min(maxDistance, kMaxCastDistance);
    const Vec3 end = origin + d * length;
    int count = 0;
    QueryBox(I.world, {std::min(origin.x, end.x), std::min(origin.z, end.z)},
             {std::max(origin.x, end.x), std::max(origin.z, end.z)}, [&](b2Fixture* fixture) {
                 const ColliderSlot& slot = I.slots[SlotOf(fixture)];
                 if (!slot.collider || !OnMask(slot.object->layer(), layerMask)) return true;
                 float t;
                 Vec3 n;
                 if (!SegmentHitsPrism(*fixture, slot, origin, end, t, n)) return true;
                 RaycastHit hit;
                 hit.distance = t * length;
                 hit.point = origin + d * hit.distance;
                 hit.normal = n;
                 hit.collider = slot.collider;
                 hit.rigidbody = slot.owner ? slot.owner->rigidbody : nullptr;
                 KeepNearest(results, capacity, count, hit);
                 return true;
             });
    return count;
}

int PhysicsWorld::BoxCastNonAlloc(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit* results,
                                  int capacity, Quat orientation, float maxDistance, int layerMask) {
    Vec3 d = direction.Normalized();
    if (capacity <= 0 || d.SqrLength() == 0.0f || !(maxDistance >= 0.0f) || !Finite(center) || !Finite(d) ||
        !Finite(halfExtents))
        return 0;
    Impl& I = *impl_;
    I.SyncStructure();
    const float length = std::min(maxDistance, kMaxCastDistance);
    const Vec3 move = d * length;
    const float hx = std::max(std::fabs(halfExtents.x), 0.005f),
                hz = std::max(std::fabs(halfExtents.z), 0.005f);
    const float hy = std::fabs(halfExtents.y);

    b2PolygonShape box;
    box.SetAsBox(hx, hz);
    b2Transform start;
    start.Set({center.x, center.z}, YawToAngle(orientation.YawDegrees()));
    const b2Vec2 translation{move.x, move.z};
    // The swept area: the box's bounding circle at both ends.
    const float reach = std::sqrt(hx * hx + hz * hz);
    b2Vec2 lo{std::min(center.x, center.x + move.x) - reach, std::min(center.z, center.z + move.z) - reach};
    b2Vec2 hi{std::max(center.x, center.x + move.x) + reach, std::max(center.z, center.z + move.z) + reach};
    b2DistanceProxy boxProxy;
    boxProxy.Set(&box, 0);

    int count = 0;
    QueryBox(I.world, lo, hi, [&](b2Fixture* fixture) {
        const ColliderSlot& slot = I.slots[SlotOf(fixture)];
        if (!slot.collider || !OnMask(slot.object->layer(), layerMask)) return true;
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        // The fractions of the sweep during which the box's height range meets the shape's.
        float v0, v1;
        if (!SlabInterval(center.y, move.y, slot.yMin - hy, slot.yMax + hy, v0, v1)) return true;
        v0 = std::max(v0, 0.0f);
        v1 = std::min(v1, 1.0f);
        if (v0 > v1) return true;
        auto overlapsAt = [&](float lambda) {
            b2Transform at = start;
            at.p += lambda * translation;
            return b2TestOverlap(fixture->GetShape(), 0, &box, 0, xf, at);
        };
        RaycastHit hit;
        hit.collider = slot.collider;
        hit.rigidbody = slot.owner ? slot.owner->rigidbody : nullptr;
        if (v0 == 0.0f && overlapsAt(0.0f)) {
            hit.distance = 0.0f;
            hit.point = center;
            hit.normal = -d;
            KeepNearest(results, capacity, count, hit);
            return true;
        }
        float lambda = -1.0f;
        Vec3 normal{0.0f, move.y > 0 ? -1.0f : 1.0f, 0.0f};
        Vec3 point;
        b2ShapeCastInput in;
        in.proxyA.Set(fixture->GetShape(), 0);
        in.proxyB = boxProxy;
        in.transformA = xf;
        in.transformB = start;
        in.translationB = translation;
        b2ShapeCastOutput out;
        if (translation.LengthSquared() > 0.0f && b2ShapeCast(&out, &in) && out.lambda <= 1.0f) {
            if (out.lambda >= v0 && out.lambda <= v1) {
                lambda = out.lambda;
                // Box2D's normal points from the shape towards the box, which faces the caster.
                normal = {out.normal.x, 0.0f, out.normal.y};
                point = {out.point.x, center.y + move.y * lambda, out.point.y};
            } else if (out.lambda < v0 && overlapsAt(v0)) {
                lambda = v0;  // the box comes down on (or up under) the shape
            }
        } else if (v0 > 0.0f && overlapsAt(v0)) {
            lambda = v0;
        }
        if (lambda < 0.0f) return true;
        if (normal.y != 0.0f) point = center + move * lambda + Vec3{0.0f, normal.y > 0 ? -hy : hy, 0.0f};
        hit.distance = lambda * length;
        hit.point = point;
        hit.normal = normal;
        KeepNearest(results, capacity, count, hit);
        return true;
    });
    return count;
}

}  // namespace mobtown
