// The difficulty grades of the computer crowds ("Data/Computer", or "Data/Computer_Test" for the
// test group): raw abilities per grade, grade 1 first, and the odds of handing out a neighbour grade.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/resources/DataReader.h"
#include "game/data/GroupSizeRange.h"
#include "game/data/LevelData.h"
#include "game/foundation/RangeFloat.h"

namespace mobtown {

struct ComputerDifficultyInfo {
    float RotateSpeed = 3;          ///< turning rate of the leader, per second
    float GrowThreshold = 30;       ///< stolen value per new member
    float IncentiveFix = 3;         ///< growth-cost drop while catching up with a leading player
    float IncentiveThreshold = 20;  ///< size lag behind the leading player that starts catching up
    GroupSizeRange GroupRange;      ///< starting size of the whole crowd, leader included
    RangeFloat MoveSpeedRange;      ///< metres per second, sampled by the camera's zoom ratio
};

class ComputerDifficulty {
public:
    /// Settings-store key of the persisted grade.
    static constexpr const char* DifficultyGradeKey = "UserDifficultyGrade";

    std::vector<ComputerDifficultyInfo> computerInfos;  ///< grade n is element n - 1
    float MinProb = 0.1f;  ///< a draw below this hands out one grade below the persisted grade
    float MaxProb = 0.8f;  ///< a draw above this hands out one grade above

    /// The number of grades.
    int32_t MaxGrade() const { return static_cast<int32_t>(computerInfos.size()); }

    /// The persisted grade, 1 when none is stored; read and written on every access.
    static int32_t DifficultyGrade();
    static void SetDifficultyGrade(int32_t grade);

    /// The grade record for one computer crowd: one grade below the persisted grade when a
    /// uniform draw is below MinProb, one above when it is above MaxProb, else the grade itself,
    /// each kept within 1..MaxGrade. A stored grade beyond the table still lands on a record (the
    /// index is clamped). Null only for an empty table.
    const ComputerDifficultyInfo* GetRandomDifficulty() const;
    /// Persisted grade + 1, at most MaxGrade.
    void IncreaseDifficulty() const;
    /// Persisted grade - 1, at least 1.
    void ReduceDifficulty() const;
    /// Persisted grade = the DifficultyGrade of the player's current level in `levels`; nothing
    /// without a level table.
    static void ResetDifficulty(const LevelData* levels);
};

void Read(DataReader& r, ComputerDifficultyInfo& out);
void Read(DataReader& r, ComputerDifficulty& out);

}  // namespace mobtown
