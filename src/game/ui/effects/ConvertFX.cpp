#include "game/ui/effects/ConvertFX.h"

#include "engine/core/Time.h"
#include "game/ui/effects/ConvertFXFactory.h"

namespace mobtown {

void ConvertFX::Update() {
    age_ += Time::deltaTime();
    if (!AutoDestroy || age_ < LifeTime) return;
    if (ConvertFXFactory* factory = ConvertFXFactory::Instance()) factory->Recycle(this);
    else gameObject().SetActive(false);
}

}  // namespace mobtown
