// The scene's directional light: it shines along its transform's forward. One light plus an
// ambient term gives the game its flat, bright look.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mobtown {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    bool WantsFrameUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    Color color = Color::White();
    float intensity = 0.65f;
    /// Shadows from mesh renderers that cast them; instanced copies never cast. Soft draws as Hard.
    LightShadows shadows = LightShadows::None;
    /// How dark a shadow is: 1 takes all of the light's share away, 0 none.
    float shadowStrength = 0.6f;
    /// Half the side of the square around the main camera's focus that shadows cover, in metres.
    float shadowDistance = 40.0f;

    Vec3 direction() const;
};

/// Scene-wide lighting values that no light owns.
struct RenderSettings {
    static inline Color ambientLight{0.55f, 0.55f, 0.6f, 1.0f};
};

}  // namespace mobtown
