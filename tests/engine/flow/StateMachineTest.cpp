// The finite-state machine: tables, forced states, hook order and the reason/act steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/flow/StateMachine.h"

namespace mobtown {
namespace {

using Trace = std::vector<std::string>;

// Drives a small state machine through its public calls and compares the order of its hooks with
// an expected trace. The states share one Worker: the enter, leave and act steps append to its
// trace, while the reason steps of idle and busy read its flag to decide whether to switch. The
// fixture adds idle, busy and done in that order, so a test starts in idle with an empty trace.
enum StateId { kIdle = 1, kBusy = 2, kDone = 3 };
// These values do not overlap the state ids, so a state id passed as a transition matches no table
// entry.
enum TransitionId { kStartWork = 10, kFinish = 11, kBroken = 12 };

// What the machine is driven by: a flag read by the reason steps, a trace written by every hook.
struct Worker {
    bool working = false;
    Trace trace;
};
using Machine = StateMachine<Worker&>;

class Recording : public FsmState<Worker&> {
public:
    Recording(int id, std::string name, Worker& w) : FsmState(id), name_(std::move(name)), worker_(w) {}
    void DoBeforeEntering() override { worker_.trace.push_back("enter " + name_); }
    void DoBeforeLeaving() override { worker_.trace.push_back("leave " + name_); }
    void Act(Machine&, Worker& w) override { w.trace.push_back("act " + name_); }

private:
    std::string name_;
    // The enter and leave hooks get no arguments, so they reach the trace through this reference.
    // The Worker must outlive the state.
    Worker& worker_;
};

class IdleState : public Recording {
public:
    explicit IdleState(Worker& w) : Recording(kIdle, "idle", w) { AddTransition(kStartWork, kBusy); }
    void Reason(Machine& fsm, Worker& w) override {
        // The switch happens at once, inside the reason step, so the act step of the same update
        // already belongs to busy.
        if (w.working) fsm.PerformTransition(kStartWork);
    }
};

class BusyState : public Recording {
public:
    explicit BusyState(Worker& w) : Recording(kBusy, "busy", w) {
        AddTransition(kFinish, kDone);
        AddTransition(kBroken, 99);  // leads to a state the machine does not have
    }
    void Reason(Machine& fsm, Worker& w) override {
        // Busy's table has no way back to idle, so this has to force the state.
        if (!w.working) fsm.ForceState(kIdle);
    }
};

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() {
        fsm.AddState(std::make_unique<IdleState>(worker));
        fsm.AddState(std::make_unique<BusyState>(worker));
        fsm.AddState(std::make_unique<Recording>(kDone, "done", worker));
    }
    // Declared before the machine, so it is destroyed after the states that refer to it.
    Worker worker;
    Machine fsm;
};

TEST_F(StateMachineTest, TheFirstStateAddedIsCurrentWithoutItsEnterHook) {
    EXPECT_EQ(fsm.CurrentId(), kIdle);
    EXPECT_EQ(fsm.PreviousId(), FsmState<Worker&>::kNone);
    EXPECT_TRUE(worker.trace.empty());
}

TEST_F(StateMachineTest, UpdateReasonsThenActsInTheStateCurrentAfterTheReasonStep) {
    fsm.Update(worker);
    worker.working = true;
    fsm.Update(worker);
    fsm.Update(worker);
    // The first update only acts. The second leaves idle, enters busy and acts there; the third
    // finds the flag still set and just acts.
    EXPECT_EQ(worker.trace, (Trace{"act idle", "leave idle", "enter busy", "act busy", "act busy"}));
    EXPECT_EQ(fsm.PreviousId(), kIdle);
}

TEST_F(StateMachineTest, TransitionsFollowOnlyTheCurrentStatesTable) {
    LogCapture log;
    EXPECT_FALSE(fsm.PerformTransition(kFinish)) << "idle has no finish transition";
    EXPECT_EQ(fsm.CurrentId(), kIdle);
    EXPECT_TRUE(log.Contains("no transition"));

    ASSERT_TRUE(fsm.PerformTransition(kStartWork));
    log.Clear();
    EXPECT_FALSE(fsm.PerformTransition(kBroken));
    EXPECT_EQ(fsm.CurrentId(), kBusy) << "a transition to a missing state is ignored";
    EXPECT_TRUE(log.Contains("no state 99"));

    EXPECT_TRUE(fsm.PerformTransition(kFinish));
    EXPECT_EQ(fsm.CurrentId(), kDone);
}

TEST_F(StateMachineTest, ForcingAStateIgnoresTheTablesButForcingTheCurrentOneRunsNoHooks) {
    EXPECT_TRUE(fsm.ForceState(kDone));
    // Forcing the current state still succeeds but adds nothing, so the trace below holds a single
    // "enter done".
    EXPECT_TRUE(fsm.ForceState(kDone));
    worker.working = false;
    fsm.ForceState(kBusy);
    fsm.Update(worker);  // busy's reason step forces idle when there is no work
    EXPECT_EQ(worker.trace, (Trace{"leave idle", "enter done", "leave done", "enter busy", "leave busy",
                                   "enter idle", "act idle"}));

    LogCapture log;
    EXPECT_FALSE(fsm.ForceState(42));
    EXPECT_EQ(fsm.CurrentId(), kIdle);
    EXPECT_TRUE(log.Contains("no state 42"));
}

TEST_F(StateMachineTest, TablesAndStatesRefuseDuplicatesAndCanBeEdited) {
    LogCapture log;
    fsm.AddState(std::make_unique<Recording>(kDone, "second done", worker));
    EXPECT_TRUE(log.Contains("already added"));
    fsm.ForceState(kDone);
    // Had the newcomer replaced the first one, the trace would end in "enter second done".
    EXPECT_EQ(worker.trace.back(), "enter done") << "the first state with the id stays";

    FsmState<Worker&>& idle = *fsm.Find(kIdle);
    idle.AddTransition(kStartWork, kDone);
    EXPECT_EQ(idle.TargetOf(kStartWork), kDone) << "a second mapping replaces the first";
    idle.DeleteTransition(kStartWork);
    EXPECT_EQ(idle.TargetOf(kStartWork), FsmState<Worker&>::kNone);

    // Done has been current since the ForceState above, so it stays; busy is not current and goes.
    fsm.DeleteState(kDone);
    EXPECT_NE(fsm.Find(kDone), nullptr) << "the current state cannot be deleted";
    fsm.DeleteState(kBusy);
    EXPECT_EQ(fsm.Find(kBusy), nullptr);
}

TEST_F(StateMachineTest, AddingANullStateFailsACheckAndKeepsTheMachine) {
    // A fatal check ends the process, which only a death test can observe. Otherwise the call
    // returns, and the log and the current state are checked.
    if constexpr (kChecksAreFatal) {
        EXPECT_DEATH(fsm.AddState(nullptr), "a null state was added");
    } else {
        LogCapture log;
        fsm.AddState(nullptr);
        EXPECT_TRUE(log.Contains("check failed")) << log.Text();
        EXPECT_EQ(fsm.CurrentId(), kIdle);
    }
}

}  // namespace
}  // namespace mobtown
