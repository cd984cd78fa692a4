#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace mobtown {

RectTransform& Graphic::rectTransform() const { return *RectTransform::Of(gameObject()); }

bool Graphic::Contains(Vec2 screenPoint) const {
    const RectTransform& rt = rectTransform();
    Vec3 local = rt.InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return rt.rect().Contains({local.x, local.y});
}

}  // namespace mobtown
