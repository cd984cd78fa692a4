// The pool of gain words, and the limit that keeps big steals cheap: at most one word every two
// frames, however many objects the player's crowd takes at once.
#pragma once

#include "engine/core/Math.h"
#include "game/foundation/Pool.h"
#include "game/foundation/RangeFloat.h"
#include "game/ui/effects/GainWordPrompt.h"

namespace mobtown {

struct StealGain;

class GainWordPromptFactory : public Pool<GainWordPrompt, GainWordPromptFactory> {
public:
    static constexpr const char* kTemplatePath = "Item/GainWordPrompt";

    /// The word's scale, sampled at the camera's zoom: larger when zoomed out.
    RangeFloat scaleRange{1, 1.5f};
    /// Words shown since the count was last cleared (every second frame).
    int sameFrameShowCount = 0;
    int frameCount = 0;

    GainWordPromptFactory() {
        itemTemplate = ObjectTemplate(kTemplatePath);
        // One word every two frames for a 0.9 s clip: at most 14 on show, so the pool never grows.
        defaultSize = 16;
    }

    /// Shows "+score" in `color` at `pos`, unless a word was shown within the last two frames.
    /// Does nothing when the scene has no factory.
    static void CreateWordPrompt(Vec3 pos, float score, Color color);

    /// Counts frames, clearing the shown count every second one.
    void LateUpdate() override;
    /// Shows the words of the player's steals (MsgType::PlayerSteal) while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnPlayerSteal(const StealGain& gain);
};

}  // namespace mobtown
