/*
 * Passes objects touched during a running round to Stolenable::Stolen for the host looter, relying
 * on that call to ignore repeated touches.
 */
#include "game/world/StolenField.h"

#include "engine/physics/Collider.h"
#include "game/core/Game.h"
#include "game/crowd/Looter.h"
#include "game/world/Stolenable.h"

namespace mobtown {

void StolenField::Awake() {
    if (!Host) Host = GetComponentInParent<Looter>(true);
}

void StolenField::OnTriggerEnter(Collider& other) {
    if (!Game::IsRunning() || !Host) return;
    if (Stolenable* item = other.GetComponent<Stolenable>()) item->Stolen(*Host);
}

}  // namespace mobtown
