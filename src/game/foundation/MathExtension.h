// Whole-number rounding and clamps as the game's rules use them.
#pragma once

#include "engine/core/Math.h"

namespace mobtown::MathExtension {

/// The nearest whole number; halves go to the even one (2.5 -> 2, 3.5 -> 4).
inline int RoundToInt(float f) { return mobtown::RoundToInt(f); }

/// `value` limited to [min, max].
constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }

/// `value` limited to [0, 1].
constexpr float Clamp01(float value) { return mobtown::Clamp01(value); }

}  // namespace mobtown::MathExtension
