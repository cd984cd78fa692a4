#include "game/ui/effects/FocusRing.h"

#include "engine/core/GameObject.h"
#include "game/foundation/SceneObjectExtension.h"
#include "game/ui/effects/StateListener.h"

namespace mobtown {

void FocusRing::Start() {
    Selectable* selectable = GetComponent<Selectable>();
    if (!selectable) return;
    WeakRef<FocusRing> self(this);
    WeakRef<Selectable> watched(selectable);
    AddStateListener(*selectable, [self, watched](SelectionState) {
        if (self && watched) self->Follow(*watched.Get());
    });
    Follow(*selectable);
}

// Highlighted and selected is the focus from the keys or the stick: a tap selects without
// highlighting, a hover highlights without selecting.
void FocusRing::Follow(const Selectable& selectable) {
    if (GameObject* go = ring.Get())
        SceneObjectExtension::SmartSetActive(
            *go, selectable.isSelected() && selectable.state() == SelectionState::Highlighted);
}

}  // namespace mobtown
