// The crowd backend's circles side by side: one circle tested against four at once gives the same
// answer, to the last bit, as testing the pairs one by one, a group cut short by the end of a run
// never reports what lies past it, and the cells of four centres found at once are each one's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/physics/CrowdDots.h"
#include "engine/physics/CrowdGrid.h"

namespace mobtown {
namespace {

using physics::crowd::Dots;

// The pair test as the backend makes it one pair at a time.
bool NearOneByOne(Vec2 s, float sr, Vec2 t, float tr, float margin) {
    const float near = sr + tr + margin;
    return (t - s).SqrLength() < near * near;
}

TEST(CrowdDotsTest, FourAtOnceAgreesWithOneByOneToTheLastBit) {
    struct Case {
        const char* name;
        float margin;
        bool onQuarterGrid;  // centres and radii on quarter metres: many pairs exactly at the limit
        bool tiesExact;      // and their sums exact too, so that some pairs lie at the limit itself
    };
    const Case cases[] = {
        {"the backend's margin, anywhere", 0.05f, false, false},
        {"the backend's margin, on a grid", 0.05f, true, false},
        {"a margin that makes ties exact", 0.25f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-2.0f, 2.0f), size(0.2f, 0.6f);
        std::uniform_int_distribution<int> quarter(-8, 8), quarterSize(1, 2);
        constexpr size_t kCount = 64;
        Dots dots;
        dots.resize(kCount);
        for (size_t i = 0; i < kCount; ++i) {
            if (c.onQuarterGrid)
                dots.Set(i, {0.25f * quarter(random), 0.25f * quarter(random)}, 0.25f * quarterSize(random));
            else
                dots.Set(i, {place(random), place(random)}, size(random));
        }
        int near = 0, ties = 0;
        for (size_t i = 0; i < kCount; ++i) {
            for (size_t first = 0; first < kCount; first += 4) {
                const uint32_t bits = dots.NearOf(dots.FourFrom(first, kCount - first), i, c.margin);
                for (size_t k = 0; k < 4; ++k) {
                    const size_t j = first + k;
                    const bool expected = NearOneByOne(dots.Center(j), dots.Radius(j), dots.Center(i),
                                                       dots.Radius(i), c.margin);
                    ASSERT_EQ(((bits >> k) & 1u) != 0, expected) << "circles " << i << " and " << j;
                    near += expected;
                    const float limit = dots.Radius(i) + dots.Radius(j) + c.margin;
                    ties += (dots.Center(j) - dots.Center(i)).SqrLength() == limit * limit;
                }
            }
        }
        EXPECT_GT(near, 0);
        if (c.tiesExact) {
            EXPECT_GT(ties, 0);  // the strict limit was met, not only passed by
        }
    }
}

// Pairs placed exactly at the limit of one order of the sums (radius plus radius, then the margin)
// where the other order (radius plus margin first) rounds to another float: only the same order
// as one by one gives the same answers.
TEST(CrowdDotsTest, PairsAtTheLimitAreJudgedWithTheSumsInTheOrderOneByOneMakesThem) {
    constexpr float kMargin = 0.05f;
    Dots dots;
    dots.resize(16);
    size_t placed = 0;
    for (int k = 0; k < 400 && placed < 16; ++k) {
        const float s = 0.3f + 0.00037f * static_cast<float>(k), t = 0.45f - 0.00053f * static_cast<float>(k);
        const float inOrder = s + t + kMargin, otherOrder = s + (t + kMargin);
        if (inOrder == otherOrder) continue;
        // Each pair far from the others, side by side along x (so that the distance is exact), the
        // second circle at the nearer of the two limits.
        const float z = 10.0f * static_cast<float>(placed);
        dots.Set(placed++, {0.0f, z}, s);
        dots.Set(placed++, {std::min(inOrder, otherOrder), z}, t);
    }
    ASSERT_EQ(placed, 16u);
    for (size_t pair = 0; pair < 16; pair += 2) {
        SCOPED_TRACE(pair);
        const size_t first = pair & ~size_t{3};
        const uint32_t bit = 1u << (pair - first);
        const bool expected = NearOneByOne(dots.Center(pair), dots.Radius(pair), dots.Center(pair + 1),
                                           dots.Radius(pair + 1), kMargin);
        EXPECT_EQ((dots.NearOf(dots.FourFrom(first, 16 - first), pair + 1, kMargin) & bit) != 0, expected);
    }
}

TEST(CrowdDotsTest, AGroupCutShortLeavesOutWhatLiesPastTheRun) {
    Dots dots;
    dots.resize(4);
    for (size_t i = 0; i < 4; ++i) dots.Set(i, {0.1f * static_cast<float>(i), 0.0f}, 0.5f);
    dots.resize(2);  // the last two keep their values, right beside the probe
    for (size_t count = 0; count <= 2; ++count) {
        SCOPED_TRACE(count);
        EXPECT_EQ(dots.NearOf(dots.FourFrom(0, count), 0, 0.05f), (1u << count) - 1u);
    }
    EXPECT_EQ(dots.NearOf(dots.FourFrom(1, 1), 0, 0.05f), 1u);
}

TEST(CrowdDotsTest, TheCellsOfFourCentresAreTheCellsOfEach) {
    // Cells of two metres: on their edges, just either side of them, at zero and below it (where
    // cutting towards zero is not rounding down).
    const Vec2 centres[] = {{0.0f, -0.0f}, {2.0f, -2.0f},      {1.9999999f, -1.9999999f}, {-0.0001f, 0.0001f},
                            {-4.0f, 4.0f}, {-3.5f, 3.5f},      {-2000.25f, 1999.75f},     {5.0f, -5.0f},
                            {0.5f, -7.0f}, {-6.0000005f, 6.0f}};
    constexpr size_t kCount = sizeof centres / sizeof centres[0];
    Dots dots;
    dots.resize(kCount);
    for (size_t i = 0; i < kCount; ++i) dots.Set(i, centres[i], 0.5f);
    for (size_t first = 0; first < kCount; first += 4) {
        int x[4], z[4];
        dots.CellsOf(first, 0.5f, x, z);
        for (size_t k = 0; k < 4 && first + k < kCount; ++k) {
            SCOPED_TRACE(first + k);
            EXPECT_EQ(x[k], physics::crowd::CellOf(centres[first + k].x, 0.5f));
            EXPECT_EQ(z[k], physics::crowd::CellOf(centres[first + k].y, 0.5f));
        }
    }
    int x[4], z[4];
    dots.CellsOf(4, 0.5f, x, z);
    EXPECT_EQ(x[0], -2);  // -4 is a cell's edge
    EXPECT_EQ(z[1], 1);   // 3.5 lies in the cell from 2 to 4
    EXPECT_EQ(x[1], -2);  // -3.5 in the cell from -4 to -2, not the one from -2 to 0
}

}  // namespace
}  // namespace mobtown
