/*
 * Computes the upright screen bounds of a mask's rectangle, and the overlap of two such
 * rectangles.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace mobtown {

Rect Mask::ScreenRect() const {
    const RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return {};
    const auto corners = rt->GetWorldCorners();
    // Starting from a real corner, not zero, keeps the bounds right wherever the rectangle lies.
    Vec2 lo{corners[0].x, corners[0].y}, hi = lo;
    for (const Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.max().x, b.max().x), y1 = std::min(a.max().y, b.max().y);
    // Rectangles that only share an edge count as not meeting.
    if (x1 <= x0 || y1 <= y0) return {a.x, a.y, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace mobtown
