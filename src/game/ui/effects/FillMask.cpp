#include "game/ui/effects/FillMask.h"

#include "engine/core/Math.h"

namespace mobtown {

void FillMask::Awake() {
    RectTransform* rt = mRectTransform();
    if (!rt) return;
    originWidth = rt->rect().width;
    originHeight = rt->ParentRect().height;
}

void FillMask::SetValue(float v) {
    RectTransform* rt = mRectTransform();
    if (!rt) return;
    // The size delta is the size less the anchors' span of the parent.
    const Vec2 anchors = rt->anchorMax() - rt->anchorMin(), parent = rt->ParentRect().size();
    const Vec2 span{anchors.x * parent.x, anchors.y * parent.y};
    rt->SetSizeDelta(Vec2{originWidth, originHeight * Clamp01(v)} - span);
}

}  // namespace mobtown
