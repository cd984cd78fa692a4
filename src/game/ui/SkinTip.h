// The marker on the main menu's skin button: something can be bought now, a reward waits, or a
// skin was newly unlocked.
#pragma once

#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class GameObject;

class SkinTip : public AdvanceComponent {
public:
    /// The marker itself.
    WeakRef<GameObject> root;

    /// Shows the marker when the cheapest locked skin or bag sold for coins costs no more than
    /// the player's coins; otherwise when the achievements ask for a tip or a skin was newly
    /// unlocked.
    void CheckShouldShowSkinTip();
    /// The rule alone: whether the marker should show now.
    static bool ShouldShow();
    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
