// The word that rises where the player's crowd steals something: "+" and the stolen value in
// the thief's colour. A pooled item; its rising clip's end returns it to its pool.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "game/foundation/PoolInstance.h"

namespace mobtown {

class ScreenText;

class GainWordPrompt : public PoolInstance {
public:
    /// The clip that carries the word up and whose end returns it.
    static constexpr std::string_view kClipName = "Rise";
    /// Glyph height in pixels at scale 1.
    static constexpr float kTextSize = 44.0f;

    /// The word, on a child that the clip lifts; drawn over the world point it stands on.
    ScreenText* wordText = nullptr;
    /// A dark copy drawn under it, a little down and right, so the word reads on any ground.
    ScreenText* shadowText = nullptr;
    /// Uniform scale of the word, set by the factory from the camera's zoom: the prompt's object
    /// and the word drawn on screen both take it.
    float scale = 1.0f;

    /// Puts the word in its clip's first pose, so that the clip finds what it moves before the
    /// word is first shown.
    void Awake() override;
    /// "+" followed by the score rounded down, in `color`.
    void SetInfo(float score, Color color);
    /// The end of the rising clip: back to the pool.
    void OnAnimEnd() { Destroy(); }

    /// Keeps the word over its point of the world on screen.
    void LateUpdate() override;
};

}  // namespace mobtown
