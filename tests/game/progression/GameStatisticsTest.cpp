// The player's statistics: the day counted once per calendar day the game is started, the
// round's counters settled into the bests, and everything kept in the store file across a restart
// of the program, also when the program dies without closing it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/store/Settings.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/data/StoreKeys.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/UserLocalData.h"
#include "game/round/GameStatics.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

// A round in which the player gained `converts` members (of them `others` from rivals), killed
// `kills` leaders and reached `maxSize`.
void PlayRound(int converts, int others, int kills, int maxSize, bool no1) {
    GameStatistics::GameRoundInit();
    for (int i = 0; i < converts - others; ++i) GameStatistics::Convert();
    for (int i = 0; i < others; ++i) GameStatistics::ConvertOther();
    for (int i = 0; i < kills; ++i) GameStatistics::KillComputer();
    GameStatistics::SetSingleRoundMaxSize(maxSize);
    GameStatistics::GameRoundSettlement(no1);
}

class Statistics : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        ResetGameStatics();
        GameStatistics::SetClock([this] { return now; });
    }
    void TearDown() override {
        ResetGameStatics();
        Settings::ResetForTests();
    }
    LocalDateTime now{2026, 12, 24, 23, 59, 0};
};

TEST_F(Statistics, TheDayIsCountedAtTheFirstStartOfEachCalendarDayAndTodaysRoundsFromThen) {
    GameStatistics::PlayToday();  // the very first start
    EXPECT_EQ(GameStatistics::PlayDayCount(), 1);
    EXPECT_EQ(GameStatistics::TodayPlayRoundCount(), 0);
    EXPECT_EQ(GameStatistics::LastPlayTimeStr(), "2026-12-24 23:59:00");

    PlayRound(0, 0, 0, 0, false);
    GameStatistics::PlayToday();  // again the same day
    EXPECT_EQ(GameStatistics::PlayDayCount(), 1);
    EXPECT_EQ(GameStatistics::TodayPlayRoundCount(), 1);

    now = {2026, 12, 25, 0, 10, 0};  // played on past midnight without a new start
    PlayRound(0, 0, 0, 0, false);
    EXPECT_EQ(GameStatistics::TodayPlayRoundCount(), 2) << "still counted into the day of the start";

    GameStatistics::PlayToday();  // started again on the new day
    EXPECT_EQ(GameStatistics::PlayDayCount(), 2);
    EXPECT_EQ(GameStatistics::TodayPlayRoundCount(), 0);
    EXPECT_EQ(GameStatistics::PlayRoundCount(), 2);
}

TEST_F(Statistics, AStoredStartThatCannotBeReadCountsAsANewDay) {
    for (const char* stored : {"24/12/2026 23:59", "2026-13-24 10:00:00", "2026-02-29 10:00:00",
                               "2026-12-24 24:00:00", "garbage", " "}) {
        Settings::ResetForTests();
        StoreKeys::LastPlayTime.Set(stored);
        EXPECT_TRUE(GameStatistics::IsFirstPlayToday()) << stored;
    }
    StoreKeys::LastPlayTime.Set("2026-12-24 00:00:01");
    EXPECT_FALSE(GameStatistics::IsFirstPlayToday());
    StoreKeys::LastPlayTime.Set("2025-12-24 23:59:00");
    EXPECT_TRUE(GameStatistics::IsFirstPlayToday()) << "the same day of another year";
    EXPECT_TRUE(GameStatistics::ParseTime("2024-02-29 12:00:00").has_value()) << "a leap day";
}

