// The computer crowds' presets and difficulty grades: the weighted draws, the grade handed out
// around the persisted one, and how the persisted grade follows the player's rounds.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/store/Settings.h"
#include "game/data/AIPresets.h"
#include "game/data/ComputerDifficulty.h"
#include "game/data/DataManager.h"
#include "game/data/StoreKeys.h"
#include "game/progression/GameStatistics.h"
#include "game/round/GameStatics.h"

namespace mobtown {
namespace {

// Checks the weighted draws by repeating them thousands of times and comparing counts with shares,
// and the persisted grade by stepping it through calls. Presets and grades are handed out as
// pointers into their tables, so a result can be turned into an index by pointer subtraction and
// is valid only as long as its table. The grade and the round counters outlast a single object,
// which is why the fixture resets settings and statics before and after each test.
class PresetsAndGrades : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        ResetGameStatics(11);
    }
    void TearDown() override {
        Settings::ResetForTests();
        ResetGameStatics();
    }
};

// Fields other than the weights keep their defaults. Init() comes last so that it sees the
// finished lists.
AIPresets Presets(const std::vector<float>& decisionWeights, const std::vector<float>& sensitiveWeights) {
    AIPresets p;
    for (float w : decisionWeights) p.decisionPresets.emplace_back().weights = w;
    for (float w : sensitiveWeights) p.sensitivePresets.emplace_back().weights = w;
    p.Init();
    return p;
}

// How often each preset of the list is drawn, by its index; -1 counts draws of nothing.
template <typename Draw, typename Preset>
std::map<int, int> Tally(int draws, const std::vector<Preset>& list, Draw draw) {
    // The subtraction below gives an index only if the draw points into this same list, so pass
    // the list of the table being drawn from.
    std::map<int, int> count;
    for (int i = 0; i < draws; ++i) {
        const Preset* p = draw();
        ++count[p ? static_cast<int>(p - list.data()) : -1];
    }
    return count;
}

TEST_F(PresetsAndGrades, APresetIsDrawnByItsShareOfTheWeightsAndLeadingZeroWeightsNever) {
    // The running sums are 0, 2, 4 and 1, 1, 4, and a draw r takes the first preset whose sum
    // reaches it. In the second list r = 0.5 takes preset 0 and r = 2 takes preset 2; preset 1
    // only repeats the sum before it.
    const AIPresets p = Presets({0, 2, 2}, {1, 0, 3});
    constexpr int kDraws = 4000;
    auto decisions = Tally(kDraws, p.decisionPresets, [&] { return p.GetRandomDecision(); });
    EXPECT_EQ(decisions[0], 0) << "weight 0 at the front: the running sum is still 0 there";
    EXPECT_EQ(decisions[-1], 0);
    EXPECT_NEAR(decisions[1], kDraws / 2.0, kDraws * 0.04);
    EXPECT_NEAR(decisions[2], kDraws / 2.0, kDraws * 0.04);

    auto sensitive = Tally(kDraws, p.sensitivePresets, [&] { return p.GetRandomSensitive(); });
    EXPECT_EQ(sensitive[1], 0) << "a weight-0 preset behind a positive one is never the first at or above r";
    EXPECT_NEAR(sensitive[0], kDraws / 4.0, kDraws * 0.04);
    EXPECT_NEAR(sensitive[2], kDraws * 3 / 4.0, kDraws * 0.04);
}

// A total of zero and an empty list both end in null, and GetRandomAI() passes that on in its two
// fields, so a user of the result has to check each of them.
TEST_F(PresetsAndGrades, AListWithoutAPositiveWeightDrawsNothing) {
    const AIPresets p = Presets({0, 0}, {});
    EXPECT_EQ(p.GetRandomDecision(), nullptr);
    EXPECT_EQ(p.GetRandomSensitive(), nullptr);
    const AIAttributes ai = p.GetRandomAI();
    EXPECT_EQ(ai.decision, nullptr);
    EXPECT_EQ(ai.sensitive, nullptr);
}

TEST_F(PresetsAndGrades, ACrowdsPresetsReferToTheTablesRecordsAndTheSharesAreShownAsPercentages) {
    AIPresets p = Presets({1, 3}, {2});
    // The shares are written into the records themselves, 1 of 4 as 25.00%, which is why this
    // table is not const.
    p.UpdateProb();
    EXPECT_EQ(p.decisionPresets[0].prob, "25.00%");
    EXPECT_EQ(p.decisionPresets[1].prob, "75.00%");
    EXPECT_EQ(p.sensitivePresets[0].prob, "100.00%");
    const AIAttributes ai = p.GetRandomAI();
    ASSERT_NE(ai.decision, nullptr);
    EXPECT_TRUE(ai.decision == &p.decisionPresets[0] || ai.decision == &p.decisionPresets[1]);
    EXPECT_EQ(ai.sensitive, &p.sensitivePresets[0]);
}

// Grades count from 1, so grade n is the record at index n - 1. The records keep their defaults,
// as only their position is looked at.
ComputerDifficulty Grades(int count) {
    ComputerDifficulty d;
    d.computerInfos.resize(static_cast<size_t>(count));
    return d;
}

