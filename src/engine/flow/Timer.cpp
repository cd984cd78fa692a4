// Timers bound to components: counting in the after-update phase, stopping with the owner.
#include "engine/flow/Timer.h"

#include "engine/core/Check.h"
#include "engine/core/Time.h"

namespace mobtown {

namespace {
// Frame deltas are floats; this keeps "1 s = 30 headless frames" exact.
constexpr float kTimeTolerance = 1e-5f;
}  // namespace

// Generation 0 marks a handle that was never given a timer: slots start at 1 and Free skips 0 when
// the counter wraps, so a default handle cannot match slot 0.
TimerScheduler* TimerHandle::Live() const { return generation_ ? scheduler_.Get() : nullptr; }

bool TimerHandle::IsValid() const {
    TimerScheduler* s = Live();
    return s && s->Get(*this);
}

// Get must come first, because OwnerInactive dereferences the owner and relies on Get having ruled
// out a destroyed one. Asking the owner here makes this read false as soon as the object goes
// inactive, before Tick marks the slot idle.
bool TimerHandle::IsRunning() const {
    TimerScheduler* s = Live();
    const TimerScheduler::Slot* t = s ? s->Get(*this) : nullptr;
    return t && !t->paused && !t->idle && !s->OwnerInactive(*t);
}

bool TimerHandle::IsPaused() const {
    TimerScheduler* s = Live();
    const TimerScheduler::Slot* t = s ? s->Get(*this) : nullptr;
    return t && t->paused;
}

float TimerHandle::Elapsed() const {
    TimerScheduler* s = Live();
    const TimerScheduler::Slot* t = s ? s->Get(*this) : nullptr;
    return t ? t->elapsed : 0.0f;
}

void TimerHandle::Pause() const {
    if (TimerScheduler* s = Live())
        if (auto* t = s->Get(*this)) t->paused = true;
}

// Clears only the pause. A timer that ran out or stopped with its owner's object is idle as well,
// and only Restart clears that.
void TimerHandle::Resume() const {
    if (TimerScheduler* s = Live())
        if (auto* t = s->Get(*this)) t->paused = false;
}

void TimerHandle::Restart() const {
    TimerScheduler* s = Live();
    TimerScheduler::Slot* t = s ? s->Get(*this) : nullptr;
    if (!t) return;
    t->elapsed = 0.0f;
    t->paused = false;
    t->startFrame = Time::frameCount();
    const Component* owner = t->owner.Get();
    if (owner && owner->gameObject().activeInHierarchy()) {
        t->idle = false;
        // Takes the owner's current count; with the old one, OwnerInactive would still see the
        // earlier deactivation and the next Tick would stop the timer again.
        t->ownerDeactivations = owner->gameObject().deactivationCount();
    } else {
        t->idle = true;
    }
}

// Keeps the elapsed time: with 2 s counted, a new duration of 1 s fires at the next Tick that
// counts this timer. An idle timer stays idle.
void TimerHandle::SetDuration(float seconds) const {
    if (TimerScheduler* s = Live())
        if (auto* t = s->Get(*this)) t->duration = seconds;
}

void TimerHandle::Cancel() const {
    TimerScheduler* s = Live();
    TimerScheduler::Slot* t = s ? s->Get(*this) : nullptr;
    if (!t) return;
    // Freeing now would clear the std::function that is still executing, so the slot is only
    // marked. Get rejects marked slots, which makes the handle stale at once.
    if (t->firing)
        t->cancelled = true;  // freed once its callback returns
    else
        s->Free(slot_);
}

TimerScheduler::TimerScheduler(Scene& scene) {
    scene.AddAfterUpdateHook([this] { Tick(); });
}

TimerScheduler::Slot* TimerScheduler::Get(const TimerHandle& h) {
    if (h.slot_ >= slots_.size()) return nullptr;
    Slot& s = slots_[h.slot_];
    // A slot is reused, so its index alone proves nothing: a handle made at generation 1 fails
    // here once Free has moved the slot to 2.
    if (!s.inUse || s.cancelled || s.generation != h.generation_) return nullptr;
    if (OwnerDestroyed(s)) return nullptr;
    return &s;
}

const TimerScheduler::Slot* TimerScheduler::Get(const TimerHandle& h) const {
    return const_cast<TimerScheduler*>(this)->Get(h);
}

bool TimerScheduler::OwnerDestroyed(const Slot& s) const {
    const Component* c = s.owner.Get();
    return !c || c->IsPendingDestroy() || c->gameObject().IsPendingDestroy();
}

// The count catches an object switched off and on again between two ticks: active now, but at 5
// deactivations where the timer recorded 4. The owner must still exist.
bool TimerScheduler::OwnerInactive(const Slot& s) const {
    const GameObject& go = s.owner.Get()->gameObject();
    return !go.activeInHierarchy() || go.deactivationCount() != s.ownerDeactivations;
}

void TimerScheduler::Free(uint32_t i) {
    Slot& s = slots_[i];
    s.callback = nullptr;
    s.owner.Reset();
    s.inUse = false;
    s.cancelled = false;
    s.firing = false;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    freeSlots_.push_back(i);
}

TimerHandle TimerScheduler::Start(Component& owner, float seconds, std::function<void()> callback,
                                  TimerClock clock, bool looping, bool paused) {
    const GameObject& go = owner.gameObject();
    if (owner.IsPendingDestroy() || go.IsPendingDestroy()) return {};
    uint32_t i;
    if (!freeSlots_.empty()) {
        i = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slots_.emplace_back();
        i = static_cast<uint32_t>(slots_.size() - 1);
    }
    // A reused slot keeps the generation Free advanced it to, and Free has also cleared its firing
    // and cancelled flags, so neither is set here.
    Slot& s = slots_[i];
    s.callback = std::move(callback);
    s.owner.Reset(&owner);
    s.ownerDeactivations = go.deactivationCount();
    s.startFrame = Time::frameCount();
    s.duration = seconds;
    s.elapsed = 0.0f;
    s.clock = clock;
    s.inUse = true;
    s.looping = looping;
    s.paused = paused;
    // A timer made while its object is inactive waits for a Restart.
    s.idle = !go.activeInHierarchy();
    return TimerHandle(this, i, s.generation);
}

TimerHandle TimerScheduler::StartOneShot(Component& owner, float seconds, std::function<void()> onElapsed,
                                         TimerClock clock, bool startPaused) {
    return Start(owner, seconds, std::move(onElapsed), clock, false, startPaused);
}

TimerHandle TimerScheduler::StartLooping(Component& owner, float period, std::function<void()> onTick,
                                         TimerClock clock) {
    return Start(owner, period, std::move(onTick), clock, true, false);
}

void TimerScheduler::CancelAll(const Component& owner) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.inUse || s.owner.Get() != &owner) continue;
        if (s.firing)
            s.cancelled = true;
        else
            Free(i);
    }
}

