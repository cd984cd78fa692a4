// The pool of conversion bursts, and the rate limit that keeps mass conversions cheap.
#pragma once

#include "engine/core/Math.h"
#include "game/foundation/Pool.h"
#include "game/ui/effects/ConvertFX.h"

namespace mobtown {

class ConvertFXFactory : public Pool<ConvertFX, ConvertFXFactory> {
public:
    static constexpr const char* kTemplatePath = "FX/ConvertFX";

    /// Game time of the last burst that played.
    double lastPlayTime = -1.0e9;

    ConvertFXFactory() { itemTemplate = ObjectTemplate(kTemplatePath); }
    bool WantsFrameUpdates() const override { return false; }

    /// Plays a burst at `pos`. Unforced plays are skipped within the quality tier's interval
    /// after the last one; forced plays always show, and restart the interval. Does nothing
    /// when the scene has no factory.
    static void Play(Vec3 pos, bool force);

    /// Plays the bursts the crowds announce (MsgType::ConvertBurst) while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnConvertBurst(Vec3 pos, bool force);
};

}  // namespace mobtown
