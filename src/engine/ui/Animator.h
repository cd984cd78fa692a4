// A small state animator driven by triggers: named states, each playing a clip of the clip player
// on its object, and transitions that a trigger takes from one state (or from any) to another.
// Triggers set during a frame are taken at the animator's next update, in the order they were
// set; one that no transition takes from the state of the moment is dropped. Buttons use it for
// their press animation (the triggers "Normal", "Highlighted", "Pressed"; see Selectable).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace mobtown {

class Animation;

class Animator : public Component {
public:
    /// The clip player; the one on this object when not set before the animator wakes.
    WeakRef<Animation> clips;
    /// Told each state entered.
    std::function<void(const std::string&)> onStateEntered;

    /// A state that plays `clip` from its start when entered (none for an empty name). The first
    /// state added is the one the animator starts in.
    void AddState(std::string name, std::string clip);
    /// `trigger` leads from `from` (empty: any state, the target itself included) to `to`.
    void AddTransition(std::string trigger, std::string to, std::string from = {});

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    const std::string& currentState() const { return current_; }
    bool HasState(std::string_view name) const;

    /// Enters `state` now (playing its clip), whatever the transitions say.
    void Play(std::string_view state);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct State {
        std::string name, clip;
    };
    struct Transition {
        std::string trigger, to, from;
    };
    const State* Find(std::string_view name) const;

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::string> pending_;  // kept for its capacity
    size_t pendingCount_ = 0;
    std::string current_;
};

}  // namespace mobtown
