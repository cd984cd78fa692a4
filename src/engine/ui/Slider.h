// A value between a minimum and a maximum, set by pressing or dragging along the slider's
// rectangle (left to right) or by the arrow keys and the stick while it has the focus (a tenth
// of the range a step, or one for whole numbers): the volume of sound and music.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace mobtown {

class RectTransform;

class Slider : public Selectable, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    /// Values are rounded to whole numbers.
    bool wholeNumbers = false;
    /// Stretched from the left to the value (its right anchor follows); null shows nothing.
    WeakRef<RectTransform> fillRect;
    /// Placed at the value (both its x anchors follow); null shows nothing.
    WeakRef<RectTransform> handleRect;
    /// Told each change of the value (unless SetValue was asked not to).
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    /// Clamped to the range (and rounded for whole numbers).
    void SetValue(float v, bool notify = true);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool OnMove(Vec2 direction) override;
    void OnEnable() override;

private:
    void SetFromScreen(Vec2 screenPoint);
    void Show();
    float value_ = 0;
};

}  // namespace mobtown
