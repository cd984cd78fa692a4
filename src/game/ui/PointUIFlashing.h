// One flash on a coin label as a coin lands. Its look and length are its template's clip, which
// calls OnAnimEnd when it ends; the flash then goes back to its label's pool.
#pragma once

#include "engine/core/Object.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class GamePointUI;

class PointUIFlashing : public AdvanceComponent {
public:
    /// The label whose pool the flash goes back to.
    WeakRef<GamePointUI> host;
    /// The flash is idle in its label's pool.
    bool isRecycled = false;

    /// The flash's clip has ended.
    void OnAnimEnd();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Recycle();
};

}  // namespace mobtown
