// The game's settings keys: the values a fresh install reads, the boolean convention and the
// key families.
#include <gtest/gtest.h>

#include <functional>

#include "engine/store/Settings.h"
#include "game/data/StoreKeys.h"
#include "game/progression/UserLocalData.h"

namespace mobtown {
namespace {

// Checks the settings keys from both sides: values go in through a key object and are read back
// through Settings by literal entry name, or the other way round. That pins the stored text of the
// keys as well as their behaviour, so renaming an entry shows up here even when reading and
// writing still agree with each other. The store is reset before and after each test, so a fresh
// install is simply a store nobody has written to.
class StoreKeysTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::ResetForTests(); }
    void TearDown() override { Settings::ResetForTests(); }
};

// One row of the fresh-install table. The reader is a callable, so it runs in the loop and lets
// keys of different kinds share one int32_t comparison; booleans are widened to 0 or 1.
struct FreshValue {
    const char* what;
    std::function<int32_t()> read;
    int32_t expected;
};

TEST_F(StoreKeysTest, AFreshInstallReadsTheStartingValues) {
    const FreshValue values[] = {
        {"best record", [] { return UserLocalData::BestRecord(); }, 0},
        {"skin worn", [] { return UserLocalData::SkinID(); }, 10},
        {"bag worn", [] { return UserLocalData::BagID(); }, 10},
        {"level", [] { return StoreKeys::CurrentLevel.Get(); }, 0},
        {"experience", [] { return StoreKeys::CurrentEX.Get(); }, 0},
        {"coins", [] { return StoreKeys::GamePoint.Get(); }, 0},
        {"sound on", [] { return int32_t{StoreKeys::SoundOn.Get()}; }, 1},
        {"music on", [] { return int32_t{StoreKeys::MusicOn.Get()}; }, 1},
        {"difficulty grade", [] { return StoreKeys::UserDifficultyGrade.Get(); }, 1},
        {"progress reward", [] { return StoreKeys::ProgressRewardID.Get(); }, 21},
        {"progress reward is a skin", [] { return StoreKeys::ProgressRewardType.Get(); }, 0},
        {"chest-room bag position", [] { return StoreKeys::CurShowBagIndex.Get(); }, -1},
        {"keys held", [] { return StoreKeys::RewardKeyCount.Get(); }, 0},
        {"skin 21 owned", [] { return int32_t{StoreKeys::SkinUnlock.Get(21)}; }, 0},
        {"quality chosen", [] { return StoreKeys::ManualQuality.Get(200); }, 200},
    };
    // The row's label goes into the failure message, since the line number is the same for the
    // whole table.
    for (const FreshValue& value : values) EXPECT_EQ(value.read(), value.expected) << value.what;
    EXPECT_EQ(UserLocalData::PlayerName(), "Player");
    EXPECT_EQ(StoreKeys::LastPlayTime.Get(), "");
}

TEST_F(StoreKeysTest, ABooleanIsTrueOnlyWhenTheEntryHoldsOne) {
    struct Case {
        int32_t stored;
        bool expected;
    };
    // SoundOn reads as on when nothing is stored, yet a stored 2 or -1 reads as false: an odd
    // value counts as off and does not fall back to the default.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        Settings::SetInt("SoundOn", c.stored);
        Settings::SetInt("AlreadyRate", c.stored);
        EXPECT_EQ(StoreKeys::SoundOn.Get(), c.expected) << "stored " << c.stored;
        EXPECT_EQ(StoreKeys::AlreadyRate.Get(), c.expected) << "stored " << c.stored;
    }
}

TEST_F(StoreKeysTest, ABooleanIsWrittenAsOneOrZero) {
    StoreKeys::HasNewSkinUnlock.Set(true);
    // The fallback of -1 is neither 0 nor 1, so a write that never reached the store cannot pass
    // as a stored boolean.
    EXPECT_EQ(Settings::GetInt("HasNewSkinUnlock", -1), 1);
    StoreKeys::SoundOn.Set(false);
    EXPECT_EQ(Settings::GetInt("SoundOn", -1), 0);
    EXPECT_FALSE(StoreKeys::SoundOn.Get()) << "a stored 0 beats the default of on";
}

TEST_F(StoreKeysTest, AFamilyKeyIsThePrefixFollowedByThePlainDecimalIdentifier) {
    // The identifiers run from 0 to 1024 to show that the number gets no padding and no digit
    // grouping.
    EXPECT_EQ(StoreKeys::SkinUnlock.KeyFor(21), "SkinUnlock_21");
    EXPECT_EQ(StoreKeys::BagUnlock.KeyFor(0), "BagUnlock_0");
    EXPECT_EQ(StoreKeys::AchievementFinish.KeyFor(7), "AchievementFinish_7");
    EXPECT_EQ(StoreKeys::AchievementReward.KeyFor(1024), "AchievementReward_1024");

    StoreKeys::SkinUnlock.Set(21, true);
    EXPECT_EQ(Settings::GetInt("SkinUnlock_21", 0), 1);
    Settings::SetInt("AchievementReward_1024", 1);
    EXPECT_TRUE(StoreKeys::AchievementReward.Get(1024));
}

TEST_F(StoreKeysTest, UnlockingSkinSevenLeavesBagSevenLocked) {
    StoreKeys::SkinUnlock.Set(7, true);
    EXPECT_TRUE(StoreKeys::SkinUnlock.Get(7));
    EXPECT_FALSE(StoreKeys::BagUnlock.Get(7));
    EXPECT_FALSE(StoreKeys::SkinUnlock.Get(70)) << "identifiers are whole numbers, not prefixes";
    StoreKeys::AchievementFinish.Set(7, true);
    EXPECT_FALSE(StoreKeys::AchievementReward.Get(7));
}

TEST_F(StoreKeysTest, AValueWrittenIsReadBackInTheSameFrameThroughAnyNameForItsKey) {
    StoreKeys::GamePoint.Set(250);
    EXPECT_EQ(StoreKeys::GamePoint.Get(), 250);
    EXPECT_EQ(Settings::GetInt("GamePoint", 0), 250);
    StoreKeys::ChestRoomShowTimes.Set(3);
    // The entry's text differs from the field's name here, so the literal is the one thing that
    // ties the key to values already saved.
    EXPECT_EQ(Settings::GetInt("3/9ShowTimes", 0), 3);
    StoreKeys::ManualQuality.Set(100);
    // The caller's fallback of 300 gives way to the stored 100; with no entry the same call would
    // return 300.
    EXPECT_EQ(StoreKeys::ManualQuality.Get(300), 100);
    StoreKeys::LastPlayTime.Set("2026-12-23 01:40:00");
    EXPECT_EQ(StoreKeys::LastPlayTime.Get(), "2026-12-23 01:40:00");
}

}  // namespace
}  // namespace mobtown
