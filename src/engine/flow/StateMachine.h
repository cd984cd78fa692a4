// A small finite-state machine: numbered states, per-state transition tables, forced states,
// enter and leave hooks, and a "reason" step (decides transitions) and an "act" step (does the
// state's work) that receive the caller's context arguments.
//
//     struct Idle : FsmState<Leader&> {
//         Idle() : FsmState(kIdle) { AddTransition(kStartPlay, kEat); }
//         void Reason(StateMachine<Leader&>& fsm, Leader& l) override {
//             if (l.playing) fsm.PerformTransition(kStartPlay);
//         }
//     };
//     fsm.AddState(std::make_unique<Idle>());   // the first state added is the current one
//     fsm.Update(leader);                       // reason, then act of the state current after it
//
// Every change of state runs the old state's DoBeforeLeaving, then the new one's DoBeforeEntering.
// The first state added becomes current without its enter hook. Unknown transitions and states
// are slips in game logic: they are logged and ignored, never thrown. A null state is a bug of the
// code that builds the machine and fails a check.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace mobtown {

template <typename... Context>
class StateMachine;

template <typename... Context>
class FsmState {
public:
    using Machine = StateMachine<Context...>;
    static constexpr int kNone = -1;

    explicit FsmState(int id) : id_(id) {}
    virtual ~FsmState() = default;

    int Id() const { return id_; }

    /// Maps `transition` to `targetState` in this state's table; a second mapping replaces the first.
    void AddTransition(int transition, int targetState) {
        for (auto& t : table_)
            if (t.transition == transition) {
                t.target = targetState;
                return;
            }
        table_.push_back({transition, targetState});
    }
    void DeleteTransition(int transition) {
        std::erase_if(table_, [transition](const Row& r) { return r.transition == transition; });
    }
    /// The state `transition` leads to from here, or kNone.
    int TargetOf(int transition) const {
        for (const auto& t : table_)
            if (t.transition == transition) return t.target;
        return kNone;
    }

    virtual void DoBeforeEntering() {}
    virtual void DoBeforeLeaving() {}
    /// Decides whether to leave: calls fsm.PerformTransition or fsm.ForceState.
    virtual void Reason(Machine& fsm, Context... context) {}
    /// The state's per-frame work.
    virtual void Act(Machine& fsm, Context... context) {}

private:
    struct Row {
        int transition;
        int target;
    };
    int id_;
    std::vector<Row> table_;
};

template <typename... Context>
class StateMachine {
public:
    using State = FsmState<Context...>;

    /// Adds a state; the first one becomes current. A second state with the same id is refused.
    void AddState(std::unique_ptr<State> state) {
        if (!MOBTOWN_CHECK(state != nullptr, "State machine: a null state was added")) return;
        if (Find(state->Id())) {
            Log::Error("State machine: state {0} is already added", state->Id());
            return;
        }
        states_.push_back(std::move(state));
        if (!current_) current_ = states_.back().get();
    }
    void DeleteState(int id) {
        if (current_ && current_->Id() == id) {
            Log::Error("State machine: cannot delete the current state {0}", id);
            return;
        }
        std::erase_if(states_, [id](const std::unique_ptr<State>& s) { return s->Id() == id; });
    }

    /// Follows `transition` from the current state. Returns false, logging it, when the current
    /// state has no such transition or its target is not in the machine.
    bool PerformTransition(int transition) {
        if (!current_) return false;
        int target = current_->TargetOf(transition);
        if (target == State::kNone) {
            Log::Error("State machine: state {0} has no transition {1}", current_->Id(), transition);
            return false;
        }
        return ChangeTo(target);
    }
    /// Makes `id` the current state whatever the tables say. Forcing the current state changes
    /// nothing (no hooks run). Returns false, logging it, for an unknown state.
    bool ForceState(int id) {
        if (current_ && current_->Id() == id) return true;
        return ChangeTo(id);
    }

    /// The current state's reason step, then the act step of the state that is current after it.
    void Update(Context... context) {
        Reason(context...);
        Act(context...);
    }
    void Reason(Context... context) {
        if (current_) current_->Reason(*this, context...);
    }
    void Act(Context... context) {
        if (current_) current_->Act(*this, context...);
    }

    State* Current() const { return current_; }
    int CurrentId() const { return current_ ? current_->Id() : State::kNone; }
    int PreviousId() const { return previousId_; }
    State* Find(int id) const {
        for (const auto& s : states_)
            if (s->Id() == id) return s.get();
        return nullptr;
    }

private:
    bool ChangeTo(int id) {
        State* next = Find(id);
        if (!next) {
            Log::Error("State machine: no state {0}", id);
            return false;
        }
        if (current_) {
            previousId_ = current_->Id();
            current_->DoBeforeLeaving();
        }
        current_ = next;
        current_->DoBeforeEntering();
        return true;
    }

    std::vector<std::unique_ptr<State>> states_;
    State* current_ = nullptr;
    int previousId_ = State::kNone;
};

}  // namespace mobtown
