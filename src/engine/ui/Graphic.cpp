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
    const RectTransform& rt = rectTransform();
    const Vec2 mins = local.min(), maxs = local.max();
    const Vec2 corners[4] = {mins, {mins.x, maxs.y}, maxs, {maxs.x, mins.y}};
    Vec2 world[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 p = rt.TransformPoint({corners[i].x, corners[i].y, 0});
        world[i] = {p.x, p.y};
    }
    list.AddQuad(texture, world, uv, drawnColor());
}

}  // namespace mobtown