// One-shots that ran out are included, since they keep their slot for a later Restart until they
// are cancelled or their owner goes.
int TimerScheduler::TimerCount() const {
    int n = 0;
    for (const Slot& s : slots_)
        if (s.inUse && !s.cancelled && !OwnerDestroyed(s)) ++n;
    return n;
}

void TimerScheduler::Tick() {
    // Only the after-update hook ticks; a callback asking for it would count its frame twice.
    if (!MOBTOWN_CHECK(!ticking_, "timers ticked from inside a timer's callback")) return;
    ticking_ = true;
    struct TickingGuard {
        bool& ticking;
        ~TickingGuard() { ticking = false; }
    } guard{ticking_};
    const int64_t frame = Time::frameCount();
    const size_t count = slots_.size();  // timers started by callbacks count from the next frame
    for (uint32_t i = 0; i < count; ++i) {
        Slot& s = slots_[i];
        if (!s.inUse) continue;
        if (OwnerDestroyed(s)) {
            Free(i);
            continue;
        }
        // The frame test also covers a callback's new timer that reuses a free slot further along
        // in this loop, which the saved count alone would let through.
        if (s.idle || s.paused || s.startFrame >= frame) continue;
        if (OwnerInactive(s)) {
            // Stays set when the object becomes active again, so the timer does not pick up by
            // itself.
            s.idle = true;
            continue;
        }
        s.elapsed += s.clock == TimerClock::Game ? Time::deltaTime() : Time::unscaledDeltaTime();
        if (s.elapsed + kTimeTolerance < s.duration) continue;
        if (s.looping) {
            // Carries the overshoot into the next period: a period of 0.5 reached at 0.6 restarts
            // from 0.1. After a long frame the remainder may still exceed a period, and the missed
            // firings then follow one per frame.
            s.elapsed = s.duration > 0.0f ? s.elapsed - s.duration : 0.0f;
        } else {
            // Set before the callback runs, so that a Restart from inside it can clear the flag
            // and keep the timer going.
            s.idle = true;
        }
        s.firing = true;
        if (s.callback) s.callback();  // the deque keeps `s` in place if it starts timers
        s.firing = false;
        if (s.cancelled) Free(i);
    }
}

TimerScheduler& TimersOf(const Component& owner) {
    return owner.gameObject().scene().Extension<TimerScheduler>();
}

// Leaves startPaused at its default; a timer that should begin paused has to go through
// StartOneShot.
TimerHandle StartTimer(Component& owner, float seconds, std::function<void()> onElapsed, TimerClock clock) {
    return TimersOf(owner).StartOneShot(owner, seconds, std::move(onElapsed), clock);
}

TimerHandle StartLoopingTimer(Component& owner, float period, std::function<void()> onTick,
                              TimerClock clock) {
    return TimersOf(owner).StartLooping(owner, period, std::move(onTick), clock);
}

}  // namespace mobtown
