/*
 * Settles one quality tier per run and turns it into limits for growth, shared bodies, buildings,
 * effects and instanced drawing. The queries run DetectQuality first, which does its work once and
 * keeps the result in static members; a chosen tier wins over the host's answer. The growth, body
 * and interval values are then picked from four-entry tables through Column, while the building
 * and effect checks compare the tier's number. The host and the chosen tier have to be set before
 * the first query, since setting them later does not change a tier already detected.
 */
#include "game/data/QualityManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/StoreKeys.h"

namespace mobtown {
namespace {

// Columns Worst, Low, Medium, High; a tier that is none of the four reads as High.
int Column(Quality q) {
    switch (q) {
        case Quality::Worst:
            return 0;
        case Quality::Low:
            return 1;
        case Quality::Medium:
            return 2;
        default:
            return 3;
    }
}

}  // namespace

std::string_view ToString(Quality quality) {
    switch (quality) {
        case Quality::Worst:
            return "Worst";
        case Quality::Low:
            return "Low";
        case Quality::Medium:
            return "Medium";
        case Quality::High:
            return "High";
    }
    // Reached by a number cast from the host or the command line that is none of the four tiers,
    // such as 150; Column treats it as High too.
    return "High";
}

void QualityManager::DetectQuality() {
    if (hasInit_) return;
    // Set before the host is asked, so a host callback that queries the tier does not start the
    // detection again.
    hasInit_ = true;
    // The tier chosen on the command line (--quality) stands in for the host's answer on a desktop.
    if (chosenQuality_)
        currentQuality_ = static_cast<Quality>(*chosenQuality_);
    else
        currentQuality_ = static_cast<Quality>(host_.GetPhoneQuality ? host_.GetPhoneQuality() : 200);
    Log::Info("quality{0}", ToString(currentQuality_));
    const bool is32 = host_.Is32Bit ? host_.Is32Bit() : false;
    const bool is64 = host_.Is64Bit ? host_.Is64Bit() : false;
    Log::Info("cpu abi 32 bit {0}, 64 bit {1}", is32, is64);
    const bool supported = host_.SupportsInstancing ? host_.SupportsInstancing() : true;
    canUseGPUInstancing_ = supported && !ShouldCloseInstancingPhone();
    Log::Info("support gpu instancing {0}", supported);
    Log::Info("gpu instancing : enable gpu instancing {0}", canUseGPUInstancing_);
}

Quality QualityManager::CurrentQuality() {
    DetectQuality();
    return currentQuality_;
}

bool QualityManager::GPUInstancingEnable() {
    DetectQuality();
    return canUseGPUInstancing_;
}

int QualityManager::ManualQuality() {
    // The detected tier is passed as the fallback, so the detection runs even when a choice is
    // stored.
    return StoreKeys::ManualQuality.Get(static_cast<int32_t>(CurrentQuality()));
}

void QualityManager::SetManualQuality(int value) { StoreKeys::ManualQuality.Set(value); }

float QualityManager::GrowThresholdFactor() {
    // A cost of 30 becomes 45 on Low and stays 30 on High.
    constexpr float table[] = {1.5f, 1.5f, 1.2f, 1.0f};
    return table[Column(CurrentQuality())];
}

int QualityManager::PhysicsGroupSizeLimit() {
    constexpr int table[] = {4, 4, 3, 1};
    return table[Column(CurrentQuality())];
}

float QualityManager::PhysicsGroupMemberDistanceLimit() {
    constexpr float table[] = {3.0f, 2.5f, 2.0f, 1.0f};
    return table[Column(CurrentQuality())];
}

float QualityManager::ConvertEffectInterval() {
    constexpr float table[] = {0.8f, 0.8f, 0.3f, 0.0f};
    return table[Column(CurrentQuality())];
}

bool QualityManager::ShouldRemoveHighBuild() { return static_cast<int>(CurrentQuality()) <= 100; }

bool QualityManager::BanEffect(EffectType effect) {
    switch (effect) {
        case EffectType::ConvertEffect:
            return static_cast<int>(CurrentQuality()) <= 0;
        // The grow burst is the costliest effect: it plays only when the player's choice, or
        // without one the detected tier, is High.
        case EffectType::GrowEffect:
            return ManualQuality() <= 200;
    }
    return false;
}

bool QualityManager::ShouldCloseInstancingPhone() {
    const std::string model = host_.GetPhoneModel ? host_.GetPhoneModel() : std::string();
    const auto& blocked = host_.InstancingBlockedModels;
    if (model.empty() || std::find(blocked.begin(), blocked.end(), model) == blocked.end()) return false;
    Log::Info("special phone {0} close gpu instancing", model);
    return true;
}

void QualityManager::SetCurrentQuality(Quality q) {
    // Marks the detection as done, so later queries keep this tier; the instancing flag is left as
    // it was.
    hasInit_ = true;
    currentQuality_ = q;
}

void QualityManager::SetGPUInstancingEnable(bool on) {
    // The detection has to run first, or the next query would run it and overwrite this value.
    DetectQuality();
    canUseGPUInstancing_ = on;
}

void QualityManager::ResetForTests() {
    hasInit_ = false;
    currentQuality_ = Quality::Low;
    canUseGPUInstancing_ = true;
    host_ = {};
    chosenQuality_.reset();
}

}  // namespace mobtown
