/*
 * Tints the image by button state: the state listener and OnEnable choose a colour, FadeTo sets up
 * the change and Update carries it out.
 */
#include "game/ui/effects/AnimButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/ui/effects/StateListener.h"

namespace mobtown {

void AnimButton::Awake() {
    if (!img) img = GetComponent<Image>();
    AddStateListener(*this, [this](SelectionState state) {
        if (!gameObject().activeInHierarchy()) return;
        FadeTo(state == SelectionState::Disabled ? disabledColor : normalColor, false);
    });
}

void AnimButton::OnEnable() {
    Button::OnEnable();
    // Coming into view is an instant change: the image shows the state it missed while away.
    FadeTo(interactable() ? normalColor : disabledColor, true);
}

void AnimButton::FadeTo(Color target, bool instant) {
    if (!img) return;
    // Starting from the colour shown now keeps a fade reversed halfway from jumping.
    from_ = img->color;
    to_ = target;
    fadeTime_ = instant ? kFadeSeconds : 0.0f;
    if (instant) img->color = target;
}

void AnimButton::Update() {
    if (!img || fadeTime_ >= kFadeSeconds) return;
    fadeTime_ += Time::unscaledDeltaTime();
    // 0.05 s into the 0.1 s fade gives t = 0.5; a long frame clamps to 1 and lands on to_.
    const float t = Clamp01(fadeTime_ / kFadeSeconds);
    img->color = Color::Lerp(from_, to_, t);
}

}  // namespace mobtown
