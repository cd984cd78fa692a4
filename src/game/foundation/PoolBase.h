// Base of the scene-wide pools: the one operation by which an item goes back.
#pragma once

#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class PoolInstance;

class PoolBase : public AdvanceComponent {
public:
    /// Takes `poolInstance` back: it becomes idle, or is destroyed when this pool cannot keep it.
    virtual void DestroyPoolInstance(PoolInstance* poolInstance) = 0;
};

}  // namespace mobtown
