// One-shot and looping timers bound to a component, counted in game or real time.
//
// A timer counts while its owner's object is active in the hierarchy. When the object goes
// inactive the timer stops (Restart runs it again); when the owner is destroyed it is gone and its
// handle goes stale. Timers count in the frame's after-update phase, from the frame after they
// were started. Callbacks may start, restart or cancel timers, their own included.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace mobtown {

enum class TimerClock { Game, Real };

class TimerScheduler;

/// Names one timer. Copyable and non-owning: dropping a handle does not stop its timer. Every
/// operation is harmless on an empty or stale handle.
class TimerHandle {
public:
    TimerHandle() = default;
    /// Counting now (not paused, not run out, not stopped with its owner, not cancelled).
    bool IsRunning() const;
    bool IsPaused() const;
    /// False once cancelled or once the owner is destroyed.
    bool IsValid() const;
    /// Seconds counted since the start or the last looping firing.
    float Elapsed() const;

    void Pause() const;
    void Resume() const;
    /// Back to 0 and counting (unpaused), also after it ran out or stopped with its owner's
    /// object, provided the object is active now.
    void Restart() const;
    /// For a looping timer the next periods, for a one-shot its duration; seconds.
    void SetDuration(float seconds) const;
    /// Ends the timer for good.
    void Cancel() const;

private:
    friend class TimerScheduler;
    TimerHandle(TimerScheduler* s, uint32_t slot, uint32_t generation)
        : scheduler_(s), slot_(slot), generation_(generation) {}
    TimerScheduler* Live() const;
    WeakRef<TimerScheduler> scheduler_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class TimerScheduler : public SceneExtension, public Object {
public:
    explicit TimerScheduler(Scene& scene);

    /// Calls `onElapsed` once, `seconds` after now. With `startPaused` it waits for Resume or Restart.
    TimerHandle StartOneShot(Component& owner, float seconds, std::function<void()> onElapsed,
                             TimerClock clock = TimerClock::Game, bool startPaused = false);
    /// Calls `onTick` every `period` seconds (at most once a frame; a period of 0 or less fires
    /// every frame). A late firing does not shift the following ones.
    TimerHandle StartLooping(Component& owner, float period, std::function<void()> onTick,
                             TimerClock clock = TimerClock::Game);
    /// Cancels every timer of `owner`.
    void CancelAll(const Component& owner);
    /// Timers that exist (counting or not).
    int TimerCount() const;

    /// The after-update phase: counts and fires. Registered with the scene; called from inside a
    /// timer's callback it fails a check and does nothing.
    void Tick();

private:
    friend class TimerHandle;
    struct Slot {
        std::function<void()> callback;
        WeakRef<Component> owner;
        uint32_t ownerDeactivations = 0;
        uint32_t generation = 1;
        int64_t startFrame = 0;
        float duration = 0.0f;
        float elapsed = 0.0f;
        TimerClock clock = TimerClock::Game;
        bool inUse = false;
        bool looping = false;
        bool paused = false;
        bool idle = false;    // ran out, or stopped with the owner's object
        bool firing = false;  // its callback runs now
        bool cancelled = false;
    };

    TimerHandle Start(Component& owner, float seconds, std::function<void()> callback, TimerClock clock,
                      bool looping, bool paused);
    Slot* Get(const TimerHandle& h);
    const Slot* Get(const TimerHandle& h) const;
    void Free(uint32_t slot);
    bool OwnerDestroyed(const Slot& s) const;
    bool OwnerInactive(const Slot& s) const;

    std::deque<Slot> slots_;  // a deque: callbacks may start timers while one of them runs
    std::vector<uint32_t> freeSlots_;
    bool ticking_ = false;
};

/// The scene's timer scheduler (made on first use) for timers of `owner`.
TimerScheduler& TimersOf(const Component& owner);
TimerHandle StartTimer(Component& owner, float seconds, std::function<void()> onElapsed,
                       TimerClock clock = TimerClock::Game);
TimerHandle StartLoopingTimer(Component& owner, float period, std::function<void()> onTick,
                              TimerClock clock = TimerClock::Game);

}  // namespace mobtown
