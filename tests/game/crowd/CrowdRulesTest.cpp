// The crowd's scene-free rules: update spread, the lost-member chain, the start formation.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/crowd/CrowdRules.h"

namespace mobtown::crowd {
namespace {

// One row of the spread table: a total crowd size and the whole number expected between the limits
// 8 and 15.
struct SpreadCase {
    int total;
    int expected;
};

TEST(CrowdSpread, GrowsFromEightToFifteenWithTheTotalCrowdAndStaysThere) {
    // With the straight line the numbers follow 8 + 7 * total / 800, rounded. 57 gives 8.499 and
    // stays at 8, 58 gives 8.508 and becomes 9, and 400 gives 11.5 and becomes 12. From 800 on the
    // result stays at 15.
    const SpreadCase cases[] = {{0, 8}, {400, 12}, {799, 15}, {800, 15}, {5000, 15}, {57, 8}, {58, 9}};
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    for (const auto& c : cases)
        EXPECT_EQ(GetCurrentSpread(c.total, 8, 15, line), c.expected) << "total " << c.total;
}

TEST(CrowdSpread, FollowsTheDesignersCurve) {
    // A curve fixed at one half ignores the total: halfway from 8 to 15 is 11.5, halfway from 8 to
    // 16 is 12.
    const AnimationCurve flat = AnimationCurve::Constant(0.5f);
    EXPECT_EQ(GetCurrentSpread(0, 8, 15, flat), 12);  // 11.5 rounds to the even 12
    EXPECT_EQ(GetCurrentSpread(9999, 8, 16, flat), 12);
}

// Runs the marking, which works on ranks, and returns its answer by list position. The distances
// are added with their positions and sorted, the ranks after a gap are marked, and RankToIndex
// carries each mark back. Sorting has to come first because the marking compares neighbours in
// rank order.
std::vector<bool> LostByDistance(const std::vector<float>& distances) {
    DistRank ranks(1500);
    for (int i = 0; i < static_cast<int>(distances.size()); ++i)
        ranks.Add(distances[static_cast<size_t>(i)], i);
    ranks.Sort();
    std::array<int32_t, 1500> counts{};
    std::array<bool, 1500> lostByRank{};
    MarkLostByRank(ranks, counts, lostByRank);
    std::vector<bool> lostByIndex(distances.size());
    for (int r = 0; r < ranks.Count(); ++r)
        lostByIndex[static_cast<size_t>(ranks.RankToIndex(r))] = lostByRank[static_cast<size_t>(r)];
    return lostByIndex;
}

TEST(CrowdLostMembers, EveryoneBeyondTheFirstGapOfTenIsLost) {
    struct Case {
        const char* name;
        std::vector<float> distances;
        std::vector<bool> lost;
    };
    // What counts is the step to the next nearer member, not the distance itself. In the second
    // row the sorted distances are 1, 3, 9, 25, 27; the step of 16 after 9 loses the last two,
    // which sit at positions 2 and 0 of the list. The nearest member has no step before it and is
    // kept even at 40.
    const Case cases[] = {
        {"a gap between 9 and 25", {1, 3, 9, 25, 27}, {false, false, false, true, true}},
        {"list order does not matter", {27, 1, 25, 9, 3}, {true, false, true, false, false}},
        {"a lone far member is the nearest", {40}, {false}},
        {"a gap of exactly ten breaks the chain", {2, 12, 13}, {false, true, true}},
        {"small steps reach far", {1, 9, 18, 27, 36}, {false, false, false, false, false}},
        {"the nearest may be far", {40, 45, 70}, {false, false, true}},
    };
    for (const auto& c : cases) EXPECT_EQ(LostByDistance(c.distances), c.lost) << c.name;
}

TEST(CrowdDistRank, MapsRanksAndIndicesBothWays) {
    DistRank ranks(8);
    ranks.Add(5.0f, 0);
    ranks.Add(1.0f, 1);
    ranks.Add(5.0f, 2);  // same distance as index 0: kept side by side
    ranks.Sort();
    EXPECT_EQ(ranks.RankToIndex(0), 1);
    EXPECT_EQ(ranks.RankToIndex(1), 0);
    EXPECT_EQ(ranks.RankToIndex(2), 2);
    EXPECT_EQ(ranks.IndexToRank(2), 2);
    // Index 7 fits the capacity of 8 but was not added, and -1 reports that.
    EXPECT_EQ(ranks.IndexToRank(7), -1);
}

TEST(CrowdDistRank, OrdersByDistanceThenIndexEvenWhereDistancesAreNearlyEqual) {
    struct Case {
        const char* name;
        std::vector<float> distances;  // by member index
    };
    const Case cases[] = {
        // Any two neighbours are closer than a thousandth, the ends are not: a tolerance
        // comparer orders these three in a circle.
        {"three a step of 0.0008 apart", {0.0016f, 0.0008f, 0.0f}},
        {"a run of near-equal distances", {3.0000f, 3.0009f, 2.9991f, 3.0018f, 2.9982f, 3.0f, 1.0f, 5.0f}},
        {"equal distances", {2.0f, 2.0f, 1.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        DistRank ranks(16);
        for (int i = 0; i < static_cast<int>(c.distances.size()); ++i)
            ranks.Add(c.distances[static_cast<size_t>(i)], i);
        ranks.Sort();
        for (int r = 1; r < ranks.Count(); ++r) {
            const auto before = std::make_pair(ranks.DistanceAt(r - 1), ranks.RankToIndex(r - 1));
            const auto after = std::make_pair(ranks.DistanceAt(r), ranks.RankToIndex(r));
            // Pairs compare by distance first and index second, and the comparison is strict.
            // Equal distances therefore need rising indices: 2, 2, 1, 2 must rank the indices as
            // 2, 0, 1, 3.
            EXPECT_LT(before, after) << c.name << " at rank " << r;
        }
    }
}

TEST(CrowdStartFormation, FillsRowsOfEightBehindTheLeaderAlternatingSides) {
    float a = 1.0f, b = 1.5f;
    std::vector<float> lateral, rows;
    // Seventeen places fill two rows of eight and begin a third, so both row changes are seen:
    // places 0 to 7 lie at 1.5, 8 to 15 at 2.5 and 16 at 3.5.
    for (int i = 0; i < 17; ++i) {
        Vec3 o = NextStartFormationOffset(i, a, b);
        lateral.push_back(o.x + 0.0f);  // folds -0 into 0
        rows.push_back(o.z);
    }
    // The sideways pattern repeats every eight places except for the very first entry, which is 1
    // where later rows begin with -1.
    const std::vector<float> expectedLateral = {1, 0, 0, -1, 1, -2, 2, -3, -1, 0, 0, -1, 1, -2, 2, -3, -1};
    const std::vector<float> expectedRows = {1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 2.5,
                                             2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 3.5};
    EXPECT_EQ(lateral, expectedLateral);
    EXPECT_EQ(rows, expectedRows);
}

TEST(CrowdEnrollRate, RisesWithTheStreakAndSaturates) {
    EXPECT_FLOAT_EQ(EnrollRate(0, 30), 0.0f);
    EXPECT_FLOAT_EQ(EnrollRate(15, 30), 0.5f);
    // 45 of 30 would be 1.5 and is held at 1. The next row divides by nothing: a full streak of 0
    // counts as reached and gives 1.
    EXPECT_FLOAT_EQ(EnrollRate(45, 30), 1.0f);
    EXPECT_FLOAT_EQ(EnrollRate(3, 0), 1.0f);
}

}  // namespace
}  // namespace mobtown::crowd
