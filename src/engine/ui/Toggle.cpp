/*
 * Keeps an on/off value, mirrors it in a graphic's enabled flag and reports changes to a listener.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace mobtown {

void Toggle::SetIsOn(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    Show();
    if (changed && notify && onValueChanged) onValueChanged(on);
}

void Toggle::Flip() {
    // Clicks and submits both pass this check; SetIsOn called directly does not.
    if (interactable() && isActiveAndEnabled()) SetIsOn(!isOn_);
}

void Toggle::Show() {
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Show();
}

}  // namespace mobtown
