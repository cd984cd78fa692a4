// Timed sequences: where they resume, how long they wait, and when they stop for good.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/flow/SequenceScheduler.h"

namespace mobtown {
namespace {

using Trace = std::vector<std::string>;

// Records the frame phases around the after-update phase.
class PhaseProbe : public Component {
public:
    // Has to be set before the first frame, since both hooks write through it unchecked.
    Trace* trace = nullptr;
    void Update() override { trace->push_back("update"); }
    void LateUpdate() override { trace->push_back("late"); }
};

class Owner : public Component {};

// Writes into the trace when the coroutine frame is destroyed, finished or not.
struct FrameGuard {
    // A reference, so the trace must outlive every sequence that holds a guard.
    Trace& trace;
    ~FrameGuard() { trace.push_back("frame destroyed"); }
};

// `name` is taken by value because a coroutine keeps its parameters in its frame: a reference to a
// temporary string would dangle after the first wait. The trace can be a reference, as the fixture
// owns it.
Sequence Steps(Trace& trace, std::string name, int steps) {
    FrameGuard guard{trace};
    trace.push_back(name + " began");
    for (int i = 1; i <= steps; ++i) {
        co_await NextFrame{};
        trace.push_back(name + " step " + std::to_string(i));
    }
}

// Writes the frame number on which `wait` lets it go on. The caller's variable must live until the
// sequence has ended or been stopped.
template <typename Awaitable>
Sequence ResumeFrameOf(Awaitable wait, int64_t& resumedAt) {
    co_await wait;
    resumedAt = Time::frameCount();
}

class SequenceTest : public ::testing::Test {
protected:
    // The clock is shared by all tests, so it is reset on both sides of each one; the frame
    // numbers expected below count from zero.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(Time::kHeadlessDelta);
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(trace.begin(), trace.end(), line));
    }

    Trace trace;  // before the scene: frames still alive at its end write into it
    Scene scene;
    // These initialisers run in declaration order: the scene must exist before the object, and the
    // object before its component.
    GameObject* object = scene.CreateGameObject("owner");
    Owner* owner = object->AddComponent<Owner>();
};

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWaitThenResumesBetweenUpdateAndLateUpdate) {
    object->AddComponent<PhaseProbe>()->trace = &trace;
    StartSequence(*owner, Steps(trace, "a", 2));
    EXPECT_EQ(trace, (Trace{"a began"}));
    Frames(3);
    // Each step falls between "update" and "late". The frame is destroyed right after the last
    // step, in the same phase, and the third frame has no sequence left to resume.
    EXPECT_EQ(trace, (Trace{"a began", "update", "a step 1", "late", "update", "a step 2", "frame destroyed",
                            "late", "update", "late"}));
}

TEST_F(SequenceTest, SequencesResumeInTheOrderTheyWereStarted) {
    StartSequence(*owner, Steps(trace, "a", 1));
    StartSequence(*owner, Steps(trace, "b", 1));
    Frames(1);
    // `a` takes its step and ends before `b` is resumed, so a sequence finishing in the middle of
    // the pass does not make the next one miss its turn.
    EXPECT_EQ(trace,
              (Trace{"a began", "b began", "a step 1", "frame destroyed", "b step 1", "frame destroyed"}));
}

