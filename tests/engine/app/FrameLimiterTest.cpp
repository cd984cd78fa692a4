// The windowed loop's pacing, on a made-up clock: frame starts 1/30 s apart.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FrameLimiter.h"

namespace mobtown {
namespace {

constexpr double kPeriod = 1.0 / 30.0;

// Runs `frames` frames of `work(i)` seconds each; every wait oversleeps by `overshoot`.
// Returns the start time of every frame.
template <typename Work>
std::vector<double> Simulate(int frames, Work work, double overshoot) {
    FrameLimiter limiter(kPeriod);
    std::vector<double> starts;
    double now = 0;
    for (int i = 0; i < frames; ++i) {
        starts.push_back(now);
        now += work(i);
        double wait = limiter.WaitAfterFrame(now);
        EXPECT_GE(wait, 0.0);
        if (wait > 0) now += wait + overshoot;
    }
    return starts;
}

TEST(FrameLimiter, QuickFramesAreHeldToThirtyPerSecond) {
    auto starts = Simulate(
        301, [](int) { return 0.004; }, 0.0);
    for (size_t i = 2; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], kPeriod, 1e-9) << i;
    EXPECT_NEAR(starts.back() - starts[1], 299 * kPeriod, 1e-6);
}

TEST(FrameLimiter, OversleepingDoesNotAddUpOverManyFrames) {
    auto starts = Simulate(
        301, [](int) { return 0.004; }, 0.002);
    // Each wait is shortened by the last overshoot, so 300 frames take 300 periods, not 300 × (period + 2
    // ms).
    EXPECT_NEAR(starts.back() - starts[1], 299 * kPeriod, 0.0021);
}

TEST(FrameLimiter, ASlowFrameDoesNotCauseABurstOfFramesAfterIt) {
    auto starts = Simulate(
        40, [](int i) { return i == 10 ? 0.5 : 0.004; }, 0.0);
    int quickStarts = 0;  // frames that began less than half a period after the one before
    for (size_t i = 12; i < starts.size(); ++i)
        if (starts[i] - starts[i - 1] < kPeriod / 2) ++quickStarts;
    EXPECT_LE(quickStarts, 1);
}

TEST(FrameLimiter, AFrameSlowerThanThePeriodDoesNotWait) {
    FrameLimiter limiter(kPeriod);
    limiter.WaitAfterFrame(0.0);
    EXPECT_DOUBLE_EQ(limiter.WaitAfterFrame(0.1), 0.0);
}

}  // namespace
}  // namespace mobtown
