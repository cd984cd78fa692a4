// Sphere overlap, ray and box cast. The backend finds the candidates on the plane and tests
// footprints; each shape is tested here as the upright prism it stands for: its footprint
// between its lowest and highest y.
#include <algorithm>
#include <cmath>

#include "engine/physics/WorldImpl.h"

namespace mobtown {
namespace {

// Longer rays are cut here: the town is far smaller, and the fractions stay precise.
constexpr float kMaxCastDistance = 10000.0f;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool OnMask(int layer, int mask) { return (static_cast<uint32_t>(mask) >> layer) & 1u; }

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
bool SegmentHitsPrism(const physics::Backend& backend, int shape, const ColliderSlot& slot, Vec3 o, Vec3 e,
                      float& t, Vec3& normal) {
    const Vec2 p1{o.x, o.z}, p2{e.x, e.z};
    const bool startInside = backend.TestPoint(shape, p1);
    const bool startInSlab = o.y >= slot.yMin && o.y <= slot.yMax;
    if (startInside && startInSlab) return false;  // rays do not hit the shape they start in

    float t0 = 0, t1 = 1;  // the part of the segment over the footprint
    Vec2 sideNormal;
    if ((p2 - p1).SqrLength() < 1e-12f) {
        if (!startInside) return false;
    } else {
        if (!startInside) {
            if (!backend.RayCast(shape, p1, p2, t0, sideNormal)) return false;
        }
        if (!backend.TestPoint(shape, p2)) {
            float back;
            Vec2 ignored;
            t1 = backend.RayCast(shape, p2, p1, back, ignored) ? 1.0f - back : t0;
        }
    }
    float v0, v1;
    if (!SlabInterval(o.y, e.y - o.y, slot.yMin, slot.yMax, v0, v1)) return false;
    float lo = std::max({t0, v0, 0.0f}), hi = std::min({t1, v1, 1.0f});
    if (lo > hi) return false;
    t = lo;
    if (!startInside && t0 >= v0)
        normal = FromPlane(sideNormal);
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
    auto visit = [&](int shape, int s) {
        const ColliderSlot& slot = I.slots[s];
        if (!slot.collider || !OnMask(slot.object->layer(), layerMask)) return true;
        // The sphere's cut at the height of the shape nearest to its centre.
        float gap = std::max({0.0f, slot.yMin - center.y, center.y - slot.yMax});
        if (gap > radius) return true;
        if (I.backend->OverlapsCircle(shape, {center.x, center.z}, std::sqrt(radius * radius - gap * gap)))
            results[count++] = slot.collider;
        return count < capacity;
    };
    I.backend->QueryBox({center.x - radius, center.z - radius}, {center.x + radius, center.z + radius},
                        visit);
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
    auto visit = [&](int shape, int s) {
        const ColliderSlot& slot = I.slots[s];
        if (!slot.collider || !OnMask(slot.object->layer(), layerMask)) return true;
        float t;
        Vec3 n;
        if (!SegmentHitsPrism(*I.backend, shape, slot, origin, end, t, n)) return true;
        RaycastHit hit;
        hit.distance = t * length;
        hit.point = origin + d * hit.distance;
        hit.normal = n;
        hit.collider = slot.collider;
        hit.rigidbody = slot.owner ? slot.owner->rigidbody : nullptr;
        KeepNearest(results, capacity, count, hit);
        return true;
    };
    I.backend->QueryBox({std::min(origin.x, end.x), std::min(origin.z, end.z)},
                        {std::max(origin.x, end.x), std::max(origin.z, end.z)}, visit);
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

    const float angle = YawToAngle(orientation.YawDegrees());
    const Vec2 start{center.x, center.z}, half{hx, hz}, translation{move.x, move.z};
    // The swept area: the box's bounding circle at both ends.
    const float reach = std::sqrt(hx * hx + hz * hz);
    const Vec2 lo{std::min(center.x, center.x + move.x) - reach,
                  std::min(center.z, center.z + move.z) - reach};
    const Vec2 hi{std::max(center.x, center.x + move.x) + reach,
                  std::max(center.z, center.z + move.z) + reach};

    int count = 0;
    auto visit = [&](int shape, int s) {
        const ColliderSlot& slot = I.slots[s];
        if (!slot.collider || !OnMask(slot.object->layer(), layerMask)) return true;
        // The fractions of the sweep during which the box's height range meets the shape's.
        float v0, v1;
        if (!SlabInterval(center.y, move.y, slot.yMin - hy, slot.yMax + hy, v0, v1)) return true;
        v0 = std::max(v0, 0.0f);
        v1 = std::min(v1, 1.0f);
        if (v0 > v1) return true;
        auto overlapsAt = [&](float lambda) {
            return I.backend->OverlapsBox(shape, start + translation * lambda, angle, half);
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
        float cast;
        Vec2 castNormal, castPoint;
        if (translation.SqrLength() > 0.0f &&
            I.backend->CastBox(shape, start, angle, half, translation, cast, castNormal, castPoint)) {
            if (cast >= v0 && cast <= v1) {
                lambda = cast;
                // The normal points from the shape towards the box, which faces the caster.
                normal = FromPlane(castNormal);
                point = {castPoint.x, center.y + move.y * lambda, castPoint.y};
            } else if (cast < v0 && overlapsAt(v0)) {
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
    };
    I.backend->QueryBox(lo, hi, visit);
    return count;
}

}  // namespace mobtown
