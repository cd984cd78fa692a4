// Test helper: GoogleTest expectations on the engine's small value types, component by component.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace mobtown::testing {

/// Each component of `actual` within `tolerance` of `expected`; a failure names `what` and the
/// component.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f, std::string_view what = {});
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f, std::string_view what = {});
void ExpectNear(Rect actual, Rect expected, float tolerance = 1e-3f, std::string_view what = {});

}  // namespace mobtown::testing
