// The main menu's two widgets about the player, built into a template: the name field and the
// best-record label (the UI sandbox shows them too).
#pragma once

#include "engine/core/Math.h"

namespace mobtown {
class BestRecordUI;
class NameModify;
class Transform;
}  // namespace mobtown

namespace mobtown::content {

/// The player's name, typed in place (at most 12 characters; "Player" shown while blank),
/// centred at `at`; 264 x 58 canvas units.
NameModify& BuildNameField(Transform& parent, Vec2 at);
/// A trophy and "X37", the largest crowd the player ever led, centred at `at`; 150 x 58.
BestRecordUI& BuildBestRecord(Transform& parent, Vec2 at);

}  // namespace mobtown::content
