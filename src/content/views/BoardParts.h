// Pieces the boards' view templates share: the backdrop, the scale clips their panels play, the
// coin label and the coin burst layer, and two-look switches.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/AnimationClip.h"

namespace mobtown {
class Animation;
class GameObject;
class GamePointGainAnim;
class GamePointUI;
class Text;
class ToggleActive;
class Transform;
}  // namespace mobtown

namespace mobtown::content::BoardParts {

/// A full-screen backdrop in `color` under the view's root.
void Backdrop(GameObject& root, Color color);
/// A clip that scales its object from `from` to `to` over `seconds`, eased.
AnimationClip ScaleClip(std::string_view name, float from, float to, float seconds,
                        Ease ease = Ease::OutBack);
/// A clip player on `go` with `clips`, the first its default, started only by the view.
Animation& Clips(GameObject& go, std::initializer_list<AnimationClip> clips);
/// The coin balance label (a coin icon and the number) at `at`, where flying coins land.
GamePointUI& CoinLabel(Transform& parent, Vec2 at);
/// A layer over the whole view in which the coins of a burst fly.
GamePointGainAnim& CoinBurstLayer(GameObject& root);
/// A switch on `go` showing `on` while on and `off` while off.
ToggleActive& TwoLooks(GameObject& go, std::initializer_list<GameObject*> on,
                       std::initializer_list<GameObject*> off);

}  // namespace mobtown::content::BoardParts
