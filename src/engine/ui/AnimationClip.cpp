/*
 * Builds clips out of tracks and evaluates a track at a given time. The setters append through
 * Add, which also keeps the clip's length, so binding a property twice leaves both tracks in
 * place.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace mobtown {

AnimationClip::AnimationClip(std::string name, WrapMode wrapMode)
    : name_(std::move(name)), wrapMode_(wrapMode) {}

AnimationClip& AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    Add(AnimationTrack{std::move(path), property, std::move(curve), {}, Ease::Linear});
    return *this;
}

AnimationClip& AnimationClip::SetCurve(AnimationCurve curve, std::function<void(float)> apply) {
    Add(AnimationTrack{{}, AnimatedProperty::Custom, std::move(curve), std::move(apply), Ease::Linear});
    return *this;
}

AnimationClip& AnimationClip::SetEased(std::string path, AnimatedProperty property, float from, float to,
                                       float seconds, Ease ease, float start) {
    // With start 0.25 and seconds 0.5 the curve runs from 0.25 to 0.75, so the clip lasts at least
    // 0.75 s.
    Add(AnimationTrack{
        std::move(path), property, AnimationCurve::Linear(start, from, start + seconds, to), {}, ease});
    return *this;
}

AnimationClip& AnimationClip::SetEased(float from, float to, float seconds, Ease ease,
                                       std::function<void(float)> apply, float start) {
    Add(AnimationTrack{{},
                       AnimatedProperty::Custom,
                       AnimationCurve::Linear(start, from, start + seconds, to),
                       std::move(apply),
                       ease});
    return *this;
}

// Eases the time at which the curve is read, not its value: with keys at 1 and 3 and InQuad, time
// 2 is fraction 0.5, eased to 0.25, so the curve is read at 1.5.
float AnimationTrack::Evaluate(float time) const {
    const auto keys = curve.Keys();
    if (ease == Ease::Linear || keys.size() < 2) return curve.Evaluate(time);
    const float first = keys.front().time, last = keys.back().time;
    // Keys that share one time would make the fraction below divide by zero.
    if (last <= first) return curve.Evaluate(time);
    return curve.Evaluate(first + (last - first) * Eased(ease, (time - first) / (last - first)));
}

void AnimationClip::Add(AnimationTrack track) {
    const auto keys = track.curve.Keys();
    // Takes the last key as the latest, so keys must be in time order.
    if (!keys.empty()) length_ = std::max(length_, keys.back().time);
    tracks_.push_back(std::move(track));
}

}  // namespace mobtown
