// Component timers: one-shot and looping, game and real clocks, pausing, restarting, owner rules.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/flow/Timer.h"

namespace mobtown {
namespace {

// Steps a scene at the fixed headless delta and checks on which frames its timers fire. Callbacks
// append the current frame count to one shared list, and handles pause, restart or cancel timers
// between runs of frames. Thirty such frames make a second, so a duration becomes an exact frame
// number: 0.5 s from a fresh clock is frame 15.
class Owner : public Component {};

class TimerTest : public ::testing::Test {
protected:
    // Time is global. The one-shot test, for example, ends with a scale of zero and a count of 90,
    // which must not reach the next test.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(Time::kHeadlessDelta);
    }
    // Records the frame of every firing.
    std::function<void()> Recorder() {
        return [this] { fired.push_back(Time::frameCount()); };
    }

    Scene scene;
    // Members are initialized in declaration order: the scene must come before the object, and the
    // object before its owner component.
    GameObject* object = scene.CreateGameObject("owner");
    Owner* owner = object->AddComponent<Owner>();
    std::vector<int64_t> fired;
};

TEST_F(TimerTest, AOneShotFiresOnceWhenItsClockHasCountedItsDuration) {
    struct Case {
        const char* name;
        TimerClock clock;
        float seconds;
        float timeScale;
        std::vector<int64_t> expected;
    };
    // At half speed a frame counts 1/60 s, so 0.5 s takes 30 frames. The real clock ignores the
    // scale and needs 15.
    const Case cases[] = {
        {"game clock", TimerClock::Game, 1.0f, 1.0f, {30}},
        {"game clock at half speed", TimerClock::Game, 0.5f, 0.5f, {30}},
        {"game clock held by a zero scale", TimerClock::Game, 0.5f, 0.0f, {}},
        {"real clock under a zero scale", TimerClock::Real, 0.5f, 0.0f, {15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        fired.clear();
        TimerHandle h = TimersOf(*owner).StartOneShot(*owner, c.seconds, Recorder(), c.clock);
        Frames(90);
        EXPECT_EQ(fired, c.expected);
        EXPECT_EQ(h.IsRunning(), c.expected.empty()) << "a one-shot that fired stops counting";
        // The cases share one owner, so the timer still held by the zero scale is removed before
        // the next case.
        h.Cancel();
    }
}

TEST_F(TimerTest, ALoopingTimerKeepsItsCadenceAndTakesANewPeriodFromItsCallback) {
    // Declared first because the callback captures it by reference and uses it to change its own
    // timer.
    TimerHandle h;
    h = StartLoopingTimer(*owner, 0.5f, [&] {
        fired.push_back(Time::frameCount());
        // The second firing is at frame 30, so the longer period gives 60 and 90.
        if (fired.size() == 2) h.SetDuration(1.0f);  // the next periods last a second
    });
    Frames(90);
    EXPECT_EQ(fired, (std::vector<int64_t>{15, 30, 60, 90}));
}

TEST_F(TimerTest, APausedTimerWaitsAndEveryRestartCountsFromZeroAgain) {
    // The keep-state pattern: made paused, restarted on every hit, fires once after the last one.
    TimerHandle h = TimersOf(*owner).StartOneShot(*owner, 1.0f, Recorder(), TimerClock::Game, true);
    Frames(60);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(h.IsPaused());
    int64_t lastHit = 0;
    // The hits come at frames 60, 80 and 100. Each restart arrives after 20 of the 30 frames
    // needed, so only the last one runs out, at frame 130.
    for (int hit = 0; hit < 3; ++hit) {
        h.Restart();
        lastHit = Time::frameCount();
        Frames(20);
    }
    Frames(20);
    const int64_t second = 30;  // headless frames
    EXPECT_EQ(fired, (std::vector<int64_t>{lastHit + second}));
    h.Restart();
    int64_t again = Time::frameCount();
    Frames(30);
    EXPECT_EQ(fired, (std::vector<int64_t>{lastHit + second, again + second}))
        << "a run-out one-shot can be restarted";

    h.Restart();
    Frames(10);
    h.Pause();
    Frames(50);
    h.Resume();
    // Ten frames before the pause and 19 after it make 29; the 50 paused ones do not count. One
    // more frame completes the second.
    Frames(19);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_NEAR(h.Elapsed(), 29.0f / 30.0f, 1e-4f);
    Frames(1);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimerTest, AnInactiveOwnerStopsItsTimersUntilRestartAndADestroyedOneEndsThem) {
    TimerHandle h = StartLoopingTimer(*owner, 0.1f, Recorder());
    Frames(3);
    ASSERT_EQ(fired.size(), 1u);
    object->SetActive(false);
    Frames(6);
    object->SetActive(true);
    // Six frames would hold two firings of a 0.1 s loop if it had resumed by itself.
    Frames(6);
    EXPECT_EQ(fired.size(), 1u) << "reactivating the object does not bring the timer back";
    EXPECT_FALSE(h.IsRunning());
    h.Restart();
    Frames(3);
    EXPECT_EQ(fired.size(), 2u);

    scene.Destroy(object);
    Frames(10);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_FALSE(h.IsValid());
    h.Restart();  // harmless on a stale handle
    // The first owner is gone, so the count is reached through a new component in the same scene.
    EXPECT_EQ(TimersOf(*scene.CreateGameObject("x")->AddComponent<Owner>()).TimerCount(), 0);
}

TEST_F(TimerTest, ACallbackMayCancelItsOwnTimerAndStartAnother) {
    TimerHandle loop;
    loop = StartLoopingTimer(*owner, 0.1f, [&] {
        fired.push_back(Time::frameCount());
        // Cancels the timer whose callback is running. The loop fires at frame 3 and the one-shot
        // started here at frame 6; the remaining frames would show any further firing.
        loop.Cancel();
        StartTimer(*owner, 0.1f, Recorder());
    });
    Frames(30);
    EXPECT_EQ(fired, (std::vector<int64_t>{3, 6}));
    EXPECT_FALSE(loop.IsValid());
    loop.Cancel();
    TimerHandle{}.Pause();
}

TEST_F(TimerTest, CancellingAllOfAnOwnerLeavesOthersCounting) {
    Owner* other = scene.CreateGameObject("other")->AddComponent<Owner>();
    StartTimer(*owner, 0.1f, Recorder());
    StartLoopingTimer(*owner, 0.1f, Recorder());
    TimerHandle kept = StartTimer(*other, 0.1f, Recorder());
    TimersOf(*owner).CancelAll(*owner);
    Frames(3);
    // All three timers were due at frame 3, so a single entry means only the other owner's fired.
    EXPECT_EQ(fired, (std::vector<int64_t>{3}));
    EXPECT_TRUE(kept.IsValid());
}

TEST_F(TimerTest, TickingFromInsideATimersCallbackIsRefused) {
    auto run = [this] {
        StartLoopingTimer(*owner, 0.0f, Recorder());  // fires every frame
        // If this nested tick were carried out, the zero-length loop could fire twice in one
        // frame.
        StartTimer(*owner, 0.0f, [this] { TimersOf(*owner).Tick(); });
        Frames(2);
    };
    if constexpr (kChecksAreFatal) {
        EXPECT_DEATH(run(), "timers ticked from inside a timer's callback");
    } else {
        LogCapture log;
        run();
        EXPECT_TRUE(log.Contains("check failed")) << log.Text();
        EXPECT_EQ(fired, (std::vector<int64_t>{1, 2})) << "once a frame";
    }
}

}  // namespace
}  // namespace mobtown
