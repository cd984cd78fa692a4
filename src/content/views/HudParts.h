// The parts of the in-round HUD's template ("UI/View/GameMenu"), each built under the view's
// root and wired into its GameMenu. Laid out for the portrait reference canvas (540 x 960) and
// pinned to the screen's edges, so a landscape window keeps them in its corners.
#pragma once

#include "engine/core/Math.h"

namespace mobtown {
class GameMenu;
class RectTransform;
class Transform;
}  // namespace mobtown

namespace mobtown::content::HudParts {

/// `rt` pinned to the point `anchor` of its parent (0..1 each way), its centre `at` from there.
RectTransform& Pin(RectTransform& rt, Vec2 anchor, Vec2 at);

/// The clock, the kill count and the key strip along the top.
void TopBar(Transform& root, GameMenu& menu);
/// The live ranking at the top left.
void Ranking(Transform& root);
/// The finger guide near the bottom.
void FingerGuide(Transform& root, GameMenu& menu);
/// The countdown panel, the break, the time-out and the paused panels.
void Panels(Transform& root, GameMenu& menu);
/// The kill and achievement boards and the free key.
void Boards(Transform& root, GameMenu& menu);

}  // namespace mobtown::content::HudParts
