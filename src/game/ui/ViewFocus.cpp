/*
 * Sets and reads the event system's selection, letting CanFocus decide both times whether the
 * button counts.
 */
#include "game/ui/ViewFocus.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace mobtown::ViewFocus {

bool CanFocus(const Selectable* button) {
    return button && button->isActiveAndEnabled() && button->interactable();
}

bool Focus(Selectable* button) {
    EventSystem* events = EventSystem::current();
    if (!events || !CanFocus(button)) return false;
    events->SetSelected(button);
    return true;
}

Selectable* Current() {
    const EventSystem* events = EventSystem::current();
    Selectable* selected = events ? events->selected() : nullptr;
    // The selected button may have been hidden or disabled since it took the focus, so it is
    // tested again.
    return CanFocus(selected) ? selected : nullptr;
}

}  // namespace mobtown::ViewFocus
