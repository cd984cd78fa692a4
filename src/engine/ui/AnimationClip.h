// A named clip of the clip player: keyframed curves bound to properties of an object and its
// children, played once or looping.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/flow/AnimationCurve.h"
#include "engine/ui/Ease.h"

namespace mobtown {

enum class WrapMode { Once, Loop };

/// What a curve drives. Positions and scales are local; the anchored position is that of a
/// RectTransform (ignored on a plain transform); Custom hands the value to the track's callback.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalScale,  ///< all three axes at once
    AnchoredPositionX,
    AnchoredPositionY,
    Custom,
};

struct AnimationTrack {
    /// Names from the animated object down to the target, separated by '/'; empty for the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Custom;
    AnimationCurve curve;
    /// For Custom tracks: receives the curve's value (an image's alpha, a colour channel, a fill).
    std::function<void(float)> apply;
    /// Runs the curve's time from its first key to its last eased: with a straight curve, the
    /// ease itself.
    Ease ease = Ease::Linear;

    /// The track's value at `time` seconds into the clip.
    float Evaluate(float time) const;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once);

    const std::string& name() const { return name_; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    /// Binds `curve` to `property` of the object at `path`; returns the clip for chaining.
    AnimationClip& SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    /// Binds `curve` to a value the caller applies.
    AnimationClip& SetCurve(AnimationCurve curve, std::function<void(float)> apply);
    /// Moves `property` of the object at `path` from `from` at `start` to `to` `seconds` later,
    /// by `ease`.
    AnimationClip& SetEased(std::string path, AnimatedProperty property, float from, float to, float seconds,
                            Ease ease, float start = 0);
    /// The same for a value the caller applies.
    AnimationClip& SetEased(float from, float to, float seconds, Ease ease, std::function<void(float)> apply,
                            float start = 0);

    /// Seconds: the time of the latest key of any track (0 for a clip without keys).
    float length() const { return length_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

private:
    void Add(AnimationTrack track);

    std::string name_;
    WrapMode wrapMode_;
    std::vector<AnimationTrack> tracks_;
    float length_ = 0.0f;
};

}  // namespace mobtown
