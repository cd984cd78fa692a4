// Reading the behaviour presets and summing their weights.
#include "game/data/AIPresets.h"

#include "game/data/DataBounds.h"

namespace mobtown {

void AIPresets::Init() {
    decisionProbSum = 0;
    for (const auto& p : decisionPresets) decisionProbSum += p.weights;
    sensitiveProbSum = 0;
    for (const auto& p : sensitivePresets) sensitiveProbSum += p.weights;
}

void Read(DataReader& r, AIAttrDecision& out) {
    using namespace data_bounds;
    r.Required("weights", out.weights, kWeight);
    r.Optional("AttackProb", out.AttackProb, kChance);
    r.Optional("DefenseProb", out.DefenseProb, kChance);
    r.Optional("StartDetectRange", out.StartDetectRange, kDistance);
    r.Optional("UpgradeAttackProb", out.UpgradeAttackProb, kChance);
    r.Optional("UpgradeDefenseProb", out.UpgradeDefenseProb, kChance);
    r.Optional("UpgradeStartDetectRange", out.UpgradeStartDetectRange, kDistance);
}

void Read(DataReader& r, AIAttrSensitive& out) {
    using namespace data_bounds;
    r.Required("weights", out.weights, kWeight);
    r.Optional("CollectReDecisionInterval", out.CollectReDecisionInterval, kSeconds);
    r.Optional("FixFrameInterval", out.FixFrameInterval, kFrames);
    r.Optional("FixDetectDistance", out.FixDetectDistance, kDistance);
    r.Optional("FixDetectRadius", out.FixDetectRadius, kRadius);
}

void Read(DataReader& r, AIPresets& out) {
    r.Required("decisionPresets", out.decisionPresets);
    r.Required("sensitivePresets", out.sensitivePresets);
}

}  // namespace mobtown
