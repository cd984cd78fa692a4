// The keyboard and controller focus of the views: each view puts it on the button a player would
// press next, so the game plays without a pointer (and the autoplay presses what has the focus).
#pragma once

namespace mobtown {

class Selectable;

namespace ViewFocus {

/// True when `button` can take the focus now: it exists, is active in the hierarchy, enabled and
/// interactable.
bool CanFocus(const Selectable* button);
/// Puts the focus on `button` when it can take it; false (the focus left as it was) otherwise,
/// or when the scene has no event system.
bool Focus(Selectable* button);
/// The focus, when it is on a button that can still take it; else null (a hidden or disabled
/// button, or none).
Selectable* Current();

}  // namespace ViewFocus
}  // namespace mobtown
