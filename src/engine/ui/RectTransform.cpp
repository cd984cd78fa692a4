/*
 * Derives a UI rectangle from its parent's rectangle, the anchors, pivot and size delta, and
 * stores the placement only as the local position. Changes to size, anchors or pivot go through
 * Layout, which moves this pivot and then walks down through ChildrenFollow and FollowParent. Each
 * level passes on its old rectangle, because the anchored position can only be recovered against
 * the rectangle it was set in.
 */
#include "engine/ui/RectTransform.h"

#include <memory>

#include "engine/core/Scene.h"

namespace mobtown {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 XY(Vec3 v) { return {v.x, v.y}; }
}  // namespace

RectTransform* RectTransform::Create(Scene& scene, std::string name, Transform* parent) {
    GameObject* go = scene.CreateGameObject(std::move(name), parent, std::make_unique<RectTransform>());
    auto* rt = static_cast<RectTransform*>(&go->transform());
    // The new object sits at the parent's origin; put its pivot where the anchors say.
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

RectTransform* RectTransform::CreateRoot(Scene& scene, std::string name, Vec2 size) {
    RectTransform* rt = Create(scene, std::move(name));
    rt->Layout({0, 0}, {0, 0}, {0, 0}, size, {0, 0});
    return rt;
}

RectTransform* RectTransform::Of(const GameObject& object) {
    return dynamic_cast<RectTransform*>(&object.transform());
}

RectTransform* RectTransform::ParentRectTransform() const { return dynamic_cast<RectTransform*>(parent()); }

Rect RectTransform::ParentRect() const {
    const RectTransform* p = ParentRectTransform();
    return p ? p->rect() : Rect{};
}

// With a parent 400 wide, anchors 0 and 1, size delta -20 and pivot 0.5, the width is 380 and x is
// -190.
Rect RectTransform::RectIn(Rect parentRect) const {
    const Vec2 size = Mul(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-Mul(size, pivot_), size};
}

// The result is in the parent's own space, whose origin is the parent's pivot, hence the added
// corner position.
Vec2 RectTransform::AnchorPoint(Rect parentRect) const {
    const Vec2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parentRect.position() + Mul(parentRect.size(), anchor);
}

Vec2 RectTransform::anchoredPosition() const { return XY(localPosition()) - AnchorPoint(ParentRect()); }

Rect RectTransform::rectInParent() const {
    const Rect own = rect();
    return Rect{XY(localPosition()) + own.position(), own.size()};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.max().y, 0}),
            TransformPoint({r.max().x, r.max().y, 0}), TransformPoint({r.max().x, r.y, 0})};
}

void RectTransform::Layout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchored) {
    const Rect parentRect = ParentRect();
    // Must be read before the fields below change, or the children would see no difference.
    const Rect oldRect = RectIn(parentRect);
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    const Vec2 p = AnchorPoint(parentRect) + anchored;
    SetLocalPosition({p.x, p.y, localPosition().z});
    ChildrenFollow(oldRect);
}

void RectTransform::ChildrenFollow(Rect oldRect) {
    const Rect newRect = rect();
    // An unchanged rectangle ends the walk. A new pivot alone does change it, since the corner is
    // measured from the pivot.
    if (newRect == oldRect) return;
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->FollowParent(oldRect, newRect);
}

void RectTransform::FollowParent(Rect oldParent, Rect newParent) {
    // The parent already has its new layout, so rect() would give the new size here; the old one
    // must be rebuilt from the rectangle passed in.
    const Rect oldRect = RectIn(oldParent);
    // If the parent grows from 200 to 300 wide about a central pivot, a child anchored at its
    // right edge sees its anchor point go from 100 to 150 and moves by 50.
    const Vec2 p = XY(localPosition()) - AnchorPoint(oldParent) + AnchorPoint(newParent);
    SetLocalPosition({p.x, p.y, localPosition().z});
    ChildrenFollow(oldRect);
}

// The anchored position in the arguments is read before Layout alters any field, so it is the old
// value that is kept.
void RectTransform::SetAnchorMin(Vec2 v) { Layout(v, anchorMax_, pivot_, sizeDelta_, anchoredPosition()); }
void RectTransform::SetAnchorMax(Vec2 v) { Layout(anchorMin_, v, pivot_, sizeDelta_, anchoredPosition()); }
void RectTransform::SetPivot(Vec2 v) { Layout(anchorMin_, anchorMax_, v, sizeDelta_, anchoredPosition()); }
void RectTransform::SetSizeDelta(Vec2 v) { Layout(anchorMin_, anchorMax_, pivot_, v, anchoredPosition()); }

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Moving the pivot changes no size, so no child needs to follow.
    const Vec2 p = AnchorPoint(ParentRect()) + v;
    SetLocalPosition({p.x, p.y, localPosition().z});
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 shift = v - offsetMin();
    // Moving the corner by 10 on a size of 100 with pivot 0.5 gives size 90 and shifts the pivot
    // by 5: the lower edge goes from -50 to -40 and the upper stays at 50.
    Layout(anchorMin_, anchorMax_, pivot_, sizeDelta_ - shift,
           anchoredPosition() + Mul(shift, Vec2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 shift = v - offsetMax();
    Layout(anchorMin_, anchorMax_, pivot_, sizeDelta_ + shift, anchoredPosition() + Mul(shift, pivot_));
}

}  // namespace mobtown
