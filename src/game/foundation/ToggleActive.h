// Switches a view between two looks: `IsOn` true shows the `actives` and hides the `deactives`,
// false the reverse.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class GameObject;

class ToggleActive : public AdvanceComponent {
public:
    /// Objects shown while on and hidden while off; destroyed ones are skipped.
    std::vector<WeakRef<GameObject>> actives;
    /// Objects hidden while on and shown while off.
    std::vector<WeakRef<GameObject>> deactives;

    bool IsOn() const { return isOn_; }
    /// Applies the look for `on`, even when it is the value already set.
    void SetIsOn(bool on);

private:
    bool isOn_ = false;
};

}  // namespace mobtown
