/*
 * Plays keyframed clips on an object and its children. Each frame Update passes the elapsed time
 * to Advance, which moves the playing clip's time, wraps or ends it, and has Apply write the track
 * values to the transforms that Target finds. playing_ points at one of the boxed entries of
 * states_, which are refilled in place and not removed here, so it stays valid.
 */
#include "engine/ui/Animation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace mobtown {
namespace {
// Takes one name off the path per pass: for "Panel/Icon" the first finds Panel and leaves "Icon",
// the second finds Icon and leaves nothing. An empty path gives the root itself, a missing name
// null.
Transform* FindPath(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// Position and scale are read whole and written back with one axis changed, so separate X and Y
// tracks on one target add up.
void SetProperty(Transform& t, AnimatedProperty property, float v) {
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    switch (property) {
        case AnimatedProperty::LocalPositionX:
            p.x = v;
            t.SetLocalPosition(p);
            break;
        case AnimatedProperty::LocalPositionY:
            p.y = v;
            t.SetLocalPosition(p);
            break;
        case AnimatedProperty::LocalPositionZ:
            p.z = v;
            t.SetLocalPosition(p);
            break;
        case AnimatedProperty::LocalScaleX:
            s.x = v;
            t.SetLocalScale(s);
            break;
        case AnimatedProperty::LocalScaleY:
            s.y = v;
            t.SetLocalScale(s);
            break;
        case AnimatedProperty::LocalScaleZ:
            s.z = v;
            t.SetLocalScale(s);
            break;
        case AnimatedProperty::LocalScale:
            t.SetLocalScale({v, v, v});
            break;
        case AnimatedProperty::AnchoredPositionX:
        case AnimatedProperty::AnchoredPositionY:
            if (auto* rt = dynamic_cast<RectTransform*>(&t)) {
                Vec2 a = rt->anchoredPosition();
                (property == AnimatedProperty::AnchoredPositionX ? a.x : a.y) = v;
                rt->SetAnchoredPosition(a);
            }
            break;
        case AnimatedProperty::Custom:
            break;
    }
}
}  // namespace

void Animation::AddClip(AnimationClip clip) {
    if (ClipState* existing = Find(clip.name())) {
        existing->clip = std::move(clip);
        // Target rebuilds this cache only when the track count differs, so a new clip with as many
        // tracks would otherwise go on driving the old clip's targets.
        existing->targets.clear();
        return;
    }
    auto state = std::make_unique<ClipState>(ClipState{std::move(clip), 0.0f, {}, {}});
    if (defaultClip_.empty()) defaultClip_ = state->clip.name();
    states_.push_back(std::move(state));
}

Animation::ClipState* Animation::Find(std::string_view name) const {
    for (const auto& s : states_)
        if (s->clip.name() == name) return s.get();
    return nullptr;
}

Animation::ClipState* Animation::FindOrWarn(std::string_view name) const {
    ClipState* found = Find(name);
    if (!found) Log::Warning("Animation on '{0}': no clip named '{1}'", gameObject().name(), name);
    return found;
}

bool Animation::Play() { return Play(defaultClip_); }

bool Animation::Play(std::string_view name) {
    ClipState* state = FindOrWarn(name);
    if (!state) return false;
    // The new clip's own time is left alone, so it starts where SetNormalizedTime put it; no pose
    // is written until Sample or Advance.
    if (playing_ != state) {
        if (playing_) playing_->time = 0.0f;  // as if stopped
        playing_ = state;
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) s->time = 0.0f;
    playing_ = nullptr;
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playing_->clip.name() == name; }

float Animation::NormalizedTime(std::string_view name) const {
    const ClipState* state = FindOrWarn(name);
    if (!state || state->clip.length() <= 0.0f) return 0.0f;
    return state->time / state->clip.length();
}

void Animation::SetNormalizedTime(std::string_view name, float normalizedTime) {
    if (ClipState* state = FindOrWarn(name)) state->time = normalizedTime * state->clip.length();
}

void Animation::SetEndEvent(std::string_view name, std::function<void()> onEnd) {
    if (ClipState* state = FindOrWarn(name)) state->onEnd = std::move(onEnd);
}

void Animation::Sample() {
    if (playing_) Apply(*playing_, playing_->time);
}

void Animation::Advance(float seconds) {
    if (!playing_) return;
    ClipState& state = *playing_;
    state.time += seconds;
    const float length = state.clip.length();
    if (state.clip.wrapMode() == WrapMode::Loop) {
        // Keeps the remainder: 1.9 s plus 0.3 s in a 2 s clip goes on at 0.2 s. A clip without
        // length is left out because fmod by zero gives NaN.
        if (length > 0.0f) state.time = std::fmod(state.time, length);
        Apply(state, state.time);
        return;
    }
    if (state.time < length) {
        Apply(state, state.time);
        return;
    }
    // Played once to the end: show the last pose, stop, then tell whoever waits.
    Apply(state, length);
    // Stop clears playing_, so calling it after the callback would cancel a clip the callback had
    // just started.
    Stop();
    if (state.onEnd) {
        std::function<void()> onEnd = state.onEnd;  // the callback may replace itself
        onEnd();
    }
}

void Animation::OnEnable() {
    // A clip already started, also one left playing when the component was disabled, goes on and
    // is not replaced by the default.
    if (playAutomatically && !playing_ && !defaultClip_.empty()) Play(defaultClip_);
}

void Animation::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// Looks the path up on first use and keeps the result while it stays under this object. A failed
// lookup is tried again at each call, so a child added later is picked up.
Transform* Animation::Target(ClipState& state, size_t track) {
    if (state.targets.size() != state.clip.tracks().size())
        state.targets.assign(state.clip.tracks().size(), {});
    WeakRef<Transform>& cached = state.targets[track];
    if (Transform* t = cached.Get(); t && t->IsChildOf(&transform())) return t;
    cached.Reset(FindPath(transform(), state.clip.tracks()[track].path));
    return cached.Get();
}

void Animation::Apply(ClipState& state, float time) {
    const auto& tracks = state.clip.tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        const float value = track.Evaluate(time);
        if (track.property == AnimatedProperty::Custom) {
            if (track.apply) track.apply(value);
            continue;
        }
        // A track without a target is skipped and the others still apply; where two tracks drive
        // the same property, the later one wins.
        if (Transform* target = Target(state, i)) SetProperty(*target, track.property, value);
    }
}

}  // namespace mobtown
