/*
 * Maps points and quads between a graphic's own plane and the screen, taking world x and y as
 * screen pixels. Derived graphics call ToScreen once, then pass the mapping to AddLocalQuad, whose
 * rectangle form builds four corners and hands them to the corner form, which adds the drawn
 * colour and material.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

namespace mobtown {

// Dereferences without a check: the object must carry a RectTransform.
RectTransform& Graphic::rectTransform() const { return *RectTransform::Of(gameObject()); }

bool Graphic::Contains(Vec2 screenPoint) const {
    const RectTransform& rt = rectTransform();
    Vec3 local = rt.InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return rt.rect().Contains({local.x, local.y});
}

UIToScreen Graphic::ToScreen() const {
    const RectTransform& rt = rectTransform();
    // Subtracting the mapped origin leaves the two axes as pure directions, with rotation and
    // scale but no translation.
    const Vec3 o = rt.TransformPoint({0, 0, 0}), x = rt.TransformPoint({1, 0, 0}),
               y = rt.TransformPoint({0, 1, 0});
    return {{o.x, o.y}, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}};
}

void Graphic::AddLocalQuad(UIDrawList& list, const UIToScreen& toScreen, const Texture* texture, Rect local,
                           Rect uv) const {
    const Vec2 mins = local.min(), maxs = local.max();
    const Vec2 corners[4] = {mins, {mins.x, maxs.y}, maxs, {maxs.x, mins.y}};
    AddLocalQuad(list, toScreen, texture, corners, uv);
}

void Graphic::AddLocalQuad(UIDrawList& list, const UIToScreen& toScreen, const Texture* texture,
                           const Vec2 (&local)[4], Rect uv, Vec2 screenShift) const {
    const Vec2 screen[4] = {toScreen(local[0]) + screenShift, toScreen(local[1]) + screenShift,
                            toScreen(local[2]) + screenShift, toScreen(local[3]) + screenShift};
    list.AddQuad(texture, screen, uv, drawnColor(), material);
}

}  // namespace mobtown
