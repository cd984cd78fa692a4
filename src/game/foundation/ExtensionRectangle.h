// Stretching a UI rectangle over its parent.
#pragma once

#include "engine/ui/RectTransform.h"

namespace mobtown::ExtensionRectangle {

/// Anchors at (0, 0) and (1, 1), both offsets zero: the rectangle fills its parent, and keeps
/// filling it when the parent is resized. Returns `trans`.
RectTransform& AnchorToParent(RectTransform& trans);

}  // namespace mobtown::ExtensionRectangle
