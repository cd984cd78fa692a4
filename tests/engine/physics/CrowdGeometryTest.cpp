// The crowd backend's cheap test of whether a point is beyond a wall's reach never rules out a
// point that measuring finds within reach, and rules out most of those that are not.
#include <gtest/gtest.h>

#include "engine/physics/CrowdGeometry.h"

namespace mobtown {
namespace {

using namespace physics::crowd;

TEST(CrowdGeometryTest, ABoxRulesOutOnlyPointsThatMeasureBeyondReach) {
    const Box boxes[] = {
        {{3.0f, -2.0f}, AxisOf(0.0f), {2.0f, 0.5f}},
        {{-1.0f, 4.0f}, AxisOf(0.7f), {0.3f, 6.0f}},
        {{0.0f, 0.0f}, AxisOf(-2.4f), {1.0f, 1.0f}},
    };
    const float reach = 0.35f;
    for (const Box& box : boxes) {
        int ruledOut = 0, beyond = 0;
        for (float x = -10.0f; x <= 10.0f; x += 0.05f)
            for (float z = -10.0f; z <= 10.0f; z += 0.05f) {
                const Vec2 p{x, z};
                Contact c;
                Measure(box, Circle{p, 0.0f}, c);  // a point: its depth is minus its distance
                const bool far = -c.depth > reach;
                if (FartherThan(box, p, reach)) {
                    ++ruledOut;
                    ASSERT_TRUE(far) << "(" << x << ", " << z << ") is " << -c.depth << " m from the box";
                }
                beyond += far;
            }
        // Along the axes the test is the distance itself: near the corners it keeps a few more.
        EXPECT_GT(ruledOut, beyond * 9 / 10);
    }
}

}  // namespace
}  // namespace mobtown
