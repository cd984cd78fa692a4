// Keyframed curve evaluation.
#include "engine/flow/AnimationCurve.h"

#include <algorithm>

namespace mobtown {

namespace {
// Builds curves whose keys stay sorted by time and evaluates them by cubic Hermite interpolation.
// Construction, insertion and lookup share this one comparison, because Evaluate's binary search
// depends on the order the other two keep.
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys at equal times keep the order they were given in, as AddKey does.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return Constant(valueStart);
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0.0f, value, 0.0f, 0.0f}}); }

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;

    // The first key later than t closes the segment; the one before it opens it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{t}, EarlierKey);
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;

    // Tangents are slopes per time unit, so dt scales them to the 0 to 1 range of s. With flat
    // keys (0, 0) and (2, 10), t = 0.5 gives s = 0.25, h01 = 0.15625 and a result of 1.5625.
    float s = (t - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace mobtown
