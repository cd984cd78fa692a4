// A float range (start, end) with sampling by a rate and its inverse; read from data sets.
#pragma once

#include "engine/core/Math.h"
#include "engine/resources/DataReader.h"

namespace mobtown {

struct RangeFloat {
    float start = 3;
    float end = 6;

    RangeFloat() = default;
    RangeFloat(float s, float e) : start(s), end(e) {}

    /// The value at `rate` between start and end; the rate is clamped to 0..1.
    float sample(float rate) const { return Lerp(start, end, rate); }
    /// Where `value` lies between start and end, clamped to 0..1; 0 when start equals end.
    float inverseSample(float value) const { return InverseLerp(start, end, value); }
};

/// A range is within bounds when both of its ends are.
inline bool WithinDataBounds(const RangeFloat& r, DataBounds b) {
    return WithinDataBounds(r.start, b) && WithinDataBounds(r.end, b);
}
inline std::string ShownDataValue(const RangeFloat& r) { return fmt::format("{} to {}", r.start, r.end); }

/// JSON: {"start": 3, "end": 6}; both fields may be left out.
inline void Read(DataReader& r, RangeFloat& out) {
    r.Optional("start", out.start);
    r.Optional("end", out.end);
}

}  // namespace mobtown
