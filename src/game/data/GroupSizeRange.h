// A whole-number range (start, end) with a curve that shapes how a random size in it is drawn;
// the starting size of a computer crowd.
#pragma once

#include <cstdint>

#include "engine/flow/AnimationCurve.h"
#include "engine/resources/CurveData.h"
#include "engine/resources/DataReader.h"

namespace mobtown {

struct GroupSizeRange {
    int32_t start = 1;
    int32_t end = 1;
    /// Maps a uniform draw to a share of the range; a straight line by default.
    AnimationCurve randomProb = AnimationCurve::Linear(0, 0, 1, 1);

    /// A random size in start..end: a uniform draw in [0, 1] through randomProb, interpolated
    /// between the ends and rounded to the nearest whole number (halves to even), then clamped.
    /// With the straight line the two ends come up half as often as the inner sizes.
    int32_t RandomSize() const;
};

void Read(DataReader& r, GroupSizeRange& out);

}  // namespace mobtown