TEST_F(Statistics, TheSettlementKeepsTheBestOfEveryRoundAndWhetherFirstPlaceCameWithoutAKill) {
    PlayRound(12, 4, 2, 14, true);
    EXPECT_FALSE(GameStatistics::No1WithoutKill()) << "first, but with kills";
    PlayRound(5, 5, 0, 0, true);
    EXPECT_TRUE(GameStatistics::No1WithoutKill());
    EXPECT_EQ(UserLocalData::BestRecord(), 14) << "a round that gained nobody leaves the best record";
    PlayRound(20, 1, 1, 22, false);
    EXPECT_FALSE(GameStatistics::No1WithoutKill());
    EXPECT_EQ(GameStatistics::MaxSingleRoundConvert(), 20);
    EXPECT_EQ(GameStatistics::MaxSingleRoundConvertOther(), 5);
    EXPECT_EQ(GameStatistics::MaxSingleRoundKillCount(), 2);
    EXPECT_EQ(UserLocalData::BestRecord(), 22);
    EXPECT_EQ(GameStatistics::TotalConvertCount(), 37);
    EXPECT_EQ(GameStatistics::TotalKillCount(), 3);
    EXPECT_EQ(GameStatistics::PlayRoundCount(), 3);
}

// Everything the statistics store, as one comparable list.
std::vector<int> Stored() {
    return {GameStatistics::PlayDayCount(),
            GameStatistics::PlayRoundCount(),
            GameStatistics::TodayPlayRoundCount(),
            GameStatistics::SurviveRoundCount(),
            GameStatistics::VictoryRoundCount(),
            GameStatistics::DeathRoundCount(),
            GameStatistics::GameStreakCount(),
            GameStatistics::MaxSingleRoundKillCount(),
            GameStatistics::MaxSingleRoundConvert(),
            GameStatistics::MaxSingleRoundConvertOther(),
            GameStatistics::TotalKillCount(),
            GameStatistics::TotalConvertCount(),
            UserLocalData::BestRecord()};
}

// Three days of play: rounds won, lost and died.
void PlayThreeDays(LocalDateTime& now) {
    for (int day = 0; day < 3; ++day) {
        now.day = 20 + day;
        GameStatistics::PlayToday();
        PlayRound(6 + day, 2, 1, 9 + day, false);
        GameStatistics::PlayerSurvive(true);
        PlayRound(3, 0, 0, 4, false);
        GameStatistics::PlayerDeath();
    }
    GameStatistics::PlayerSurvive(true);
}

TEST_F(Statistics, EveryCounterIsKeptInTheStoreFileAcrossARestartOfTheProgram) {
    testing::ScratchFolder folder{"statistics"};
    const auto file = folder.Path() / "settings.db";
    Settings::Install(SqliteSettingsStore::Open(file));
    PlayThreeDays(now);
    const std::vector<int> before = Stored();
    EXPECT_EQ(before[0], 3) << "three days";
    EXPECT_EQ(before[6], 1) << "the streak after the last death";
    const std::string lastStart = GameStatistics::LastPlayTimeStr();

    Settings::ResetForTests();  // the program ends: the file is closed
    EXPECT_NE(Stored(), before);
    Settings::Install(SqliteSettingsStore::Open(file));
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(GameStatistics::LastPlayTimeStr(), lastStart);
    GameStatistics::PlayToday();
    EXPECT_EQ(GameStatistics::PlayDayCount(), 3) << "the same day as the last start";
    Settings::ResetForTests();
}

TEST_F(Statistics, AProgramKilledInTheMiddleOfARoundLosesNothingItHadStored) {
    testing::ScratchFolder folder{"statistics"};
    const auto file = folder.Path() / "settings.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The program: plays, writes, and is killed with the store still open.
        Settings::Install(SqliteSettingsStore::Open(file));
        PlayThreeDays(now);
        GameStatistics::Convert();  // in the middle of the next round
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    PlayThreeDays(now);  // the same play in memory, for the expected figures
    GameStatistics::Convert();
    const std::vector<int> expected = Stored();
    Settings::Install(SqliteSettingsStore::Open(file));
    EXPECT_EQ(Stored(), expected);
    Settings::ResetForTests();
}

}  // namespace
}  // namespace mobtown
