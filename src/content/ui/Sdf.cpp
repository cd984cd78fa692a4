/*
 * Builds pictures from distance functions. Each shape function returns a closure that owns its
 * parameters, and Ring, Union, Subtract, Intersect and Rotate wrap other closures, so a shape is a
 * tree evaluated point by point. Painter::Rasterise samples every layer at each pixel centre,
 * turns the distance into coverage and blends the layers in the order they were filled.
 */
#include "content/ui/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Texture.h"

namespace mobtown::content::sdf {

Shape Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return (p - centre).Length() - radius; };
}

// Measures to a box shrunk by the radius, then takes the radius off again. With half {10, 5} and
// radius 2, a point 13 to the right gives d = {5, -3}: 5 + 0 - 2 = 3, its true distance from the
// edge.
Shape RoundedBox(Vec2 centre, Vec2 half, float radius) {
    return [=](Vec2 p) {
        const Vec2 d{std::fabs(p.x - centre.x) - half.x + radius,
                     std::fabs(p.y - centre.y) - half.y + radius};
        const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        return outside.Length() + std::min(std::max(d.x, d.y), 0.0f) - radius;
    };
}

Shape Segment(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        const Vec2 ab = b - a, ap = p - a;
        const float len2 = ab.SqrLength();
        // t is the nearest place along the stroke, clamped to its ends, which makes the caps
        // round. When a equals b, t is 0 and the shape is a circle.
        const float t = len2 > 0 ? std::clamp(Vec2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return (ap - ab * t).Length() - radius;
    };
}

// Distance to the nearest edge, signed by the even-odd rule.
Shape Polygon(std::vector<Vec2> points) {
    return [pts = std::move(points)](Vec2 p) {
        float best = 1e30f;
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[j], b = pts[i], e = b - a, w = p - a;
            const float t = std::clamp(Vec2::Dot(w, e) / std::max(e.SqrLength(), 1e-12f), 0.0f, 1.0f);
            best = std::min(best, (w - e * t).SqrLength());
            // Counts edges crossed by a ray going right from p. The first test is true only when
            // the edge's ends lie on different sides of p.y, so the division never meets a level
            // edge.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
                inside = !inside;
        }
        const float d = std::sqrt(best);
        return inside ? -d : d;
    };
}

Shape Ring(Shape shape, float width) {
    return [shape = std::move(shape), width](Vec2 p) { return std::fabs(shape(p)) - width / 2; };
}
Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape Subtract(Shape from, Shape cut) {
    // Negating a distance swaps inside and outside, so this keeps the points inside `from` and
    // outside `cut`.
    return [from = std::move(from), cut = std::move(cut)](Vec2 p) { return std::max(from(p), -cut(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}
Shape Rotate(Shape shape, Vec2 centre, float degrees) {
    // The sample point is turned the opposite way, which makes the shape itself appear turned by
    // +degrees.
    const float r = -degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(r), s = std::sin(r);
    return [shape = std::move(shape), centre, c, s](Vec2 p) {
        const Vec2 d = p - centre;
        return shape(centre + Vec2{d.x * c - d.y * s, d.x * s + d.y * c});
    };
}

std::unique_ptr<Texture> Painter::Rasterise() const {
    auto texture = std::make_unique<Texture>(width_, height_, Color::Clear());
    std::vector<uint8_t> rgba(size_t(width_) * size_t(height_) * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            // Colour not premultiplied, painted "over" layer by layer.
            float r = 0, g = 0, b = 0, a = 0;
            for (const Layer& layer : layers_) {
                // Distance -0.5 or less is full cover, 0 is half and 0.5 or more is none: a ramp
                // one pixel wide.
                const float cover = std::clamp(0.5f - layer.shape(p), 0.0f, 1.0f) * layer.color.a;
                if (cover <= 0) continue;
                // Never zero, since cover is above 0 here. Half-covering white over opaque black
                // gives out = 1 and r = 0.5.
                const float out = cover + a * (1 - cover);
                r = (layer.color.r * cover + r * a * (1 - cover)) / out;
                g = (layer.color.g * cover + g * a * (1 - cover)) / out;
                b = (layer.color.b * cover + b * a * (1 - cover)) / out;
                a = out;
            }
            uint8_t* px = &rgba[(size_t(y) * size_t(width_) + size_t(x)) * 4];
            px[0] = uint8_t(std::lround(r * 255));
            px[1] = uint8_t(std::lround(g * 255));
            px[2] = uint8_t(std::lround(b * 255));
            px[3] = uint8_t(std::lround(a * 255));
        }
    texture->SetPixels(rgba);
    return texture;
}

}  // namespace mobtown::content::sdf
