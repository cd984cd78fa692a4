#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace mobtown {

AnimationClip::AnimationClip(std::string name, WrapMode wrapMode)
    : name_(std::move(name)), wrapMode_(wrapMode) {}

AnimationClip& AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    Add(AnimationTrack{std::move(path), property, std::move(curve), {}});
    return *this;
}

AnimationClip& AnimationClip::SetCurve(AnimationCurve curve, std::function<void(float)> apply) {
    Add(AnimationTrack{{}, AnimatedProperty::Custom, std::move(curve), std::move(apply)});
    return *this;
}

void AnimationClip::Add(AnimationTrack track) {
    const auto keys = track.curve.Keys();
    if (!keys.empty()) length_ = std::max(length_, keys.back().time);
    tracks_.push_back(std::move(track));
}

}  // namespace mobtown
