// The player's level and experience: level-ups with the surplus carried over, several at once,
// the cap at the top level, the opponents' grade reset on every third level, and what a level-up
// announces.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/store/Settings.h"
#include "game/core/Messenger.h"
#include "game/data/ComputerDifficulty.h"
#include "game/data/DataManager.h"
#include "game/data/StoreKeys.h"
#include "game/platform/Platform.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/LevelManager.h"
#include "game/round/GameStatics.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedHost.h"

namespace mobtown {
namespace {

// Each test gets a scene holding a single LevelManager, plus a counter fed by the LevelUp message.
// The player's level and experience are reached through static calls and the level is kept under a
// settings key, so they would outlive the scene; SetUp and TearDown therefore both reset the
// settings and the game statics.
class Levels : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        ResetGameStatics(3);
        scene = std::make_unique<Scene>();
        levels = scene->CreateGameObject("Levels")->AddComponent<LevelManager>();
        Messenger::AddListener(MsgType::LevelUp, this, &Levels::OnLevelUp);
    }
    void TearDown() override {
        // The listener was registered with this fixture's address, so it must go before the
        // fixture does, or a later level-up would call into a dead object.
        Messenger::RemoveListener(MsgType::LevelUp, this, &Levels::OnLevelUp);
        scene.reset();
        Settings::ResetForTests();
        ResetGameStatics();
    }
    void OnLevelUp() { ++levelUps; }

    /// A table with these requirements; level n's grade is 10 + n, so a reset is easy to see.
    void Table(std::vector<int> needs) {
        // Creating the component has already filled the table, so its rows are dropped before the
        // test's own are added.
        levels->levelInfos.clear();
        for (size_t i = 0; i < needs.size(); ++i) {
            LevelItem item;
            // Levels count from 0 and equal the row's index, so a table of three rows has 2 as its
            // top level.
            item.Level = static_cast<int>(i);
            item.NeedEX = needs[i];
            item.DifficultyGrade = 10 + static_cast<int>(i);
            item.sIcon = "S" + std::to_string(i);
            item.mIcon = "M" + std::to_string(i);
            item.lIcon = "L" + std::to_string(i);
            levels->levelInfos.push_back(item);
        }
    }
    static void Start(int level, int ex) {
        LevelManager::SetPlayerLevel(level);
        LevelManager::SetCurrentEX(ex);
    }

    std::unique_ptr<Scene> scene;
    LevelManager* levels = nullptr;
    int levelUps = 0;
};

TEST_F(Levels, ExperienceFillsTheLevelAndTheSurplusCarriesIntoTheNext) {
    struct Case {
        const char* what;
        std::vector<int> needs;
        int level, ex, add;
        int wantLevel, wantEX, wantLevelUps;
    };
    // Two levels at once: 35 pays 10 for level 0 and 20 for level 1, which leaves 5 in level 2.
    // With 500 the same payments leave 470, but level 2 is the last row, so the bar stops at its
    // requirement of 40. Meeting a requirement exactly (15 + 5 = 20) already levels up and leaves
    // 0.
    const Case cases[] = {
        {"short of the requirement", {20, 30, 40}, 0, 5, 10, 0, 15, 0},
        {"one level-up", {20, 30, 40}, 0, 15, 10, 1, 5, 1},
        {"exactly the requirement", {20, 30, 40}, 0, 15, 5, 1, 0, 1},
        {"two levels at once", {10, 20, 40}, 0, 0, 35, 2, 5, 2},
        {"through to the top, capped at a full bar", {10, 20, 40}, 0, 0, 500, 2, 40, 2},
        {"at the top", {10, 20, 30}, 2, 30, 5, 2, 30, 0},
    };
    for (const Case& c : cases) {
        Table(c.needs);
        Start(c.level, c.ex);
        levelUps = 0;
        // The flag stays set from an earlier case that levelled up, so it is cleared here;
        // otherwise the last case, which expects no level-up, would read a stale true.
        LevelManager::SetShouldShowLevelUpgrade(false);
        levels->AddEX(c.add);
        EXPECT_EQ(LevelManager::PlayerLevel(), c.wantLevel) << c.what;
        EXPECT_EQ(LevelManager::CurrentEX(), c.wantEX) << c.what;
        EXPECT_EQ(levelUps, c.wantLevelUps) << c.what << ": one MsgType::LevelUp per level";
        EXPECT_EQ(LevelManager::ShouldShowLevelUpgrade(), c.wantLevelUps > 0) << c.what;
    }
}

TEST_F(Levels, EachLevelUpIsReportedWithTheNewLevel) {
    auto host = ScriptedHost::Install();
    // The fourth row keeps level 2 below the top, so the 5 left over from 35 simply stays in it,
    // and exactly two reports are expected, in the order the levels are reached.
    Table({10, 20, 40, 80});
    levels->AddEX(35);
    using Events = std::vector<std::vector<std::string>>;
    EXPECT_EQ(host->Events(), (Events{{"Player", "upgrade", "1"}, {"Player", "upgrade", "2"}}));
    EXPECT_EQ(StoreKeys::CurrentLevel.Get(), 2) << "under its settings key";
}

