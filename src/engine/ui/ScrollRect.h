// A scroll list: content larger than its viewport (this object's rectangle), moved by dragging,
// gliding on after a release and slowing down (inertia), held inside its bounds (clamped) or
// pulled back to them (elastic). With pages, a release settles on a page instead: the page the
// drag started from, or the next one when the drag went past `moveThreshold` of a page, one
// page at most per drag.
//
// Positions are normalised: (0, 0) shows the content's left and bottom ends, (1, 1) its right
// and top ends. Other drag handlers on this object hear the same drags (a pager of the game).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace mobtown {

class RectTransform;

enum class MovementType {
    Clamped,  ///< the content never leaves its bounds
    Elastic,  ///< a drag stretches past the bounds and the content springs back on release
};

class ScrollRect : public Component, public DragHandler {
public:
    /// What moves; a child of this object, anchored and pivoted at its top-left corner.
    WeakRef<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Elastic: seconds the content takes to spring back.
    float elasticity = 0.1f;
    /// Glide on after a release.
    bool inertia = true;
    /// The share of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;

    /// Pages along the scrolling axis (horizontal when both): 0 or 1 scrolls freely.
    int pageCount = 0;
    /// The share of a page a drag must pass to turn it.
    float moveThreshold = 0.3f;
    /// Seconds of the glide to a page.
    float pageSnapTime = 0.15f;
    /// Told the new page each time it changes.
    std::function<void(int)> onPageChanged;
    /// Told the normalised position whenever the content moves.
    std::function<void(Vec2)> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    /// Canvas units per second.
    Vec2 velocity() const { return velocity_; }
    /// Ends any glide or spring; the content stays where it is.
    void StopMovement();
    bool dragging() const { return dragging_; }

    int page() const { return page_; }
    /// Goes to `page` (clamped to the pages), gliding or at once.
    void SetPage(int page, bool animate = true);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    RectTransform& viewport() const;
    // How far the content can move (content size minus viewport size, never negative).
    Vec2 ScrollRange() const;
    // The content's offset from showing its top-left corner: x <= 0 goes right, y >= 0 goes down.
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);
    // How far `offset` lies outside the bounds, per axis.
    Vec2 Overshoot(Vec2 offset) const;
    int PageAxis() const { return horizontal ? 0 : 1; }
    float PagePosition() const;  // normalised position along the page axis
    void Notify();

    Vec2 velocity_;
    Vec2 dragStartOffset_, dragStartPointer_, lastOffset_;
    bool dragging_ = false;
    int page_ = 0;
    bool snapping_ = false;
    float snapVelocity_ = 0;
};

}  // namespace mobtown
