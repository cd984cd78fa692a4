// Reading the difficulty grades.
#include "game/data/ComputerDifficulty.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/data/DataBounds.h"
#include "game/data/StoreKeys.h"

namespace mobtown {

int32_t ComputerDifficulty::DifficultyGrade() { return StoreKeys::UserDifficultyGrade.Get(); }

void ComputerDifficulty::SetDifficultyGrade(int32_t grade) { StoreKeys::UserDifficultyGrade.Set(grade); }

const ComputerDifficultyInfo* ComputerDifficulty::GetRandomDifficulty() const {
    // This must precede the clamps: with no grades their upper bound would be 0, below the lower
    // bound of 1, which std::clamp does not allow.
    if (computerInfos.empty()) return nullptr;
    const int32_t g = DifficultyGrade();
    const int32_t lower = std::clamp(g - 1, 1, MaxGrade());
    const int32_t upper = std::clamp(g + 1, 1, MaxGrade());
    const float r = Random::Rules().Value();
    const int32_t chosen = r < MinProb ? lower : r > MaxProb ? upper : g;
    // Grades count from 1 and elements from 0. g itself was not clamped above, so a stored grade
    // of 12 in a table of five is brought to index 4 here.
    return &computerInfos[static_cast<size_t>(std::clamp(chosen - 1, 0, MaxGrade() - 1))];
}

// The minimum also pulls a stored grade above the table back to MaxGrade.
void ComputerDifficulty::IncreaseDifficulty() const {
    SetDifficultyGrade(std::min(MaxGrade(), DifficultyGrade() + 1));
}

void ComputerDifficulty::ReduceDifficulty() const { SetDifficultyGrade(std::max(1, DifficultyGrade() - 1)); }

// CurrentLevel is used as a zero-based index and clamped to the list, so a stored level of 12 with
// ten levels takes the grade of the last one, index 9. The grade is stored without comparing it to
// the difficulty table; GetRandomDifficulty limits it when drawing.
void ComputerDifficulty::ResetDifficulty(const LevelData* levels) {
    if (!levels || levels->LevelInfos.empty()) return;
    const auto last = static_cast<int32_t>(levels->LevelInfos.size()) - 1;
    const int32_t level = std::clamp(StoreKeys::CurrentLevel.Get(), 0, last);
    SetDifficultyGrade(levels->LevelInfos[static_cast<size_t>(level)].DifficultyGrade);
}

void Read(DataReader& r, ComputerDifficultyInfo& out) {
    using namespace data_bounds;
    r.Optional("RotateSpeed", out.RotateSpeed, kTurnRate);
    r.Optional("GrowThreshold", out.GrowThreshold, kGrowThreshold);
    r.Optional("IncentiveFix", out.IncentiveFix, kStolenValue);
    r.Optional("IncentiveThreshold", out.IncentiveThreshold, kStolenValue);
    r.Required("GroupRange", out.GroupRange);
    r.Required("MoveSpeedRange", out.MoveSpeedRange, kSpeed);
}

void Read(DataReader& r, ComputerDifficulty& out) {
    r.Required("computerInfos", out.computerInfos);
    // The two limits split one uniform draw: 0.1 and 0.8 give about 10% one grade down, 70% the
    // same grade and 20% one grade up.
    r.Optional("MinProb", out.MinProb, data_bounds::kChance);
    r.Optional("MaxProb", out.MaxProb, data_bounds::kChance);
}

}  // namespace mobtown
