// The clip player: named clips on an object, one playing at a time, advanced by the frame's game
// time (or real time), with an end event for clips that play once; tracks may be eased. Works
// headless.
//
// Each clip keeps its own time. Play starts the clip from that time (0 unless it was set), Stop
// rewinds every clip to 0 without touching the pose, and Sample applies the playing clip's pose
// at its current time at once, so "play, set time, sample, stop" leaves any pose on show.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/AnimationClip.h"

namespace mobtown {

class Animation : public Component {
public:
    /// Adds a clip; a clip of the same name is replaced (its time and end event are kept).
    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const { return Find(name) != nullptr; }
    int clipCount() const { return static_cast<int>(states_.size()); }

    /// The default clip, played by Play() and, with playAutomatically, whenever the component is enabled.
    const std::string& clip() const { return defaultClip_; }
    void SetClip(std::string name) { defaultClip_ = std::move(name); }
    bool playAutomatically = true;
    /// Runs on real time, unaffected by the time scale (menus while the game is paused).
    bool unscaledTime = false;

    /// Plays the default clip; false (with a warning) when there is none.
    bool Play();
    /// Plays the named clip and stops any other; a clip already playing goes on from where it is.
    /// False (with a warning) when there is no such clip.
    bool Play(std::string_view name);
    /// Stops playing and rewinds every clip to its start; the pose on show stays.
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;

    /// The clip's time as a fraction of its length (0 for a clip without length). Looping clips
    /// may run past 1. An unknown name reads 0 and setting it does nothing (with a warning).
    float NormalizedTime(std::string_view name) const;
    void SetNormalizedTime(std::string_view name, float normalizedTime);

    /// Applies the playing clip's pose at its current time now; nothing when no clip plays.
    void Sample();

    /// Called once each time the named clip, played once, reaches its end; replaces any earlier
    /// callback. The clip has stopped by then, so the callback may play another.
    void SetEndEvent(std::string_view name, std::function<void()> onEnd);

    /// Moves the playing clip on by `seconds` and applies its pose (Update does this with the
    /// frame's game time).
    void Advance(float seconds);

    void OnEnable() override;
    void Update() override;

private:
    struct ClipState {
        AnimationClip clip;
        float time = 0.0f;
        std::function<void()> onEnd;
        std::vector<WeakRef<Transform>> targets;  // resolved track targets, parallel to the tracks
    };

    ClipState* Find(std::string_view name) const;
    ClipState* FindOrWarn(std::string_view name) const;
    void Apply(ClipState& state, float time);
    Transform* Target(ClipState& state, size_t track);

    std::vector<std::unique_ptr<ClipState>> states_;  // boxed: the playing pointer outlives additions
    std::string defaultClip_;
    ClipState* playing_ = nullptr;
};

}  // namespace mobtown
