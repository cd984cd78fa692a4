// Reading the behaviour presets and summing their weights.
#include "game/opponents/AIPresets.h"

namespace mobtown {

// Read() fills the lists without touching the sums, so this has to run after it. Both sums start
// again from 0, so a repeated call does not double them: weights 2, 3 and 5 give 10 each time.
void AIPresets::Init() {
    decisionProbSum = 0;
    for (const auto& p : decisionPresets) decisionProbSum += p.weights;
    sensitiveProbSum = 0;
    for (const auto& p : sensitivePresets) sensitiveProbSum += p.weights;
}

void Read(DataReader& r, AIAttrDecision& out) {
    r.Required("weights", out.weights);
    r.Optional("AttackProb", out.AttackProb);
    r.Optional("DefenseProb", out.DefenseProb);
    r.Optional("StartDetectRange", out.StartDetectRange);
    r.Optional("UpgradeAttackProb", out.UpgradeAttackProb);
    r.Optional("UpgradeDefenseProb", out.UpgradeDefenseProb);
    r.Optional("UpgradeStartDetectRange", out.UpgradeStartDetectRange);
}

void Read(DataReader& r, AIAttrSensitive& out) {
    r.Required("weights", out.weights);
    r.Optional("CollectReDecisionInterval", out.CollectReDecisionInterval);
    // Computer takes a frame count modulo this interval, so a value of 0 would divide by zero.
    // Anything below 1 is reported and then replaced by 1, which means a check on every frame.
    if (r.Optional("FixFrameInterval", out.FixFrameInterval) && out.FixFrameInterval < 1) {
        r.Problem("FixFrameInterval", "must be at least 1");
        out.FixFrameInterval = 1;
    }
    r.Optional("FixDetectDistance", out.FixDetectDistance);
    r.Optional("FixDetectRadius", out.FixDetectRadius);
}

void Read(DataReader& r, AIPresets& out) {
    r.Required("decisionPresets", out.decisionPresets);
    r.Required("sensitivePresets", out.sensitivePresets);
}

}  // namespace mobtown
