// Pieces the boards' view templates share: the backdrop, the scale clips their panels play, and
// two-look switches.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/AnimationClip.h"

namespace mobtown {
class Animation;
class GameObject;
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
/// A switch on `go` showing `on` while on and `off` while off.
ToggleActive& TwoLooks(GameObject& go, std::initializer_list<GameObject*> on,
                       std::initializer_list<GameObject*> off);

}  // namespace mobtown::content::BoardParts
