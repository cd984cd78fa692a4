// A trigger volume carried by a looter, reaching further than its body: whatever stealable it
// touches while the round runs is stolen for that looter.
#pragma once

#include "engine/core/Component.h"

namespace mobtown {

class Looter;

class StolenField : public Component {
public:
    /// The looter above the volume, found when it is created (none: the volume steals nothing).
    Looter* Host = nullptr;

    bool WantsFrameUpdates() const override { return false; }
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace mobtown
