// The frames of timed sequences are kept for reuse: once a sequence of a kind has run, starting
// another in play allocates nothing, whether it runs to its end or is stopped before.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/flow/SequenceFrames.h"
#include "engine/flow/SequenceScheduler.h"
#include "support/AllocationCounter.h"

namespace mobtown {
namespace {

class Owner : public Component {};

Sequence WaitThenCount(int& done) {
    co_await Seconds{0.1f};
    co_await NextFrame{};
    ++done;
}

// Its frame is larger than any kept one: it comes from the heap every time.
Sequence LargeFrame(int& done) {
    std::array<char, 8192> scratch{};
    scratch[100] = 1;
    co_await NextFrame{};
    done += scratch[100];
}

class SequenceFrames : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(Time::kHeadlessDelta);
    }
    Scene scene;
    Owner* owner = scene.CreateGameObject("owner")->AddComponent<Owner>();
};

TEST_F(SequenceFrames, ASequenceStartedAgainAfterOneOfItsKindAllocatesNothing) {
    int done = 0;
    StartSequence(*owner, WaitThenCount(done));
    Frames(10);
    ASSERT_EQ(done, 1);
    const size_t kept = flow::KeptSequenceFrames();
    EXPECT_GE(kept, 1u) << "the finished frame is kept";

    EXPECT_EQ(testing::AllocationsDuring([&] {
                  StartSequence(*owner, WaitThenCount(done));
                  Frames(10);
              }),
              0);
    EXPECT_EQ(done, 2) << "and the reused frame runs as a new one";
    EXPECT_EQ(flow::KeptSequenceFrames(), kept);

    // One stopped halfway gives its frame back too.
    SequenceHandle stopped = StartSequence(*owner, WaitThenCount(done));
    Frames(1);
    EXPECT_EQ(testing::AllocationsDuring([&] { StopSequence(stopped); }), 0);
    EXPECT_EQ(flow::KeptSequenceFrames(), kept);
    EXPECT_EQ(done, 2);
}

TEST_F(SequenceFrames, AFrameTooLargeToKeepComesFromTheHeapAndStillRuns) {
    int done = 0;
    const size_t kept = flow::KeptSequenceFrames();
    StartSequence(*owner, LargeFrame(done));
    Frames(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(flow::KeptSequenceFrames(), kept);
    EXPECT_GT(testing::AllocationsDuring([&] { StartSequence(*owner, LargeFrame(done)); }), 0);
    Frames(3);
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace mobtown
