// Reading the difficulty grades.
#include "game/data/ComputerDifficulty.h"

#include "game/data/DataBounds.h"

namespace mobtown {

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
    r.Optional("MinProb", out.MinProb, data_bounds::kChance);
    r.Optional("MaxProb", out.MaxProb, data_bounds::kChance);
}

}  // namespace mobtown
