// Vector shorthands for positions on the ground plane.
#pragma once

#include "engine/core/Math.h"

namespace mobtown::VectorExtension {

/// The vector dropped onto the ground plane: (x, 0, z).
constexpr Vec3 ResetY(Vec3 vec) { return {vec.x, 0.0f, vec.z}; }
/// The vector at height `y`: (x, y, z).
constexpr Vec3 SetY(Vec3 vec, float y) { return {vec.x, y, vec.z}; }

}  // namespace mobtown::VectorExtension
