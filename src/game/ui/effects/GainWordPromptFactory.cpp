#include "game/ui/effects/GainWordPromptFactory.h"

#include "game/core/GameView.h"
#include "game/core/Messenger.h"
#include "game/core/StealGain.h"

namespace mobtown {

void GainWordPromptFactory::OnEnable() {
    Messenger::AddListener(MsgType::PlayerSteal, this, &GainWordPromptFactory::OnPlayerSteal);
}

void GainWordPromptFactory::OnDisable() {
    Messenger::RemoveListener(MsgType::PlayerSteal, this, &GainWordPromptFactory::OnPlayerSteal);
}

void GainWordPromptFactory::OnPlayerSteal(const StealGain& gain) {
    if (Instance() == this) CreateWordPrompt(gain.position, gain.value, gain.color);
}

void GainWordPromptFactory::LateUpdate() {
    ++frameCount;
    if (frameCount % 2 == 0) sameFrameShowCount = 0;
}

void GainWordPromptFactory::CreateWordPrompt(Vec3 pos, float score, Color color) {
    GainWordPromptFactory* factory = Instance();
    if (!factory || factory->sameFrameShowCount > 0) return;
    GainWordPrompt* prompt = factory->CreatePoolInstance();
    if (!prompt) return;
    prompt->transform().SetPosition(pos);
    prompt->SetInfo(score, color);
    prompt->scale = factory->scaleRange.sample(GameView::SpeedRatio());
    prompt->transform().SetLocalScale(Vec3::One() * prompt->scale);
    ++factory->sameFrameShowCount;
}

}  // namespace mobtown
