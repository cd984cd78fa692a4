// Drawing a crowd's starting size and reading the range.
#include "game/data/GroupSizeRange.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/data/DataBounds.h"

namespace mobtown {

// One uniform draw is taken on each call, even when start equals end.
int32_t GroupSizeRange::RandomSize() const {
    float u = Random::Rules().Value();
    float x = randomProb.Evaluate(u);
    // With start 2, end 5 and a curve value of 0.5 this gives 3.5, which rounds to 4.
    int n = RoundToInt(Lerp(static_cast<float>(start), static_cast<float>(end), x));
    // std::clamp needs its bounds in order, hence min and max.
    return std::clamp(n, std::min(start, end), std::max(start, end));
}

void Read(DataReader& r, GroupSizeRange& out) {
    r.Required("start", out.start, data_bounds::kCrowdSize);
    r.Required("end", out.end, data_bounds::kCrowdSize);
    if (out.end < out.start) r.Problem("end", "must not be below start");
    r.Optional("randomProb", out.randomProb);
}

}  // namespace mobtown
