// Window-system points to the game's screen pixels: HiDPI windows have more pixels than points,
// and the game counts from the bottom-left corner where the window system counts from the top.
#pragma once

#include "engine/core/Math.h"

namespace mobtown {

/// A position in window points (origin top-left) as screen pixels (origin bottom-left).
inline Vec2 WindowPointToPixels(float x, float y, int windowWidth, int windowHeight, int drawableWidth,
                                int drawableHeight) {
    float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1.0f;
    float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1.0f;
    return {x * sx, drawableHeight - y * sy};
}

/// A touch position given as fractions of the window (0..1 from the top-left) as screen pixels.
inline Vec2 TouchFractionToPixels(float fx, float fy, int drawableWidth, int drawableHeight) {
    return {fx * drawableWidth, (1.0f - fy) * drawableHeight};
}

}  // namespace mobtown
