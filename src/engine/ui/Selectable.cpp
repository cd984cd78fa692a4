/*
 * Derives one visible state for a control from pointer, focus and interactable flags. Most event
 * methods change a flag and then call Refresh, which works out the state and hands it to the tint,
 * the animator trigger and the listener. Enabling and disabling also add and remove the object in
 * one shared list, which the directional focus search scans.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace mobtown {
namespace {

// Holds plain pointers and owns none of them: OnEnable adds an object and OnDisable must take it
// out, or the focus search would follow a dangling pointer.
std::vector<Selectable*>& Enabled() {
    static std::vector<Selectable*> selectables;
    return selectables;
}

// The one of four values that goes with `state`.
template <typename T>
const T& ByState(SelectionState state, const T& normal, const T& highlighted, const T& pressed,
                 const T& disabled) {
    switch (state) {
        case SelectionState::Normal:
            return normal;
        case SelectionState::Highlighted:
            return highlighted;
        case SelectionState::Pressed:
            return pressed;
        case SelectionState::Disabled:
            return disabled;
    }
    return normal;
}

}  // namespace

const std::string& AnimationTriggers::For(SelectionState state) const {
    return ByState(state, normal, highlighted, pressed, disabled);
}

Color ColorBlock::For(SelectionState state) const {
    return ByState(state, normal, highlighted, pressed, disabled);
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Drops a press in progress, so turning the control back on does not show it pressed.
    if (!on) pointerDown_ = false;
    Refresh();
}

SelectionState Selectable::state() const {
    if (!interactable_) return SelectionState::Disabled;
    // A press dragged off the object keeps pointerDown_, so coming back before the release shows
    // it pressed again.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_ || (selected_ && showFocus_)) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

RectTransform& Selectable::rectTransform() const { return *RectTransform::Of(gameObject()); }

Vec2 Selectable::ScreenCenter() const {
    auto corners = rectTransform().GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

Selectable* Selectable::FindSelectable(Vec2 direction) const {
    const Vec2 dir = direction.Normalized();
    const Vec2 from = ScreenCenter();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : Enabled()) {
        if (other == this || !other->interactable_ || other->GetComponentInParent<Canvas>() != canvas)
            continue;
        Vec2 offset = other->ScreenCenter() - from;
        float ahead = Vec2::Dot(dir, offset);
        // Also skips an object at the very same centre, whose zero offset would make the division
        // below 0 by 0.
        if (ahead <= 0) continue;
        // Straight ahead and near scores highest: the cosine over the distance.
        float score = ahead / offset.SqrLength();
        // Looking right, an object 100 straight ahead scores 100 / 10000 = 0.01, and one 50 ahead
        // and 50 aside scores 50 / 5000 = 0.01. On such a tie the one enabled first stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

const std::vector<Selectable*>& Selectable::All() { return Enabled(); }

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    Refresh();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    Refresh();
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (!interactable_) return;
    pointerDown_ = true;
    if (e.system) e.system->SetSelected(this, false);
    Refresh();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    Refresh();
}

void Selectable::OnEnable() {
    Enabled().push_back(this);
    Refresh();
}

void Selectable::OnDisable() {
    std::erase(Enabled(), this);
    // The flags are cleared without a Refresh; the next OnEnable brings the look up to date.
    pointerInside_ = pointerDown_ = false;
}

void Selectable::SetSelected(bool on, bool showFocus) {
    const bool changed = on != selected_;
    selected_ = on;
    showFocus_ = on && showFocus;
    Refresh();
    if (changed) OnSelectionChanged(on);
}

void Selectable::Refresh() {
    SelectionState now = state();
    // Set before the early return, so a changed colour or graphic takes effect even when the state
    // is the same.
    if (targetGraphic) targetGraphic->tint = colors.For(now);
    // shown_ starts as Normal, so without shownOnce_ a first refresh in that state would set no
    // trigger and tell no listener.
    if (shownOnce_ && now == shown_) return;
    // Recorded before the calls below, so a listener that causes another refresh in the same state
    // does not get called again.
    shown_ = now;
    shownOnce_ = true;
    if (Animator* a = animator.Get()) a->SetTrigger(triggers.For(now));
    if (onStateChanged) onStateChanged(now);
}

}  // namespace mobtown
