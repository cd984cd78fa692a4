// The quadratic Bezier point used for flight paths (stolen objects, coin sprites, finger guide).
#pragma once

#include "engine/core/Math.h"

namespace mobtown::BezierCurve {

/// lerp(lerp(start, middle, t), lerp(middle, end, t), t), with t clamped to [0, 1].
inline Vec3 GetCurvePos(Vec3 startPos, Vec3 middlePos, Vec3 endPos, float t) {
    return Vec3::Lerp(Vec3::Lerp(startPos, middlePos, t), Vec3::Lerp(middlePos, endPos, t), t);
}

/// The same curve on the plane of the screen (anchored positions of UI elements).
inline Vec2 GetCurvePos(Vec2 startPos, Vec2 middlePos, Vec2 endPos, float t) {
    return Vec2::Lerp(Vec2::Lerp(startPos, middlePos, t), Vec2::Lerp(middlePos, endPos, t), t);
}

}  // namespace mobtown::BezierCurve
