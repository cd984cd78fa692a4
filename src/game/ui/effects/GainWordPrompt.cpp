#include "game/ui/effects/GainWordPrompt.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenText.h"
#include "engine/ui/Animation.h"
#include "game/core/GameView.h"
#include "game/foundation/AnimationExtension.h"

namespace mobtown {

void GainWordPrompt::Awake() {
    PoolInstance::Awake();
    if (Animation* clip = GetComponent<Animation>()) AnimationExtension::Reset(*clip, kClipName);
}

void GainWordPrompt::SetInfo(float score, Color color) {
    if (!wordText) return;
    wordText->text = "+" + std::to_string(static_cast<long long>(std::floor(score)));
    wordText->color = color;
    if (shadowText) shadowText->text = wordText->text;
}

void GainWordPrompt::LateUpdate() {
    if (!wordText) return;
    wordText->scale = scale;
    if (shadowText) shadowText->scale = scale;
    const Camera* cam = GameView::MainCamera();
    if (!cam) cam = Camera::main();
    if (!cam) return;
    const Vec3 p = cam->WorldToScreenPoint(wordText->transform().position());
    // The overlay counts from the top-left; the word, drawn at the zoom's scale, is centred on
    // its point.
    const float width = 0.55f * wordText->size * scale * static_cast<float>(wordText->text.size());
    wordText->position = {p.x - width * 0.5f, static_cast<float>(Screen::height()) - p.y};
    if (shadowText) shadowText->position = wordText->position + Vec2{2, 2} * scale;
}

}  // namespace mobtown
