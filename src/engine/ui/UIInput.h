// One frame of what the UI reads: the screen, the pointer and the focus keys. The app fills it
// each frame from the engine's input and window (the mouse or the first finger, the arrow keys,
// Enter, the controller's stick); headless tests and the autopilot fill it directly.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace mobtown {

struct UIInput {
    Vec2 screenSize{540, 960};  ///< drawable pixels
    float pixelsPerPoint = 1;   ///< drawable pixels per window point (2 on a HiDPI display)

    Vec2 pointer;                  ///< screen pixels, origin bottom-left, y up
    bool pointerDown = false;      ///< held now
    bool pointerPressed = false;   ///< went down this frame
    bool pointerReleased = false;  ///< went up this frame (with pressed too: a tap within a frame)
    /// False while no pointer rests on the screen: on a touch screen once the finger lifts, so the
    /// last button touched does not stay highlighted. The mouse is always over.
    bool pointerOver = true;

    Vec2 step;            ///< an arrow key that went down this frame: (±1, 0) or (0, ±1); else zero
    Vec2 stick;           ///< the controller's left stick, each axis in [-1, 1], y up
    bool submit = false;  ///< Enter (or the controller's A) went down this frame
    /// Typed this frame (UTF-8), for the focused text field; each '\b' erases one character.
    /// Valid for the frame.
    std::string_view text;
};

}  // namespace mobtown
