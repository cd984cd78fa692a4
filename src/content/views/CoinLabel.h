// The coin label and the coin burst every paying screen shows, built into a view template.
#pragma once

#include "engine/core/Math.h"

namespace mobtown {
class GamePointGainAnim;
class GamePointUI;
class Transform;
}  // namespace mobtown

namespace mobtown::content {

/// A coin label centred at `at` under `parent`: a pill with the coin icon (where coins land) and
/// the balance beside it, counting up as coins land. 180 x 56 canvas units.
GamePointUI& BuildCoinLabel(Transform& parent, Vec2 at);

/// The screen's coin burst: a layer filling `view` that the coins fly in. Build it after the rest
/// of the view, so the coins fly over everything.
GamePointGainAnim& BuildCoinBurst(Transform& view);

}  // namespace mobtown::content
