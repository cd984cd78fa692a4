// The device's quality tier and what it scales: growth cost, shared physics bodies, dense
// buildings, effects and instanced drawing. The tier is asked of the host once per run, on the
// first query (the command line's --quality answers instead when given); the player's own
// choice in the settings moves only the grow burst.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mobtown {

enum class Quality : int32_t { Worst = 0, Low = 100, Medium = 200, High = 300 };
enum class EffectType : int32_t { GrowEffect = 0, ConvertEffect = 1 };

std::string_view ToString(Quality quality);

/// What the detection asks of the host activity and the drawing device. The platform bridge
/// fills these in when it starts; an unset answer is the host-less one.
struct QualityHost {
    /// The host's phone-quality answer; 200 without a host.
    std::function<int()> GetPhoneQuality;
    /// The phone's model name; empty without a host.
    std::function<std::string()> GetPhoneModel;
    /// The processor checks; only logged.
    std::function<bool()> Is32Bit, Is64Bit;
    /// The drawing device can draw instanced copies; true when unset.
    std::function<bool()> SupportsInstancing;
    /// Phone models known to draw instanced copies wrongly, matched exactly; the host's own
    /// list (none without a host).
    std::vector<std::string> InstancingBlockedModels;
};

class QualityManager {
public:
    static constexpr std::string_view ManualQuality_Key = "ManualQuality";

    /// The detected tier.
    static Quality CurrentQuality();
    static bool GPUInstancingEnable();
    /// The player's choice in the settings; without one, the detected tier.
    static int ManualQuality();
    static void SetManualQuality(int value);

    /// Multiplier of the stolen value a new member costs.
    static float GrowThresholdFactor();
    /// Members one shared physics body may carry before it takes no more.
    static int PhysicsGroupSizeLimit();
    /// Metres within which two off-screen members may share a body.
    static float PhysicsGroupMemberDistanceLimit();
    /// Seconds between two conversion bursts that are not forced.
    static float ConvertEffectInterval();
    /// High-density buildings leave the map on the Low and Worst tiers.
    static bool ShouldRemoveHighBuild();
    static bool BanEffect(EffectType effect);
    /// Shadows are always off on phones; the test tools can turn them on.
    static bool ShouldCloseShadows() { return true; }
    /// The phone is on the host's list of models that draw instanced copies wrongly, so
    /// instancing stays off on it.
    static bool ShouldCloseInstancingPhone();

    /// Runs the detection now if it has not run (the queries call it on first use).
    static void DetectQuality();
    static bool hasInit() { return hasInit_; }

    /// Where the detection's answers come from (the platform bridge; tests).
    static void SetHost(QualityHost host) { host_ = std::move(host); }
    /// The tier chosen for this run (the command line's --quality, handed in by the program),
    /// which answers instead of the host; none to ask the host.
    static void SetChosenQuality(std::optional<int> tier) { chosenQuality_ = tier; }
    /// Fixes the tier without asking the host (tests, benchmarks).
    static void SetCurrentQuality(Quality q);
    static void SetGPUInstancingEnable(bool on);
    /// Forgets the detection and the host (tests, a new run).
    static void ResetForTests();

private:
    static inline bool hasInit_ = false;
    static inline Quality currentQuality_ = Quality::Low;
    static inline bool canUseGPUInstancing_ = true;
    static inline QualityHost host_;
    static inline std::optional<int> chosenQuality_;
};

}  // namespace mobtown
