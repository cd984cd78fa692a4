// A ring around a button while it holds the keyboard or controller focus, so that a player
// without a pointer sees which button Enter (or A) presses. A pointer hovering over a button
// lights it but shows no ring.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace mobtown {

class GameObject;

class FocusRing : public Component {
public:
    /// The ring, shown only while the selectable on this object has the focus.
    WeakRef<GameObject> ring;

    void Start() override;

private:
    void Follow(const Selectable& selectable);
};

}  // namespace mobtown
