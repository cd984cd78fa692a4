// The behaviour presets of the computer crowds ("Data/AI", or "Data/AI_Test" for the test group):
// decision presets (temperament) and sensitivity presets (how often and how far a crowd looks),
// each drawn by weight.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/DataReader.h"

namespace mobtown {

struct AIAttrDecision {
    float weights = 1;               ///< relative chance of being drawn
    std::string prob;                ///< display only: share of all decision weights
    float AttackProb = 0.5f;         ///< chance to chase a smaller crowd, first stage
    float DefenseProb = 0.5f;        ///< chance to flee a larger crowd, first stage
    float StartDetectRange = 20;     ///< metres, first search radius, first stage
    float UpgradeAttackProb = 0.8f;  ///< the same from the second stage on
    float UpgradeDefenseProb = 0.5f;
    float UpgradeStartDetectRange = 40;

    /// Edit time only: the designer changed a weight; every preset file's shares are written
    /// again (UpdateAllPresetShares).
    void OnWeightsChange() const;
};

struct AIAttrSensitive {
    float weights = 1;
    std::string prob;
    float CollectReDecisionInterval = 2;  ///< seconds a Collect decision is held
    int32_t FixFrameInterval = 10;        ///< frames between look-aheads; at least 1
    float FixDetectDistance = 15;         ///< metres, reach of the look-ahead
    float FixDetectRadius = 1;            ///< metres, half-width; below 0.01 a ray is cast

    /// Edit time only, as AIAttrDecision::OnWeightsChange.
    void OnWeightsChange() const;
};

/// One computer crowd's pair of presets for a round; refers to the table's records.
struct AIAttributes {
    const AIAttrDecision* decision = nullptr;
    const AIAttrSensitive* sensitive = nullptr;
};

class AIPresets {
public:
    float decisionProbSum = 0;   ///< computed by Init
    float sensitiveProbSum = 0;  ///< computed by Init
    std::vector<AIAttrDecision> decisionPresets;
    std::vector<AIAttrSensitive> sensitivePresets;

    /// Recomputes both weight sums.
    void Init();
    /// Init, then writes every preset's share of its list's weights into its `prob` text.
    void UpdateProb();

    /// A decision preset and a sensitivity preset, drawn independently by weight. A list without
    /// any positive weight gives null for its half (a data error the data check reports).
    AIAttributes GetRandomAI() const;
    /// Weighted draw: r uniform in [0, sum], both ends included; the first preset whose running
    /// sum of weights is positive and at least r. So a preset is drawn with probability
    /// weight / sum, and weight-0 presets at the front are never drawn. Null when none qualifies.
    const AIAttrDecision* GetRandomDecision() const;
    const AIAttrSensitive* GetRandomSensitive() const;
};

void Read(DataReader& r, AIAttrDecision& out);
void Read(DataReader& r, AIAttrSensitive& out);
void Read(DataReader& r, AIPresets& out);

}  // namespace mobtown
