// Rank texts, the number-text cache, digits and the on-screen test.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/foundation/GameUtility.h"

namespace mobtown {
namespace {

// Exercises the text, digit and screen helpers of GameUtility, which are called on the class
// itself, so the number texts made in one test are still there in the next. The cache tests
// therefore begin with PreGenStringNumber, and their count of 501 relies on that call bringing the
// cache back to 0 to 500 after another test has grown it. The rank, digit and viewport checks run
// through tables of cases and print the failing input. The last test goes from a world point
// through a camera, first with none in the scene.
TEST(GameUtilityRanks, FirstTenPlacesHaveTheirOwnSuffixesAndEveryOtherRankReadsTh) {
    // The suffix goes by the whole number and not by its last digit, so 22 reads "22th". Zero and
    // negative ranks take the same "th" and keep their sign.
    const struct {
        int rank;
        const char* text;
    } cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"},   {4, "4th"},   {5, "5th"},   {6, "6th"}, {7, "7th"},
                 {8, "8th"}, {9, "9th"}, {10, "10th"}, {11, "11th"}, {22, "22th"}, {0, "0th"}, {-2, "-2th"}};
    for (const auto& c : cases) EXPECT_EQ(GameUtility::GetRankStr(c.rank), c.text) << "rank " << c.rank;
}

TEST(GameUtilityNumberTexts, PreGenerationFillsZeroToFiveHundred) {
    GameUtility::PreGenStringNumber();
    EXPECT_TRUE(GameUtility::HasInit());
    EXPECT_EQ(GameUtility::CachedCount(), static_cast<size_t>(GameUtility::PreGenMaxNum + 1));
    EXPECT_EQ(GameUtility::NumberToString(0), "0");
    EXPECT_EQ(GameUtility::NumberToString(500), "500");
    EXPECT_EQ(GameUtility::CachedCount(), 501u);
}

TEST(GameUtilityNumberTexts, ANumberPastTheFilledPartGrowsTheCacheUpToIt) {
    GameUtility::PreGenStringNumber();
    EXPECT_EQ(GameUtility::NumberToString(700), "700");
    // Growing to 700 makes the numbers in between as well, so the cache holds 0 to 700, which is
    // 701 texts.
    EXPECT_EQ(GameUtility::CachedCount(), 701u);
    EXPECT_EQ(GameUtility::NumberToString(650), "650");  // made on the way up
    EXPECT_EQ(GameUtility::CachedCount(), 701u);
    // 1000 is still kept, giving 1001 entries. The next test shows that 1001 is not.
    EXPECT_EQ(GameUtility::NumberToString(1000), "1000");
    EXPECT_EQ(GameUtility::CachedCount(), 1001u);
}

TEST(GameUtilityNumberTexts, NumbersAboveTheCacheLimitOrBelowZeroLeaveTheCacheAlone) {
    GameUtility::PreGenStringNumber();
    // These texts are made for the caller alone. The count must stay at 501, since a negative
    // number has no place in a cache that starts at 0.
    EXPECT_EQ(GameUtility::NumberToString(1500), "1500");
    EXPECT_EQ(GameUtility::NumberToString(1001), "1001");
    EXPECT_EQ(GameUtility::NumberToString(-3), "-3");
    EXPECT_EQ(GameUtility::CachedCount(), 501u);
}

TEST(GameUtilityDigits, NumToCharClampsToASingleDigit) {
    const struct {
        int value;
        char digit;
    } cases[] = {{12, '9'}, {-3, '0'}, {0, '0'}, {5, '5'}, {9, '9'}, {10, '9'}};
    for (const auto& c : cases) EXPECT_EQ(GameUtility::NumToChar(c.value), c.digit) << "value " << c.value;
}

TEST(GameUtilityScreen, AViewportPointIsInsideOnlyWithinTheMargins) {
    // The margins are shares of the viewport, in the order left, up, right, bottom. A point passes
    // when x lies from left to 1 - right, edges included: with 0.2 and 0.6 that is 0.2 to 0.4, so
    // 0.3 is inside and 0.5 is not.
    const struct {
        Vec3 viewport;
        float left, up, right, bottom;
        bool inside;
    } cases[] = {
        {{0.5f, 0.5f, 10}, 0.05f, 0.05f, 0.05f, 0.05f, true},
        {{0.05f, 0.95f, 10}, 0.05f, 0.05f, 0.05f, 0.05f, true},  // on the margins
        {{0.04f, 0.5f, 10}, 0.05f, 0.05f, 0.05f, 0.05f, false},
        {{0.5f, 0.96f, 10}, 0.05f, 0.05f, 0.05f, 0.05f, false},
        {{0.96f, 0.5f, 10}, 0.05f, 0.05f, 0.05f, 0.05f, false},
        {{0.5f, 0.04f, 10}, 0.05f, 0.05f, 0.05f, 0.05f, false},
        {{0.0f, 1.0f, 10}, 0, 0, 0, 0, true},
        {{0.5f, 0.5f, -10}, 0, 0, 0, 0, true},  // the depth is not tested
        {{0.3f, 0.5f, 10}, 0.2f, 0, 0.6f, 0, true},
        {{0.5f, 0.5f, 10}, 0.2f, 0, 0.6f, 0, false},  // right of 1 - 0.6
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtility::IsInViewport(c.viewport, c.left, c.up, c.right, c.bottom), c.inside)
            << "viewport " << c.viewport.x << ", " << c.viewport.y;
}

TEST(GameUtilityScreen, IsInScreenProjectsThroughTheGivenCameraOrTheMainOne) {
    Scene scene;
    EXPECT_FALSE(GameUtility::IsInScreen({0, 0, 10}));  // no camera at all
    Camera* cam = scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
    const Vec3 ahead{0, 0, 10}, farLeft{-100, 0, 10};
    EXPECT_TRUE(GameUtility::IsInScreen(ahead, cam));
    EXPECT_FALSE(GameUtility::IsInScreen(farLeft, cam));
    EXPECT_TRUE(GameUtility::IsInScreen(ahead));  // the main camera
    // A null camera also means the main one. Zero margins allow the whole viewport, so the point
    // fails because it is really out of view.
    EXPECT_FALSE(GameUtility::IsInScreen(farLeft, nullptr, 0, 0, 0, 0));
}

}  // namespace
}  // namespace mobtown
