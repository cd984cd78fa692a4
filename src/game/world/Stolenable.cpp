#include "game/world/Stolenable.h"

#include "engine/core/Check.h"
#include "engine/physics/Collider.h"
#include "game/core/Game.h"
#include "game/crowd/Looter.h"
#include "game/crowd/LooterManager.h"

namespace mobtown {

void Stolenable::Stolen(Looter& looter) {
    if (beStolen_) return;
    beStolen_ = true;
    looter.Steal(Value);
    gameObject().SetActive(false);
}

void Stolenable::Reset() {
    beStolen_ = false;
    gameObject().SetActive(true);
}

void Stolenable::OnTriggerEnter(Collider& other) {
    if (!Game::IsRunning()) return;
    LooterManager* manager = LooterManager::Instance();
    // Only the crowd manager steps the physics, so a touch without one is a bug of ours.
    if (!MOBTOWN_CHECK(manager != nullptr, "{0} was touched in a scene without a crowd manager",
                       gameObject().name()))
        return;
    if (Looter* looter =
            manager->GetLooterFromCache(other.gameObject(), LooterManager::LooterCacheType::stolen))
        Stolen(*looter);
}

}  // namespace mobtown
