// The achievement list ("Data/Achievement"): the records the achievement manager builds its
// achievements from. What each kind counts and when it is checked lives with the manager.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/DataReader.h"

namespace mobtown {

/// What an achievement counts.
enum class AchievementType : int32_t {
    PlayDayCount = 0,
    PlayRoundCount = 1,
    Convert = 2,
    ConvertTotal = 3,
    ConvertOther = 4,
    Level = 5,
    Collect = 6,
    CollectCar = 7,
    CollectKey = 8,
    CollectTree = 9,
    Kill = 10,
    KillTotal = 11,
    Rank = 12,
    TodayPlayRound = 13,
};
/// Kinds the game knows; a record of another kind is skipped by the manager.
constexpr int kAchievementTypeCount = 14;

/// What an achievement gives (the manager's achievements name it `RewardType`).
enum class AchievementRewardType : int32_t { Skin = 0, Bag = 1 };
constexpr int DataEnumCount(AchievementRewardType) { return 2; }

/// One designer record.
struct AchievementRecord {
    int32_t ID = 0;  ///< unique; by convention the list position
    AchievementType type = AchievementType::PlayDayCount;
    int32_t Target = 1;
    std::string Content;
    AchievementRewardType rewardType = AchievementRewardType::Skin;
    int32_t rewardID = 0;  ///< the skin or bag given
};

struct AchievementData {
    std::vector<AchievementRecord> achievements;
};

void Read(DataReader& r, AchievementRecord& out);
void Read(DataReader& r, AchievementData& out);

}  // namespace mobtown
