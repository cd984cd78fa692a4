// The pool of conversion bursts, and the rate limit that keeps mass conversions cheap.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {

class ConvertFX;

class ConvertFXFactory : public SingletonScene<ConvertFXFactory> {
public:
    static constexpr const char* kTemplatePath = "FX/ConvertFX";

    /// Game time of the last burst that played.
    double lastPlayTime = -1.0e9;

    ConvertFXFactory() { pool_.reserve(64); }
    bool WantsFrameUpdates() const override { return false; }

    /// Plays a burst at `pos`. Unforced plays are skipped within the quality tier's interval
    /// after the last one; forced plays always show, and restart the interval. Does nothing
    /// when the scene has no factory.
    static void Play(Vec3 pos, bool force);

    /// Gives a burst back to the pool (deactivated).
    void Recycle(ConvertFX* fx);
    int PooledCount() const { return static_cast<int>(pool_.size()); }
    /// Bursts showing now.
    int ActiveCount() const { return active_; }

private:
    ConvertFX* Take();
    std::vector<ConvertFX*> pool_;
    int active_ = 0;
};

}  // namespace mobtown
