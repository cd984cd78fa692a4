/*
 * Turns presses, drags and sideways moves into a value and shows it by moving anchors. Each input
 * ends in SetValue, which limits the value, redraws and then tells the listener if it changed.
 * Pointer input gets there as a fraction of the rectangle's width, key and stick input as a step.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace mobtown {

void Slider::SetValue(float v, bool notify) {
    // The ends may be given in reverse, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    Show();
    if (changed && notify && onValueChanged) onValueChanged(v);
}

float Slider::normalizedValue() const {
    // An empty range counts as 0 instead of dividing by zero.
    return maxValue == minValue ? 0.0f : Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(minValue + (maxValue - minValue) * Clamp01(t), notify);
}

void Slider::SetFromScreen(Vec2 screenPoint) {
    const RectTransform& rt = rectTransform();
    const Vec3 local = rt.InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    const Rect r = rt.rect();
    // With r.x = -100 and a width of 200, a press at local x 50 gives 150 / 200 = 0.75.
    if (r.width > 0) SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (interactable()) SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (interactable() && isActiveAndEnabled()) SetFromScreen(e.position);
}

bool Slider::OnMove(Vec2 direction) {
    if (direction.x == 0) return false;  // up and down move the focus on
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value_ + (direction.x > 0 ? step : -step));
    return true;
}

void Slider::Show() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchorMin({0, fill->anchorMin().y});
        fill->SetAnchorMax({t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchorMin({t, handle->anchorMin().y});
        handle->SetAnchorMax({t, handle->anchorMax().y});
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fits the stored value to the range as it is now and places the graphics, without telling the
    // listener.
    SetValue(value_, false);
}

}  // namespace mobtown
