#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

namespace mobtown {

RectTransform& Graphic::rectTransform() const { return *RectTransform::Of(gameObject()); }

bool Graphic::Contains(Vec2 screenPoint) const {
    const RectTransform& rt = rectTransform();
    Vec3 local = rt.InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return rt.rect().Contains({local.x, local.y});
}

void Graphic::AddLocalQuad(UIDrawList& list, const Texture* texture, Rect local, Rect uv) const {
    const Vec2 mins = local.min(), maxs = local.max();
    const Vec2 corners[4] = {mins, {mins.x, maxs.y}, maxs, {maxs.x, mins.y}};
    AddLocalQuad(list, texture, corners, uv);
}

void Graphic::AddLocalQuad(UIDrawList& list, const Texture* texture, const Vec2 (&local)[4], Rect uv,
                           Vec2 screenShift) const {
    const RectTransform& rt = rectTransform();
    Vec2 world[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 p = rt.TransformPoint({local[i].x, local[i].y, 0});
        world[i] = Vec2{p.x, p.y} + screenShift;
    }
    list.AddQuad(texture, world, uv, drawnColor(), material);
}

}  // namespace mobtown
