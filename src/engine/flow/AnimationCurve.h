// Keyframed curves: designer-editable functions from a float to a float (tuning, jumps, coin flights).
#pragma once

#include <span>
#include <vector>

namespace mobtown {

/// One key of a curve. Tangents are slopes (value units per time unit) on either side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   ///< slope arriving at the key from the left
    float outTangent = 0.0f;  ///< slope leaving the key to the right
};

/// A curve through keys, cubic Hermite between neighbouring keys and held at the end values outside
/// the key range. A curve without keys evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd): two keys whose tangents
    /// are the line's slope. Equal times give a constant curve at valueStart.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A curve that is `value` everywhere.
    static AnimationCurve Constant(float value);

    /// Inserts a key, keeping the keys sorted by time (a key at an equal time goes after the others).
    void AddKey(Keyframe key);
    std::span<const Keyframe> Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    /// The curve's value at time t. Allocates nothing.
    float Evaluate(float t) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace mobtown
