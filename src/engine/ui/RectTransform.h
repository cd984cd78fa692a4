// The transform of a UI object: a rectangle laid out against its parent's rectangle by anchors,
// a pivot and offsets.
//
// Units are those of the parent's rectangle (canvas pixels at the root). The rectangle lies in
// the object's local x-y plane around its pivot; local rotation and scale apply as for any
// transform. The local position is the truth: the anchored position is read from it, so code
// that moves the object through Transform stays consistent. A change of size, anchors or pivot
// keeps the anchored positions of this object and of every UI object below it.
//
// A RectTransform without a RectTransform parent is a root: its parent rectangle is empty at the
// origin, so its rectangle is its size delta around its pivot, placed at the anchored position.
// The canvas of a screen is such a root with its size delta set to the screen's size.
#pragma once

#include <array>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace mobtown {

class Scene;

class RectTransform : public Transform {
public:
    /// Creates an active UI object under `parent` (a root when null) and returns its transform.
    static RectTransform* Create(Scene& scene, std::string name, Transform* parent = nullptr);
    /// A root canvas of `size`, its corner (0, 0) at the world origin: pivot and anchors at (0, 0).
    static RectTransform* CreateRoot(Scene& scene, std::string name, Vec2 size);
    /// The object's RectTransform, or null when it has a plain transform.
    static RectTransform* Of(const GameObject& object);

    /// Anchors, as fractions of the parent's rectangle (0 the left or bottom edge, 1 the other).
    /// Both (0.5, 0.5) by default: a fixed-size rectangle at the parent's centre.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    /// The point the rectangle is placed, scaled and turned about, as a fraction of its own size.
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 v);
    /// The pivot's offset from the anchor point (the anchors' span interpolated by the pivot).
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    /// The size minus the anchors' span: the full size when both anchors coincide.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    /// The lower-left corner's offset from the lower-left anchor, and the upper-right corner's from
    /// the upper-right anchor. Setting one moves that corner only.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    /// The rectangle in this object's own space (relative to the pivot).
    Rect rect() const { return RectIn(ParentRect()); }
    /// The rectangle in the parent's space, before this object's rotation and scale.
    Rect rectInParent() const;
    /// The parent's rectangle, or the empty one at the origin for a root.
    Rect ParentRect() const;
    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners() const;

private:
    Rect RectIn(Rect parentRect) const;
    Vec2 AnchorPoint(Rect parentRect) const;
    RectTransform* ParentRectTransform() const;
    // Sets the whole layout, keeping z and placing the pivot at `anchored`; children follow.
    void Layout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchored);
    // The parent's rectangle changed from `oldParent` to `newParent`: keep the anchored position.
    void FollowParent(Rect oldParent, Rect newParent);
    void ChildrenFollow(Rect oldRect);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace mobtown
