// The burst where crowd members are won or placed: a pooled effect that goes back to its pool
// after its lifetime.
#pragma once

#include "game/foundation/PoolInstance.h"

namespace mobtown {

class ConvertFX : public PoolInstance {
public:
    /// Return to the pool by itself once LifeTime has passed.
    bool AutoDestroy = true;
    /// Seconds of game time the burst shows.
    float LifeTime = 2.0f;

    /// Taken from the pool: the lifetime starts again.
    void OnEnable() override { age_ = 0.0f; }
    void Update() override;

    float Age() const { return age_; }

private:
    float age_ = 0.0f;
};

}  // namespace mobtown
