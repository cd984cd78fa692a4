#include "game/ui/effects/ConvertFX.h"

#include "engine/core/Time.h"

namespace mobtown {

void ConvertFX::Update() {
    age_ += Time::deltaTime();
    if (AutoDestroy && age_ >= LifeTime) Destroy();
}

}  // namespace mobtown
