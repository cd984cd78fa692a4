/*
 * Moves a content rectangle inside a viewport by dragging, gliding, springing back or snapping to
 * pages. Positions are handled as an offset between matching edges, and every move ends in
 * SetOffset, which notifies on change. During a drag OnDrag places the content while LateUpdate
 * measures its speed; after release LateUpdate uses that speed to glide, or follows the snap that
 * OnEndDrag started through SetPage.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace mobtown {
namespace {

// How far a drag `overshoot` past the bounds shows: less and less the further it goes, never
// more than the viewport's size.
float RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // An overshoot of 100 in a view of 400 shows as about 48.
    const float pulled = (1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1)) * viewSize;
    return overshoot < 0 ? -pulled : pulled;
}

}  // namespace

RectTransform& ScrollRect::viewport() const { return *RectTransform::Of(gameObject()); }

Vec2 ScrollRect::ScrollRange() const {
    const RectTransform* c = content.Get();
    if (!c) return {};
    const Rect cr = c->rectInParent(), vr = viewport().rect();
    // Content smaller than the viewport has no range, so it cannot scroll on that axis.
    return {std::max(0.0f, cr.width - vr.width), std::max(0.0f, cr.height - vr.height)};
}

Vec2 ScrollRect::Offset() const {
    const RectTransform* c = content.Get();
    if (!c) return {};
    const Rect cr = c->rectInParent(), vr = viewport().rect();
    // Left edges are compared in x and top edges in y. Scrolling to the far end therefore takes x
    // from 0 down to -range.x, but y from 0 up to range.y.
    return {cr.x - vr.x, cr.max().y - vr.max().y};
}

void ScrollRect::SetOffset(Vec2 offset) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vec2 now = Offset();
    // A resting list passes here every frame, so without this return the listener would be called
    // each time.
    if (now.x == offset.x && now.y == offset.y) return;
    c->SetAnchoredPosition(c->anchoredPosition() + (offset - now));
    Notify();
}

// Signed distance past the nearest bound, zero inside: with range.y 300, an offset of 320 gives 20
// and one of -15 gives -15.
Vec2 ScrollRect::Overshoot(Vec2 offset) const {
    const Vec2 range = ScrollRange();
    Vec2 over;
    if (offset.x > 0) over.x = offset.x;
    if (offset.x < -range.x) over.x = offset.x + range.x;
    if (offset.y < 0) over.y = offset.y;
    if (offset.y > range.y) over.y = offset.y - range.y;
    return over;
}

Vec2 ScrollRect::normalizedPosition() const {
    const Vec2 range = ScrollRange(), offset = Offset();
    // x runs from 0 at the left to 1 at the right, y from 1 at the top to 0 at the bottom: an
    // offset.y of 75 in a range of 300 gives 0.75. An axis without range reports its start.
    return {range.x > 0 ? -offset.x / range.x : 0.0f, range.y > 0 ? 1.0f - offset.y / range.y : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const Vec2 range = ScrollRange();
    SetOffset({-position.x * range.x, (1.0f - position.y) * range.y});
}

void ScrollRect::StopMovement() {
    velocity_ = {};
    snapping_ = false;
    snapVelocity_ = 0;
}

float ScrollRect::PagePosition() const {
    const Vec2 n = normalizedPosition();
    // Flipping y makes the first page 0 and the last page 1 on either axis.
    return PageAxis() == 0 ? n.x : 1.0f - n.y;
}

void ScrollRect::SetPage(int page, bool animate) {
    // Also keeps the divisor pageCount - 1 from being zero.
    if (pageCount < 2) return;
    page = std::clamp(page, 0, pageCount - 1);
    const bool changed = page != page_;
    page_ = page;
    velocity_ = {};
    snapVelocity_ = 0;
    snapping_ = animate;
    if (!animate) {
        const float at = float(page) / float(pageCount - 1);
        const Vec2 n = normalizedPosition();
        SetNormalizedPosition(PageAxis() == 0 ? Vec2{at, n.y} : Vec2{n.x, 1.0f - at});
    }
    // Called last, so the listener finds the page and movement state already updated.
    if (changed && onPageChanged) onPageChanged(page);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    // Grabbing the content ends a glide or a page snap still under way.
    StopMovement();
    dragging_ = true;
    dragStartOffset_ = lastOffset_ = Offset();
    // From where the pointer went down: the content stays under the finger from its first pixel.
    const Vec3 local = viewport().InverseTransformPoint({e.pressPosition.x, e.pressPosition.y, 0});
    dragStartPointer_ = {local.x, local.y};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    const Vec3 local = viewport().InverseTransformPoint({e.position.x, e.position.y, 0});
    const Vec2 moved = Vec2{local.x, local.y} - dragStartPointer_;
    // Measured from the start of the drag, not from the last event, so the rubber band's damping
    // does not build up from one event to the next.
    Vec2 offset = dragStartOffset_ + Vec2{horizontal ? moved.x : 0.0f, vertical ? moved.y : 0.0f};
    const Vec2 over = Overshoot(offset);
    if (movementType == MovementType::Clamped) {
        offset = offset - over;
    } else {
        const Rect view = viewport().rect();
        // Swaps the raw overshoot for its damped size; inside the bounds both terms are zero.
        offset.x += RubberBand(over.x, view.width) - over.x;
        offset.y += RubberBand(over.y, view.height) - over.y;
    }
    SetOffset(offset);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (pageCount < 2) return;
    // One page at most per drag, and only past the threshold.
    const float pageSize = 1.0f / float(pageCount - 1);
    const float d = PagePosition() - pageSize * float(page_);
    int next = page_;
    // With five pages a page spans 0.25, and a moveThreshold of 0.3 asks for 0.075. From page 1,
    // at 0.25, a release at 0.34 goes on to page 2, while one at 0.30 returns to page 1.
    if (std::fabs(d) >= pageSize * moveThreshold) next += d > 0 ? 1 : -1;
    // Called even when the page stays the same, since the content must still slide back into
    // place; SetPage clamps a step past either end.
    SetPage(next, true);
}

void ScrollRect::OnEnable() {
    StopMovement();
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content.Get()) return;
    const float dt = Time::unscaledDeltaTime();
    if (dragging_) {
        // The drag's speed, smoothed over the last frames: what a release glides on with.
        if (dt > 0) {
            const Vec2 now = (Offset() - lastOffset_) * (1.0f / dt);
            // The new speed's weight grows with the frame time: 0.2 for a frame of 0.02 s, capped
            // at 1 so that a long frame cannot overshoot the measured speed.
            velocity_ = velocity_ + (now - velocity_) * std::min(1.0f, dt * 10.0f);
        }
        lastOffset_ = Offset();
        return;
    }
    if (snapping_) {
        const float target = float(page_) / float(pageCount - 1);
        float at = PagePosition();
        // Within 0.001 the position takes the target's exact value, which lets the equality test
        // below end the snap.
        at = std::fabs(at - target) < 0.001f ? target
                                             : SmoothDamp(at, target, snapVelocity_, pageSnapTime, dt);
        if (at == target) snapping_ = false;
        const Vec2 n = normalizedPosition();
        SetNormalizedPosition(PageAxis() == 0 ? Vec2{at, n.y} : Vec2{n.x, 1.0f - at});
        return;
    }
    Vec2 offset = Offset();
    const Vec2 over = Overshoot(offset);
    // Pointers let one loop body serve both axes, and writes through v and p land in velocity_ and
    // offset.
    float* speed[2] = {&velocity_.x, &velocity_.y};
    float* at[2] = {&offset.x, &offset.y};
    const float overs[2] = {over.x, over.y};
    for (int axis = 0; axis < 2; ++axis) {
        float& v = *speed[axis];
        float& p = *at[axis];
        if (movementType == MovementType::Elastic && overs[axis] != 0) {
            // Back inside: a spring to the nearest bound.
            const float bound = p - overs[axis];
            p = SmoothDamp(p, bound, v, elasticity, dt);
            if (std::fabs(p - bound) < 0.01f) {
                p = bound;
                v = 0;
            }
            continue;
        }
        if (!inertia) {
            v = 0;
            continue;
        }
        // The rate is the share of speed kept per second, so the slowdown does not depend on the
        // frame rate: at 0.25, half remains after 0.5 s.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
    }
    if (movementType == MovementType::Clamped) {
        // Tested after the glide step, which may have carried the content past a bound; the speed
        // on that axis is dropped so it stops there.
        const Vec2 clampOver = Overshoot(offset);
        offset = offset - clampOver;
        if (clampOver.x != 0) velocity_.x = 0;
        if (clampOver.y != 0) velocity_.y = 0;
    }
    SetOffset(offset);
    lastOffset_ = Offset();
}

void ScrollRect::Notify() {
    if (onValueChanged) onValueChanged(normalizedPosition());
}

}  // namespace mobtown
