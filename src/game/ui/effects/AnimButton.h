// A button whose image greys out when it is disabled and turns back when it is enabled, fading
// over 0.1 s of real time (so it also fades while the game is paused).
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace mobtown {

class Image;

class AnimButton : public Button {
public:
    static constexpr float kFadeSeconds = 0.1f;

    /// The image that fades; the image on the same object when none is set.
    Image* img = nullptr;
    Color normalColor = Color::White();
    Color disabledColor{0.78f, 0.78f, 0.78f, 1};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool WantsFrameUpdates() const override { return true; }

private:
    void FadeTo(Color target, bool instant);

    Color from_, to_;
    float fadeTime_ = kFadeSeconds;  // seconds into the fade; at kFadeSeconds it is done
};

}  // namespace mobtown
