// Reading the difficulty grades.
#include "game/opponents/ComputerDifficulty.h"

#include "game/crowd/GrowthLimits.h"

namespace mobtown {

void Read(DataReader& r, ComputerDifficultyInfo& out) {
    r.Optional("RotateSpeed", out.RotateSpeed);
    // A threshold near 0 would turn one steal into members without end.
    if (r.Optional("GrowThreshold", out.GrowThreshold) && out.GrowThreshold < kMinGrowThreshold) {
        // The limit is inclusive, so a value equal to kMinGrowThreshold passes. The message is
        // built before the reset below and therefore still shows the value found in the data.
        r.Problem("GrowThreshold",
                  fmt::format("must be at least {}, found {}", kMinGrowThreshold, out.GrowThreshold));
        // The default comes from a freshly built ComputerDifficultyInfo, so it follows any change
        // to the struct's initial value.
        out.GrowThreshold = ComputerDifficultyInfo{}.GrowThreshold;
    }
    r.Optional("IncentiveFix", out.IncentiveFix);
    r.Optional("IncentiveThreshold", out.IncentiveThreshold);
    r.Required("GroupRange", out.GroupRange);
    r.Required("MoveSpeedRange", out.MoveSpeedRange);
}

void Read(DataReader& r, ComputerDifficulty& out) {
    r.Required("computerInfos", out.computerInfos);
    r.Optional("MinProb", out.MinProb);
    r.Optional("MaxProb", out.MaxProb);
}

}  // namespace mobtown
