// Every key the game keeps in the settings store, each defined once with its kind and the value a
// read returns while the key has no entry. The classes that own the values read and write them
// through these constants, on every access (the store keeps no copy of its own to go stale).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mobtown {

/// An integer entry.
struct IntKey {
    std::string_view key;
    int32_t defaultValue;

    int32_t Get() const;
    void Set(int32_t value) const;
};

/// An integer entry whose default is known only at run time (the detected quality tier).
struct IntKeyWithRuntimeDefault {
    std::string_view key;

    int32_t Get(int32_t defaultValue) const;
    void Set(int32_t value) const;
};

/// A boolean kept as an integer: true is written as 1 and false as 0, and only a stored 1 reads
/// as true (2, -1 or any other number reads as false).
struct BoolKey {
    std::string_view key;
    bool defaultValue;

    bool Get() const;
    void Set(bool value) const;
};

/// A text entry.
struct TextKey {
    std::string_view key;
    std::string_view defaultValue;

    std::string Get() const;
    void Set(std::string_view value) const;
};

/// A family of boolean entries, one per item: the key is the prefix followed by the item's
/// identifier in plain decimal digits ("SkinUnlock_21").
struct BoolKeyFamily {
    std::string_view prefix;
    bool defaultValue;

    std::string KeyFor(int32_t id) const;
    bool Get(int32_t id) const;
    void Set(int32_t id, bool value) const;
};

/// Reads an integer entry as a boolean (true only when it holds 1); the convention in one place.
bool ReadStoredBool(std::string_view key, bool defaultValue);
void WriteStoredBool(std::string_view key, bool value);

namespace StoreKeys {

// The player (UserLocalData).
inline constexpr TextKey PlayerName{"PlayerName", ""};  ///< blank reads as "Player"
inline constexpr IntKey BestRecord{"BestRecord", 0};    ///< largest crowd size (members plus leader) ever
inline constexpr IntKey UserSkinID{"UserSkinID", 10};   ///< the skin worn; 10 is a new player's
inline constexpr IntKey UserBagID{"UserBagID", 10};     ///< the bag worn; 10 is a new player's

// Round and lifetime statistics (GameStatistics).
inline constexpr IntKey PlayDayCount{"PlayDayCount", 0};    ///< distinct calendar days the game was started
inline constexpr TextKey LastPlayTime{"LastPlayTime", ""};  ///< date and time of the last start
inline constexpr IntKey PlayRoundCount{"PlayRoundCount", 0};
inline constexpr IntKey SingleDay_PlayRountCount{"SingleDay_PlayRountCount",
                                                 0};  ///< rounds since today's first start
inline constexpr IntKey CollectAnimal{"CollectAnimal", 0};
inline constexpr IntKey CollectKeyCount{"CollectKeyCount", 0};
inline constexpr IntKey CollectCarCount{"CollectCarCount", 0};
inline constexpr IntKey CollectTreeCount{"CollectTreeCount", 0};
inline constexpr IntKey SingleRoundKill{"SingleRoundKill", 0};  ///< best kills in one round
inline constexpr IntKey TotalKillCount{"TotalKillCount", 0};
inline constexpr IntKey SingleRoundConvert{"SingleRoundConvert", 0};
inline constexpr IntKey SingleRoundConvertOther{"SingleRoundConvertOther",
                                                0};  ///< best taken from rivals in a round
inline constexpr IntKey TotalConvertCount{"TotalConvertCount", 0};
inline constexpr BoolKey AlreadyRate{"AlreadyRate", false};   ///< the rate button was pressed
inline constexpr IntKey RateLevelIndex{"RateLevelIndex", 0};  ///< next entry of the rating-prompt schedule
inline constexpr IntKey VictoryRoundCount{"VictoryRoundCount", 0};  ///< survived in first or second place
inline constexpr IntKey SurviveRoundCount{"SurviveRoundCount", 0};
inline constexpr IntKey DeathRoundCount{"DeathRoundCount", 0};
inline constexpr IntKey GameStreak{"GameStreak", 0};  ///< victories in a row without a death
inline constexpr BoolKey HasNewSkinUnlock{"HasNewSkinUnlock",
                                          false};  ///< unlocked since the skin menu last opened

// Levels (LevelManager).
inline constexpr IntKey CurrentLevel{"CurrentLevel", 0};  ///< index into the level table
inline constexpr IntKey CurrentEX{"CurrentEX", 0};        ///< experience within the current level
inline constexpr BoolKey LevelUpgradeShow{"LevelUpgradeShow", false};  ///< a level-up waits for its pop-up

// Skins and bags (SkinManager): owned items. Free items are owned without an entry.
inline constexpr BoolKeyFamily SkinUnlock{"SkinUnlock_", false};
inline constexpr BoolKeyFamily BagUnlock{"BagUnlock_", false};

// Coins (GamePoint).
inline constexpr IntKey GamePoint{"GamePoint", 0};

// Achievements (AchievementBase, AchievementManager).
inline constexpr BoolKeyFamily AchievementFinish{"AchievementFinish_", false};  ///< target reached
inline constexpr BoolKeyFamily AchievementReward{"AchievementReward_", false};  ///< reward handed out
inline constexpr BoolKey ShouldTipSkin{"ShouldTipSkin", false};  ///< rewards wait; the main menu hints

// Reward screens (RewardMenu, ProgressReward, ChestRoom, RewardKey).
inline constexpr IntKey RewardTimes{"RewardTimes", 0};             ///< reward boxes opened, all time
inline constexpr IntKey ProgressRewardID{"ProgressRewardID", 21};  ///< skin or bag the progress bar leads to
inline constexpr IntKey ProgressRewardType{"ProgressRewardType", 0};  ///< 0: a skin; anything else: a bag
inline constexpr IntKey ProgressRewardRoundCount{"ProgressRewardRoundCount", 0};
inline constexpr IntKey ChestRoomShowTimes{"3/9ShowTimes", 0};  ///< times the chest room was entered
inline constexpr IntKey CurShowBagIndex{"CurShowBagIndex",
                                        -1};  ///< reward-list position of the last bag offered
inline constexpr IntKey RewardKeyCount{"RewardKeyCount", 0};  ///< chest keys held

// Settings and tuning (ComputerDifficulty, AudioManager, QualityManager).
inline constexpr IntKey UserDifficultyGrade{"UserDifficultyGrade", 1};
inline constexpr BoolKey SoundOn{"SoundOn", true};
inline constexpr BoolKey MusicOn{"MusicOn", true};
inline constexpr IntKeyWithRuntimeDefault ManualQuality{"ManualQuality"};  ///< default: the detected tier

}  // namespace StoreKeys
}  // namespace mobtown