TEST_F(SequenceTest, WaitsEndOnTheFrameTheirClockReachesTheTarget) {
    struct Case {
        const char* name;
        bool real;
        float seconds;
        float timeScale;
        // With an unscaled clock one second takes 30 frames, so each headless frame is a thirtieth
        // of a second; at half speed the same wait takes 60.
        int64_t expectedFrame;  // -1: still waiting after 200 frames
    };
    const Case cases[] = {
        {"one game second", false, 1.0f, 1.0f, 30},
        {"half speed doubles a game wait", false, 1.0f, 0.5f, 60},
        {"a zero scale holds a game wait", false, 0.1f, 0.0f, -1},
        {"zero seconds still waits a frame", false, 0.0f, 1.0f, 1},
        {"real seconds ignore a zero scale", true, 1.0f, 0.0f, 30},
        {"real seconds ignore a double scale", true, 0.5f, 2.0f, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the frame count, so `resumedAt` is the number of frames this case has waited.
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        int64_t resumedAt = -1;
        if (c.real)
            StartSequence(*owner, ResumeFrameOf(RealSeconds{c.seconds}, resumedAt));
        else
            StartSequence(*owner, ResumeFrameOf(Seconds{c.seconds}, resumedAt));
        for (int i = 0; i < 200 && resumedAt < 0; ++i) Frames(1);
        EXPECT_EQ(resumedAt, c.expectedFrame);
        // The zero-scale case is still waiting here and holds a reference to `resumedAt`. Stopping
        // it destroys its frame before that variable goes out of scope.
        StopAllSequences(*owner);
    }
}

TEST_F(SequenceTest, UntilGoesOnAtOnceWhenTrueElseOnTheFirstFrameItBecomesTrue) {
    bool open = true;
    int64_t resumedAt = -1;
    StartSequence(*owner, ResumeFrameOf(Until{[&] { return open; }}, resumedAt));
    EXPECT_EQ(resumedAt, 0) << "an already true condition does not suspend";

    open = false;
    resumedAt = -1;
    StartSequence(*owner, ResumeFrameOf(Until{[&] { return open; }}, resumedAt));
    Frames(4);
    EXPECT_EQ(resumedAt, -1);
    open = true;
    Frames(1);
    // Four frames passed with the condition false. It turned true before the fifth, which is the
    // one that resumes.
    EXPECT_EQ(resumedAt, 5);
}

Sequence Outer(Trace& trace, int innerSteps) {
    trace.push_back("outer began");
    // The inner sequence starts at once, within the same call, up to its own first wait.
    co_await Steps(trace, "inner", innerSteps);
    trace.push_back("outer goes on");
    co_await NextFrame{};
    trace.push_back("outer ended");
}

TEST_F(SequenceTest, AnAwaitedSequenceRunsAsAStepOfTheOuterOne) {
    StartSequence(*owner, Outer(trace, 2));
    EXPECT_EQ(trace, (Trace{"outer began", "inner began"}));
    Frames(3);
    // The inner sequence's last step, its destruction and "outer goes on" all fall in the second
    // frame: returning to the outer one costs no extra frame. Its own wait then ends in the third.
    EXPECT_EQ(trace, (Trace{"outer began", "inner began", "inner step 1", "inner step 2", "frame destroyed",
                            "outer goes on", "outer ended"}));

    trace.clear();
    StartSequence(*owner, Outer(trace, 0));
    EXPECT_EQ(trace, (Trace{"outer began", "inner began", "frame destroyed", "outer goes on"}))
        << "an inner sequence without waits does not hold the outer one";
}

TEST_F(SequenceTest, StoppingTheOuterSequenceStopsTheAwaitedOne) {
    SequenceHandle h = StartSequence(*owner, Outer(trace, 5));
    Frames(1);
    StopSequence(h);
    Frames(5);
    // One "frame destroyed" is right, since only the inner sequence holds a guard. It shows that
    // stopping the outer one took the inner one down with it.
    EXPECT_EQ(trace, (Trace{"outer began", "inner began", "inner step 1", "frame destroyed"}));
}

TEST_F(SequenceTest, StoppingByHandleEndsItAndIsHarmlessOnStaleHandles) {
    SequenceHandle first = StartSequence(*owner, Steps(trace, "a", 5));
    Frames(1);
    StopSequence(first);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_EQ(Count("frame destroyed"), 1) << "stopping destroys the frame at once";
    Frames(3);
    EXPECT_EQ(Count("a step 2"), 0);

    // The freed slot goes to the next sequence: the old handle must not reach it.
    SequenceHandle second = StartSequence(*owner, Steps(trace, "b", 2));
    StopSequence(first);
    // A handle that was never given a sequence must be accepted as well.
    StopSequence(SequenceHandle{});
    EXPECT_TRUE(second.IsRunning());
    Frames(2);
    EXPECT_EQ(Count("b step 2"), 1);
    EXPECT_FALSE(second.IsRunning()) << "a finished sequence's handle is stale";
    StopSequence(second);
}

TEST_F(SequenceTest, ASequenceThatEndsBeforeItsFirstWaitGivesAFinishedHandle) {
    // With zero steps the loop body never runs, so the sequence ends inside StartSequence and
    // nothing is left to resume.
    SequenceHandle h = StartSequence(*owner, Steps(trace, "a", 0));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(trace, (Trace{"a began", "frame destroyed"}));
    EXPECT_EQ(SequencesOf(*owner).RunningCount(), 0);
}

// `self` is a reference because the handle does not exist yet when the sequence begins. It is read
// only after the first wait, by which time the caller has assigned it.
Sequence StopsItself(Trace& trace, SequenceHandle& self) {
    co_await NextFrame{};
    StopSequence(self);
    trace.push_back("after stop");  // the rest of this step still runs
    co_await NextFrame{};
    trace.push_back("never");
}

TEST_F(SequenceTest, ASequenceThatStopsItselfEndsAtItsNextWait) {
    SequenceHandle self;
    self = StartSequence(*owner, StopsItself(trace, self));
    Frames(3);
    // The stop does not cut the running step short, since destroying a frame while its code runs
    // would be invalid. It takes effect at the second wait, so "never" is not recorded.
    EXPECT_EQ(trace, (Trace{"after stop"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(SequenceTest, StoppingAllOfAnOwnerLeavesOtherOwnersRunning) {
    Owner* other = scene.CreateGameObject("other")->AddComponent<Owner>();
    StartSequence(*owner, Steps(trace, "a", 3));
    StartSequence(*owner, Steps(trace, "b", 3));
    SequenceHandle kept = StartSequence(*other, Steps(trace, "c", 3));
    StopAllSequences(*owner);
    Frames(1);
    // The two destroyed frames are those of `a` and `b`; `c` belongs to the other owner and takes
    // its step.
    EXPECT_EQ(Count("frame destroyed"), 2);
    EXPECT_EQ(Count("c step 1"), 1);
    EXPECT_TRUE(kept.IsRunning());
}

TEST_F(SequenceTest, DeactivatingTheOwnerOrAnAncestorStopsItForGood) {
    struct Case {
        const char* name;
        bool viaParent;
        bool reactivateInSameFrame;
    };
    const Case cases[] = {
        {"owner's object", false, false},
        {"parent object", true, false},
        {"off and on again before the sequences resume", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        GameObject* parent = scene.CreateGameObject("parent");
        GameObject* child = scene.CreateGameObject("child", &parent->transform());
        Owner* o = child->AddComponent<Owner>();
        SequenceHandle h = StartSequence(*o, Steps(trace, "s", 10));
        Frames(1);
        GameObject* switched = c.viaParent ? parent : child;
        switched->SetActive(false);
        // Switched back on before any sequence resumes. A check made only at resume time would
        // find the owner active and miss that it had been off.
        if (c.reactivateInSameFrame) switched->SetActive(true);
        Frames(2);
        // Becoming active again must not revive the sequence: the trace still ends with the
        // destroyed frame after three more frames.
        switched->SetActive(true);
        Frames(3);
        EXPECT_EQ(trace, (Trace{"s began", "s step 1", "frame destroyed"}));
        EXPECT_FALSE(h.IsRunning());
        // Removes this case's objects, the child along with its parent, before the next case
        // builds its own.
        scene.Destroy(parent);
        Frames(1);
    }
}

TEST_F(SequenceTest, DestroyingTheOwnerOrItsObjectStopsItBeforeTheNextResume) {
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        trace.clear();
        GameObject* go = scene.CreateGameObject("doomed");
        Owner* o = go->AddComponent<Owner>();
        SequenceHandle h = StartSequence(*o, Steps(trace, "s", 10));
        if (wholeObject)
            scene.Destroy(go);
        else
            scene.Destroy(o);
        Frames(3);
        // No step is recorded, so the sequence ended before the first resume, whether the whole
        // object or just the component was destroyed.
        EXPECT_EQ(trace, (Trace{"s began", "frame destroyed"}));
        EXPECT_FALSE(h.IsRunning());
    }
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectRunsNothingAndSaysSo) {
    LogCapture log;
    object->SetActive(false);
    SequenceHandle h = StartSequence(*owner, Steps(trace, "s", 1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(trace.empty()) << "not a line of the sequence ran";
    // The message has to name the object, which is called "owner", so a reader of the log can find
    // it.
    EXPECT_TRUE(log.Contains("owner"));
}

TEST_F(SequenceTest, HandlesOutliveTheirScene) {
    SequenceHandle h;
    {
        Scene other;
        Owner* o = other.CreateGameObject("o")->AddComponent<Owner>();
        // The sequence writes to the fixture's trace, which outlives the inner scene, so its guard
        // can still record while that scene is torn down.
        h = StartSequence(*o, Steps(trace, "s", 5));
        EXPECT_TRUE(h.IsRunning());
    }
    EXPECT_FALSE(h.IsRunning());
    StopSequence(h);
    // Exactly one: the scene's end destroyed the frame, and stopping through the stale handle did
    // not do so again.
    EXPECT_EQ(Count("frame destroyed"), 1);
}

// With zero frames it throws before any wait, so the fault leaves StartSequence directly;
// otherwise it is raised while the frame resumes it.
Sequence FailsAfter(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    throw std::logic_error("sequence fault");
}

TEST_F(SequenceTest, AFaultInASequenceReachesTheCallerAfterTheOtherSequencesResumed) {
    EXPECT_THROW(StartSequence(*owner, FailsAfter(0)), std::logic_error);
    // Started before `s`, so its fault comes first in the pass. `s` must still take its step
    // before the exception leaves RunFrame.
    SequenceHandle failing = StartSequence(*owner, FailsAfter(1));
    StartSequence(*owner, Steps(trace, "s", 1));
    EXPECT_THROW(Frames(1), std::logic_error);
    EXPECT_EQ(Count("s step 1"), 1);
    EXPECT_FALSE(failing.IsRunning());
    // `s` had a single step and has finished, and the failed sequence was removed, so none is
    // left.
    EXPECT_EQ(SequencesOf(*owner).RunningCount(), 0);
}

Sequence ResumesOthersFromInside(SequenceScheduler& scheduler, Trace& trace) {
    co_await NextFrame{};
    // Called while the scheduler is already in a pass. The call is refused and this sequence
    // carries on with its next line.
    scheduler.Resume();
    trace.push_back("went on");
}

TEST_F(SequenceTest, ResumingFromInsideAResumingSequenceIsRefused) {
    auto run = [this] {
        StartSequence(*owner, ResumesOthersFromInside(SequencesOf(*owner), trace));
        StartSequence(*owner, Steps(trace, "s", 2));
        Frames(1);
    };
    if constexpr (kChecksAreFatal) {
        EXPECT_DEATH(run(), "sequences resumed from inside a resuming sequence");
    } else {
        LogCapture log;
        run();
        EXPECT_TRUE(log.Contains("check failed")) << log.Text();
        // Had the inner call gone through, `s` would have stepped before "went on" and could have
        // stepped again in the outer pass.
        EXPECT_EQ(trace, (Trace{"s began", "went on", "s step 1"})) << "each sequence steps once a frame";
    }
}

}  // namespace
}  // namespace mobtown
