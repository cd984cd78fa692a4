#include "game/ui/effects/ConvertFXFactory.h"

#include "engine/core/Time.h"
#include "game/core/Messenger.h"
#include "game/data/QualityManager.h"

namespace mobtown {

void ConvertFXFactory::OnEnable() {
    Messenger::AddListener(MsgType::ConvertBurst, this, &ConvertFXFactory::OnConvertBurst);
}

void ConvertFXFactory::OnDisable() {
    Messenger::RemoveListener(MsgType::ConvertBurst, this, &ConvertFXFactory::OnConvertBurst);
}

void ConvertFXFactory::OnConvertBurst(Vec3 pos, bool force) {
    if (Instance() == this) Play(pos, force);
}

void ConvertFXFactory::Play(Vec3 pos, bool force) {
    ConvertFXFactory* factory = Instance();
    if (!factory) return;
    const double now = Time::time();
    if (!force && now - factory->lastPlayTime < QualityManager::ConvertEffectInterval()) return;
    ConvertFX* fx = factory->CreatePoolInstance();
    if (!fx) return;
    fx->transform().SetPosition(pos);
    factory->lastPlayTime = now;
}

}  // namespace mobtown
