// The seedable generator's ranges and the frame clock.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace mobtown {
namespace {

// Checks the random generator by its promises of repeatability, range and spread, and the frame
// clock by advancing it by hand. The last test covers the small interpolation and rounding
// helpers. The clock is static, so its test resets it both before and after use.
TEST(RandomTest, SameSeedGivesSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // Single equal values may happen by chance; one difference in a hundred draws is enough.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerRangesExcludeTheTopAndCoverTheRest) {
    Random r(7);
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) {
        int v = r.Range(5, 8);
        ASSERT_GE(v, 5);
        ASSERT_LT(v, 8);
        ++seen[v - 5];
    }
    // An even spread gives about 1000 each.
    for (int count : seen) EXPECT_GT(count, 800);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 2), 4);
    EXPECT_GE(r.Range(-3, -1), -3);
}

TEST(RandomTest, FloatRangesStayWithinBothEnds) {
    Random r(9);
    // Each starts at the opposite end, so the first draws replace them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = r.Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, r.Value());
        hi = std::max(hi, r.Value());
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

TEST(TimeTest, ScaleHoldsGameTimeButNotRealTimeAndLongFramesAreClamped) {
    Time::Reset();
    Time::Advance(Time::kHeadlessDelta);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 30);
    Time::SetTimeScale(0);
    Time::Advance(Time::kHeadlessDelta);
    EXPECT_EQ(Time::deltaTime(), 0);
    // Still one frame's worth, since the frame at scale 0 added nothing; real time counted both.
    EXPECT_NEAR(Time::time(), 1.0 / 30, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0 / 30, 1e-6);
    Time::SetTimeScale(1);
    Time::Advance(5.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaxDelta);
    EXPECT_EQ(Time::frameCount(), 3);
    Time::Reset();
}

TEST(MathTest, InterpolationClampsAndRoundingGoesToEven) {
    EXPECT_EQ(Lerp(0, 10, 1.5f), 10);
    EXPECT_EQ(Lerp(0, 10, -1), 0);
    // An interval of no width gives 0 instead of dividing by zero.
    EXPECT_EQ(InverseLerp(3, 3, 5), 0);
    EXPECT_EQ(InverseLerp(0, 10, 15), 1);
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(RoundToInt(-2.5f), -2);
}

}  // namespace
}  // namespace mobtown
