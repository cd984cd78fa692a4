// The device's quality tier and what it scales: growth cost, shared physics bodies, effects,
// instanced drawing. The tier comes from the host later; until then it is Medium unless set.
#pragma once

#include <cstdint>

namespace mobtown {

enum class Quality : int32_t { Worst = 0, Low = 100, Medium = 200, High = 300 };
enum class EffectType : int32_t { GrowEffect = 0, ConvertEffect = 1 };

class QualityManager {
public:
    static Quality CurrentQuality() { return current_; }
    /// Sets the tier (the command line's --quality, tests and benchmarks).
    static void SetCurrentQuality(Quality q) { current_ = q; }
    static bool GPUInstancingEnable() { return instancing_; }
    static void SetGPUInstancingEnable(bool on) { instancing_ = on; }
    /// The player's choice in the settings; without one, the detected tier.
    static int ManualQuality() { return static_cast<int>(current_); }

    /// Multiplier of the stolen value a new member costs.
    static float GrowThresholdFactor();
    /// Members one shared physics body may carry before it takes no more.
    static int PhysicsGroupSizeLimit();
    /// Metres within which two off-screen members may share a body.
    static float PhysicsGroupMemberDistanceLimit();
    /// Seconds between two conversion bursts that are not forced.
    static float ConvertEffectInterval();
    static bool BanEffect(EffectType effect);

private:
    static inline Quality current_ = Quality::Medium;
    static inline bool instancing_ = true;
};

}  // namespace mobtown
