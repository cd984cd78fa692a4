#include "game/ui/effects/ConvertFXFactory.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "game/presentation/QualityManager.h"
#include "game/ui/effects/ConvertFX.h"

namespace mobtown {

void ConvertFXFactory::Play(Vec3 pos, bool force) {
    ConvertFXFactory* factory = Instance();
    if (!factory) return;
    const double now = Time::time();
    if (!force && now - factory->lastPlayTime < QualityManager::ConvertEffectInterval()) return;
    ConvertFX* fx = factory->Take();
    if (!fx) return;
    fx->transform().SetPosition(pos);
    factory->lastPlayTime = now;
}

ConvertFX* ConvertFXFactory::Take() {
    ConvertFX* fx = nullptr;
    if (!pool_.empty()) {
        fx = pool_.back();
        pool_.pop_back();
        fx->gameObject().SetActive(true);
    } else {
        GameObject* made = Templates::Instantiate(kTemplatePath, gameObject().scene(), &transform());
        fx = made ? made->GetComponent<ConvertFX>() : nullptr;
        if (!fx) return nullptr;
    }
    ++active_;
    return fx;
}

void ConvertFXFactory::Recycle(ConvertFX* fx) {
    fx->gameObject().SetActive(false);
    pool_.push_back(fx);
    --active_;
}

}  // namespace mobtown
