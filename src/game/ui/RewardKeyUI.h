// The key-slot strip: one slot per chest key, lit for each key held (RewardKey). It follows
// every change of the key count while it is active, and tells where the next key goes.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class RectTransform;
class ToggleActive;

class RewardKeyUI : public AdvanceComponent {
public:
    /// One toggle per slot, in order: on shows the slot filled.
    std::vector<WeakRef<ToggleActive>> keyToggle;

    /// Slot i is filled exactly when i < the keys held.
    void OnKeyCountChange();
    /// The slot a newly won key flies to: the first empty one, or the last when all are full.
    /// None without slots.
    RectTransform* GetCurrentKeyRect();

    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
