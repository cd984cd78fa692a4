// Keyframed curves: straight lines, Hermite segments and the held ends.
#include <gtest/gtest.h>

#include "engine/flow/AnimationCurve.h"

namespace mobtown {
namespace {

struct LinePoint {
    float t;
    float expected;
};

TEST(AnimationCurve, StraightLineFromZeroOneToOneZeroFallsLinearlyAndHoldsItsEnds) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    // The first and last times lie outside the keys and must give the nearest end's value. Between
    // them the value is 1 - t, so 0.25 gives 0.75.
    const LinePoint points[] = {{-2.0f, 1.0f}, {0.0f, 1.0f}, {0.25f, 0.75f}, {0.5f, 0.5f},
                                {0.9f, 0.1f},  {1.0f, 0.0f}, {7.0f, 0.0f}};
    for (const LinePoint& p : points) EXPECT_NEAR(curve.Evaluate(p.t), p.expected, 1e-6f) << "t = " << p.t;
}

TEST(AnimationCurve, StraightLineKeepsItsSlopeOnAWiderRange) {
    AnimationCurve curve = AnimationCurve::Linear(2.0f, 10.0f, 6.0f, 30.0f);
    // An assertion that ends the test, because the lines below index both keys.
    ASSERT_EQ(curve.Length(), 2);
    // The slope is (30 - 10) / (6 - 2) = 5, so time 3 gives 10 + 1 * 5 = 15 and time 5.5 gives 10
    // + 3.5 * 5 = 27.5.
    EXPECT_FLOAT_EQ(curve.Keys()[0].outTangent, 5.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 5.0f);
    EXPECT_NEAR(curve.Evaluate(3.0f), 15.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(5.5f), 27.5f, 1e-5f);
}

TEST(AnimationCurve, HermiteSegmentMatchesAHandComputedValue) {
    // Keys (0, 0, out 1) and (2, 4, in 0). At t = 0.5: s = 0.25, dt = 2,
    // h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875,
    // value = 0.140625 * 2 * 1 + 0.15625 * 4 = 0.90625.
    AnimationCurve curve({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 4.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.90625f, 1e-6f);
    // Flat tangents at both ends give the smoothstep midpoint.
    AnimationCurve eased({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(eased.Evaluate(0.5f), 0.5f, 1e-6f);
    // Smoothstep is 3s² - 2s³, so at 0.25 it gives 0.1875 - 0.03125 = 0.15625. A straight line
    // would also pass the midpoint check above, but not this one.
    EXPECT_NEAR(eased.Evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(AnimationCurve, ThreeKeysUseTheSegmentAroundTheTimeAndPassThroughEveryKey) {
    AnimationCurve curve;
    curve.AddKey({2.0f, 0.0f, 0.0f, 0.0f});
    curve.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    curve.AddKey({1.0f, 3.0f, 0.0f, 0.0f});  // added out of order: the keys are sorted by time
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Keys()[1].time, 1.0f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 3.0f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.5f, 1e-6f);       // smoothstep midpoint of 0..3
    // The time is 0.75 of the way from the key at 1 to the key at 2. Smoothstep there is 0.84375,
    // and 3 * 0.15625 = 0.46875.
    EXPECT_NEAR(curve.Evaluate(1.75f), 0.46875f, 1e-6f);  // 3 * (1 - smoothstep(0.75))
}

TEST(AnimationCurve, EmptySingleKeyAndZeroLengthCurvesAreConstant) {
    // A curve without keys has no end to hold and gives zero.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve::Constant(2.5f).Evaluate(-1.0f), 2.5f);
    EXPECT_EQ(AnimationCurve::Constant(2.5f).Evaluate(100.0f), 2.5f);
    // Both keys are at time 1, so a slope would divide by zero. The first value, 4, must hold on
    // both sides and the second is not used.
    AnimationCurve degenerate = AnimationCurve::Linear(1.0f, 4.0f, 1.0f, 9.0f);
    EXPECT_EQ(degenerate.Evaluate(0.0f), 4.0f);
    EXPECT_EQ(degenerate.Evaluate(2.0f), 4.0f);
}

}  // namespace
}  // namespace mobtown
