/*
 * Turns the current quality tier into settings by reading a column from small per-setting tables.
 * Medium, for example, is column 2: growth factor 1.2, three members per body, 2.0 metres and 0.3
 * seconds.
 */
#include "game/presentation/QualityManager.h"

namespace mobtown {
namespace {

// Columns Worst, Low, Medium, High; a tier that is none of the four reads as High.
int Column(Quality q) {
    // The enum values are 0, 100, 200 and 300, so they cannot index the tables directly.
    switch (q) {
        case Quality::Worst: return 0;
        case Quality::Low: return 1;
        case Quality::Medium: return 2;
        default: return 3;
    }
}

}  // namespace

float QualityManager::GrowThresholdFactor() {
    constexpr float table[] = {1.5f, 1.5f, 1.2f, 1.0f};
    return table[Column(current_)];
}

int QualityManager::PhysicsGroupSizeLimit() {
    constexpr int table[] = {4, 4, 3, 1};
    return table[Column(current_)];
}

float QualityManager::PhysicsGroupMemberDistanceLimit() {
    constexpr float table[] = {3.0f, 2.5f, 2.0f, 1.0f};
    return table[Column(current_)];
}

float QualityManager::ConvertEffectInterval() {
    constexpr float table[] = {0.8f, 0.8f, 0.3f, 0.0f};
    return table[Column(current_)];
}

bool QualityManager::BanEffect(EffectType effect) {
    switch (effect) {
        case EffectType::ConvertEffect: return static_cast<int>(current_) <= 0;
        // Medium is 200, so of the four tiers only High shows this effect.
        case EffectType::GrowEffect: return ManualQuality() <= 200;
    }
    return false;
}

}  // namespace mobtown
