/*
 * Turns triggers into state changes. SetTrigger queues a name, Update matches the queue against
 * the transitions from the current state, and Play enters the target state and starts its clip on
 * the Animation.
 */
#include "engine/ui/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animation.h"

namespace mobtown {

void Animator::AddState(std::string name, std::string clip) {
    states_.push_back({std::move(name), std::move(clip)});
    // Only notes the starting state; its clip starts when OnEnable plays it.
    if (states_.size() == 1 && current_.empty()) current_ = states_.front().name;
}

void Animator::AddTransition(std::string trigger, std::string to, std::string from) {
    // Room for as many pending triggers as there are transitions, made now, so that a trigger set
    // in play (a button's highlight) finds a slot; short names fit in the slot itself.
    if (pending_.size() <= transitions_.size()) pending_.emplace_back().reserve(trigger.size());
    transitions_.push_back({std::move(trigger), std::move(to), std::move(from)});
}

const Animator::State* Animator::Find(std::string_view name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

void Animator::SetTrigger(std::string_view trigger) {
    for (size_t i = 0; i < pendingCount_; ++i)
        if (pending_[i] == trigger) return;  // set already
    if (pendingCount_ == pending_.size()) pending_.emplace_back();
    pending_[pendingCount_++].assign(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    for (size_t i = 0; i < pendingCount_; ++i)
        if (pending_[i] == trigger) {
            // Swapping moves the removed name behind the live ones, keeping their order and its
            // buffer for reuse: A, B, C without A becomes B, C, A with a count of 2.
            for (size_t k = i + 1; k < pendingCount_; ++k) std::swap(pending_[k - 1], pending_[k]);
            --pendingCount_;
            return;
        }
}

void Animator::Play(std::string_view state) {
    const State* s = Find(state);
    if (!s) {
        Log::Warning("Animator on '{0}': no state named '{1}'", gameObject().name(), state);
        return;
    }
    // The argument may be a view of current_ itself, as from OnEnable, so it must not be used
    // after this assignment.
    current_ = s->name;
    if (Animation* player = clips.Get(); player && !s->clip.empty()) {
        player->Stop();  // from the clip's start, also when it was playing
        player->Play(s->clip);
    }
    if (onStateEntered) onStateEntered(current_);
}

void Animator::Awake() {
    if (!clips.Get()) clips.Reset(GetComponent<Animation>());
}

void Animator::OnEnable() {
    if (!current_.empty()) Play(current_);
}

// Each trigger is matched against the state the previous one led to, so two set in one frame can
// pass through two states. Among matching transitions the first added wins.
void Animator::Update() {
    for (size_t i = 0; i < pendingCount_; ++i) {
        for (const Transition& t : transitions_)
            if (t.trigger == pending_[i] && (t.from.empty() || t.from == current_)) {
                Play(t.to);
                break;
            }
    }
    pendingCount_ = 0;
}

}  // namespace mobtown