TEST_F(Levels, EveryThirdLevelSetsTheOpponentsGradeFromItsRowAndEndsTheStreak) {
    // Seven rows of 5 make levels 0 to 6, and each 5 added is exactly one level-up.
    Table({5, 5, 5, 5, 5, 5, 5});
    ComputerDifficulty::SetDifficultyGrade(1);
    StoreKeys::GameStreak.Set(3);
    levels->AddEX(10);  // levels 1 and 2
    EXPECT_EQ(ComputerDifficulty::DifficultyGrade(), 1);
    EXPECT_EQ(GameStatistics::GameStreakCount(), 3);
    levels->AddEX(5);  // level 3
    // Row 3 holds grade 10 + 3 = 13, which replaces the 1 set above.
    EXPECT_EQ(ComputerDifficulty::DifficultyGrade(), 13);
    EXPECT_EQ(GameStatistics::GameStreakCount(), 0);
    // Fresh values are stored so that a reset at level 4 would show: the grade would become 14 and
    // the streak 0.
    StoreKeys::GameStreak.Set(2);
    ComputerDifficulty::SetDifficultyGrade(4);
    levels->AddEX(5);  // level 4
    EXPECT_EQ(ComputerDifficulty::DifficultyGrade(), 4) << "level 4 is not a multiple of 3";
    EXPECT_EQ(GameStatistics::GameStreakCount(), 2);
    levels->AddEX(10);  // levels 5 and 6
    // Level 6 is both a multiple of 3 and the last row, so the grade is also set on arriving at
    // the top: 10 + 6 = 16.
    EXPECT_EQ(ComputerDifficulty::DifficultyGrade(), 16);
}

TEST_F(Levels, ProgressIconsAndTheTopLevel) {
    Table({20, 30});
    Start(0, 7);
    EXPECT_EQ(levels->GetEXProgressStr(), "7/20");
    // 7 of the 20 needed is 0.35.
    EXPECT_FLOAT_EQ(levels->GetEXProgress(), 0.35f);
    EXPECT_EQ(levels->MaxLevel(), 1);
    EXPECT_FALSE(levels->ReachMaxLevel());
    EXPECT_EQ(levels->GetLevelIcon(1, 0), "S1");
    EXPECT_EQ(levels->GetLevelIcon(1, 2), "L1");
    EXPECT_EQ(levels->GetLevelIcon(1, 1), "M1");
    EXPECT_EQ(levels->GetLevelIcon(1, 7), "M1") << "any other size is the medium icon";
    EXPECT_EQ(levels->GetLevelIcon(2, 1), "") << "no such level";
    // The second call runs only if the first returned true, and it must fail because level 1 is
    // the last row. The check below confirms that the first call did move the level.
    EXPECT_FALSE(levels->Upgrade() && levels->Upgrade()) << "one level-up, then the top";
    EXPECT_TRUE(levels->ReachMaxLevel());
    // The result points into the vector itself, so it stays valid only until the table is changed.
    EXPECT_EQ(levels->GetCurLevelInfo(), &levels->levelInfos[1]);
    levels->AddEX(100);
    EXPECT_EQ(levels->GetEXProgressStr(), "30/30") << "a full bar at the top";
    EXPECT_FLOAT_EQ(levels->GetEXProgress(), 1.0f);
}

TEST_F(Levels, TheShippedTableIsTakenAtCreationAndAMissingOneIsReported) {
    // SetUp has not called Table, so these rows are the ones the component loaded when it was
    // created.
    EXPECT_FALSE(levels->levelInfos.empty()) << "Data/Level";
    EXPECT_EQ(LevelManager::PlayerLevel(), 0) << "a new player";
    levels->levelInfos.clear();
    levels->AddEX(50);
    EXPECT_EQ(LevelManager::PlayerLevel(), 0) << "nothing happens without a table";
    EXPECT_FALSE(levels->Upgrade());
}

// This test does without the fixture because the resource root has to point at an empty folder
// before the manager is created, which is when it looks for its table.
TEST(LevelTable, AManagerWithoutALevelTableSaysSoAndKeepsNone) {
    Settings::ResetForTests();
    ResetGameStatics();
    testing::ScratchFolder empty{"levels"};
    Resources::SetRoot(empty.Path());
    {
        // The capture starts before the manager exists, since the message is logged during its
        // creation. The inner block ends the scene before the root is put back.
        LogCapture log;
        Scene scene;
        auto* levels = scene.CreateGameObject("Levels")->AddComponent<LevelManager>();
        EXPECT_TRUE(log.Contains("can't find level data")) << log.Text();
        EXPECT_TRUE(levels->levelInfos.empty());
        EXPECT_EQ(levels->NeedEX(), 1) << "a progress fraction stays defined";
    }
    Resources::SetRoot({});
    ResetGameStatics();
}

}  // namespace
}  // namespace mobtown
