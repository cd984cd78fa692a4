// Clips the UI objects under it to its rectangle (on screen, the rectangle's upright bounds), for
// drawing and for the pointer: a scroll list's viewport, a bar's fill.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace mobtown {

class Mask : public Component {
public:
    /// False: the graphic on the mask's own object only clips and is not drawn.
    bool showMaskGraphic = true;

    /// The rectangle's bounds in screen pixels.
    Rect ScreenRect() const;
    /// Whether `screenPoint` falls inside; a disabled mask clips nothing.
    bool Admits(Vec2 screenPoint) const { return !enabled() || ScreenRect().Contains(screenPoint); }

    bool WantsFrameUpdates() const override { return false; }
};

/// The overlap of two rectangles (empty, at the first's corner, when they do not meet).
Rect Intersect(Rect a, Rect b);

}  // namespace mobtown
