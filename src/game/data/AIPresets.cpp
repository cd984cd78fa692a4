// Reading the behaviour presets and summing their weights.
#include "game/data/AIPresets.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/data/DataBounds.h"

namespace mobtown {
namespace {

// Walks the list adding up weights until the running sum reaches r. With weights 0, 1 and 3 the
// sum is 4: r = 0.5 picks the second preset and r = 2 the third. The `s > 0` test keeps r = 0 from
// landing on a leading preset of weight 0. `sum` has to come from Init over the same list, because
// a larger one could leave r beyond the last running sum and give null.
template <typename Preset>
const Preset* DrawByWeight(const std::vector<Preset>& presets, float sum) {
    const float r = Random::Rules().Range(0.0f, sum);
    float s = 0;
    for (const Preset& p : presets) {
        s += p.weights;
        if (s > 0 && s >= r) return &p;
    }
    return nullptr;
}

// Weights 5 and 4 sum to 9 and become "55.56%" and "44.44%". A list whose sum is 0 gets "0.00%"
// throughout instead of a division by zero.
template <typename Preset>
void WriteShares(std::vector<Preset>& presets, float sum) {
    for (Preset& p : presets) p.prob = fmt::format("{:.2f}%", sum > 0 ? 100.0f * p.weights / sum : 0.0f);
}

}  // namespace

// The sums restart from 0, so calling this again does not double them. The draws use the stored
// sums, so this must run after any change to the weights and before the next draw.
void AIPresets::Init() {
    decisionProbSum = 0;
    for (const auto& p : decisionPresets) decisionProbSum += p.weights;
    sensitiveProbSum = 0;
    for (const auto& p : sensitivePresets) sensitiveProbSum += p.weights;
}

// The sums come first because both shares are divided by them.
void AIPresets::UpdateProb() {
    Init();
    WriteShares(decisionPresets, decisionProbSum);
    WriteShares(sensitivePresets, sensitiveProbSum);
}

// Braced initialisation runs left to right, so the decision draw always takes its number from the
// rules generator before the sensitivity draw. The returned pointers refer to elements of the two
// lists and last only as long as those stay unchanged.
AIAttributes AIPresets::GetRandomAI() const { return {GetRandomDecision(), GetRandomSensitive()}; }

const AIAttrDecision* AIPresets::GetRandomDecision() const {
    return DrawByWeight(decisionPresets, decisionProbSum);
}

const AIAttrSensitive* AIPresets::GetRandomSensitive() const {
    return DrawByWeight(sensitivePresets, sensitiveProbSum);
}

void Read(DataReader& r, AIAttrDecision& out) {
    using namespace data_bounds;
    r.Required("weights", out.weights, kWeight);
    r.Optional("prob", out.prob);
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
    r.Optional("prob", out.prob);
    r.Optional("CollectReDecisionInterval", out.CollectReDecisionInterval, kSeconds);
    r.Optional("FixFrameInterval", out.FixFrameInterval, kFrames);
    r.Optional("FixDetectDistance", out.FixDetectDistance, kDistance);
    // This range starts at 0, unlike the distances, because a half-width below 0.01 is a valid
    // setting that selects the ray.
    r.Optional("FixDetectRadius", out.FixDetectRadius, kRadius);
}

void Read(DataReader& r, AIPresets& out) {
    r.Required("decisionPresets", out.decisionPresets);
    r.Required("sensitivePresets", out.sensitivePresets);
}

}  // namespace mobtown