// The step of one is taken before the limits apply. From a stored 1, one below is 0 and held at 1,
// so 10 % joins 70 % to make 80 %. From a stored 9, the results 8, 9 and 10 all end at 5; limiting
// first would give grade 4 a tenth of the draws.
TEST_F(PresetsAndGrades, TheGradeHandedOutIsOneBelowOneAboveOrThePersistedOneWithinTheTable) {
    struct Case {
        int stored;
        std::map<int, double> expectedShare;  // grade -> share of the draws
    };
    // MinProb 0.1, MaxProb 0.8: 10 % one grade below, 20 % one above, 70 % the grade itself.
    const Case cases[] = {
        {1, {{1, 0.8}, {2, 0.2}}},            // below grade 1 is still grade 1
        {3, {{2, 0.1}, {3, 0.7}, {4, 0.2}}},  //
        {5, {{4, 0.1}, {5, 0.9}}},            // above the top is still the top
        {9, {{5, 1.0}}},                      // a stored grade beyond the table lands on the last
    };
    const ComputerDifficulty d = Grades(5);
    constexpr int kDraws = 4000;
    for (const Case& c : cases) {
        ComputerDifficulty::SetDifficultyGrade(c.stored);
        std::map<int, int> count;
        for (int i = 0; i < kDraws; ++i) {
            const ComputerDifficultyInfo* info = d.GetRandomDifficulty();
            ASSERT_NE(info, nullptr);
            ++count[static_cast<int>(info - d.computerInfos.data()) + 1];
        }
        for (const auto& [grade, n] : count)
            EXPECT_TRUE(c.expectedShare.count(grade))
                << "stored " << c.stored << " handed out grade " << grade;
        for (const auto& [grade, share] : c.expectedShare)
            EXPECT_NEAR(count[grade], share * kDraws, kDraws * 0.03)
                << "stored " << c.stored << ", grade " << grade;
    }
    EXPECT_EQ(Grades(0).GetRandomDifficulty(), nullptr) << "no grade to hand out";
}

TEST_F(PresetsAndGrades, TheGradeIsPersistedAndStaysWithinOneAndTheTop) {
    EXPECT_EQ(ComputerDifficulty::DifficultyGrade(), 1) << "a fresh install";
    const ComputerDifficulty d = Grades(3);
    d.ReduceDifficulty();
    EXPECT_EQ(ComputerDifficulty::DifficultyGrade(), 1);
    // Five raises from grade 1 would reach 6, but the table has three grades.
    for (int i = 0; i < 5; ++i) d.IncreaseDifficulty();
    EXPECT_EQ(ComputerDifficulty::DifficultyGrade(), 3);
    EXPECT_EQ(StoreKeys::UserDifficultyGrade.Get(), 3) << "under its settings key";

    LevelData levels;
    levels.LevelInfos.resize(4);
    levels.LevelInfos[2].DifficultyGrade = 2;
    // The current level is used as an index into LevelInfos. The grade stands at 3 before the
    // reset, so a reset without effect would be noticed.
    StoreKeys::CurrentLevel.Set(2);
    ComputerDifficulty::ResetDifficulty(&levels);
    EXPECT_EQ(ComputerDifficulty::DifficultyGrade(), 2) << "the current level's grade";
    ComputerDifficulty::ResetDifficulty(nullptr);
    EXPECT_EQ(ComputerDifficulty::DifficultyGrade(), 2) << "nothing without a level table";
}

// The steps build on each other. The grade rises when a victory brings the streak to an even
// count, here 2, 4 and then 2 again after the break, while a death takes one grade off, not below
// 1, and clears the streak.
TEST_F(PresetsAndGrades, EverySecondVictoryInARowRaisesTheGradeAndADeathLowersItAndEndsTheStreak) {
    const ComputerDifficulty* table = DataManager::ComputerData();
    ASSERT_NE(table, nullptr) << "the shipped difficulty table";
    // The steps climb to grade 4, which a shorter table would not allow.
    ASSERT_GE(table->MaxGrade(), 4);
    enum Outcome { Win, Survive, Death };
    struct Step {
        Outcome outcome;
        int grade, streak;
    };
    const Step steps[] = {
        {Death, 1, 0},    // a death at grade 1 leaves grade 1
        {Win, 1, 1},      //
        {Win, 2, 2},      // the second victory in a row
        {Win, 2, 3},      //
        {Win, 3, 4},      // and the fourth
        {Survive, 3, 0},  // surviving without a victory ends the streak, the grade stays
        {Win, 3, 1},      //
        {Win, 4, 2},      //
        {Death, 3, 0},    //
        {Win, 3, 1},      // the streak starts over after a death
    };
    int i = 0;
    for (const Step& s : steps) {
        if (s.outcome == Death)
            GameStatistics::PlayerDeath();
        else
            GameStatistics::PlayerSurvive(s.outcome == Win);
        EXPECT_EQ(ComputerDifficulty::DifficultyGrade(), s.grade) << "after step " << i;
        EXPECT_EQ(GameStatistics::GameStreakCount(), s.streak) << "after step " << i;
        ++i;
    }
    // Ten steps: two deaths and eight rounds survived, seven of them victories. A victory
    // therefore adds to two counters.
    EXPECT_EQ(StoreKeys::DeathRoundCount.Get(), 2);
    EXPECT_EQ(StoreKeys::SurviveRoundCount.Get(), 8);
    EXPECT_EQ(StoreKeys::VictoryRoundCount.Get(), 7);
}

TEST_F(PresetsAndGrades, VictoriesNeverRaiseTheGradeAboveTheTop) {
    const ComputerDifficulty* table = DataManager::ComputerData();
    ASSERT_NE(table, nullptr);
    ComputerDifficulty::SetDifficultyGrade(table->MaxGrade());
    // Four victories in a row hold two raises, at the second and the fourth, and both have to stop
    // at the top.
    for (int i = 0; i < 4; ++i) GameStatistics::PlayerSurvive(true);
    EXPECT_EQ(ComputerDifficulty::DifficultyGrade(), table->MaxGrade());
}

}  // namespace
}  // namespace mobtown
