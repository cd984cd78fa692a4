/*
 * Checks each component on its own against the same tolerance, so the distance between two vectors
 * may be larger than the tolerance. The checks do not stop at the first failure: one call reports
 * every component that is off, labelled for example "centre x" when the caller passes "centre".
 */
#include "support/Expect.h"

#include <gtest/gtest.h>

namespace mobtown::testing {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance, std::string_view what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, std::string_view what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

void ExpectNear(Rect actual, Rect expected, float tolerance, std::string_view what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.width, expected.width, tolerance) << what << " width";
    EXPECT_NEAR(actual.height, expected.height, tolerance) << what << " height";
}

}  // namespace mobtown::testing
