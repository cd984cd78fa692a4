// The crowd sandbox (`mobtown --sandbox crowds`): the player's crowd follows the stick, nine
// computer leaders wander, and all ten steal from scattered placeholder stealables, grow,
// convert and eliminate each other under the game camera, with culling and quality tiers on.
// Built on the shared crowd scenario; used by the sandbox, its tests and benchmarks.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "content/scenarios/CrowdScenario.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/crowd/MapField.h"

namespace mobtown {
class Camera;
class CameraController;
class LooterBellWether;
class LooterManager;
class LightShadowCtl;
class MapInfo;
class Material;
class Mesh;
class Player;
class Scene;
class ScreenText;
class Stolenable;
}  // namespace mobtown

namespace mobtown::content {

struct CrowdSandboxOptions {
    int membersPerComputer = 12;
    int playerMembers = 4;
    int stealableCount = 240;
    float stealableValue = 15.0f;
    float arenaHalfSize = 55.0f;
    /// Seconds a stolen stealable stays away before the map's refill check may bring it back.
    float respawnDelay = 12.0f;
    /// Drive the player's stick in slow circles (headless runs, --autoplay).
    bool autopilot = false;
    /// The crowds wear skin and bag models; without them they are drawn as plain capsules in
    /// their crowd's colour.
    bool models = true;
    uint64_t seed = 1;
};

/// Draws the stealables still standing and, for crowds without models, one instanced capsule
/// per visible member (the culling query decides) and a larger one per leader, each crowd in
/// its own colour.
class CrowdSandboxView : public Component {
public:
    CrowdSandboxView(CrowdScenario& scenario, bool drawCrowds);
    void LateUpdate() override;

    /// Members that were in view in the last frame.
    int drawnMembers() const { return drawnMembers_; }

private:
    CrowdScenario& scenario_;
    bool drawCrowds_;
    std::shared_ptr<Mesh> body_, leader_, box_;
    std::vector<std::shared_ptr<Material>> groupMaterials_;
    std::shared_ptr<Material> stealableMaterial_;
    std::vector<Mat4> matrices_;
    int drawnMembers_ = 0;
};

/// Holds a finger on the stick, the way a player would: it heads for the nearest stealable
/// still standing (or a smaller crowd close by), keeps away from larger crowds and from the
/// arena's edge, and turns the stick no faster than a thumb does. The player's crowd is group 0
/// of the crowd manager's leaders. Disabled, it lifts the finger.
class SandboxStickPilot : public Component {
public:
    /// Goes for the scenario's stealables.
    SandboxStickPilot(CrowdScenario& scenario, float arenaHalfSize)
        : manager_(scenario.manager()), scenario_(&scenario), arenaHalfSize_(arenaHalfSize) {}
    /// Goes for `targets` among the manager's crowds (the game's town).
    SandboxStickPilot(const LooterManager& manager, float arenaHalfSize, std::vector<Stolenable*> targets)
        : manager_(manager), arenaHalfSize_(arenaHalfSize), ownTargets_(std::move(targets)) {}
    void Update() override;
    void OnDisable() override;

    /// Goes for these stealables instead (the town's); the list outlives the pilot.
    void SetTargets(const std::vector<Stolenable*>* targets) { targets_ = targets; }
    /// Where walls stand in the way: when the leader made less than a metre of way in the last
    /// second, the pilot leaves the stealable it went for alone for a while and turns aside.
    bool detourWhenStuck = false;

    /// Metres within which a larger crowd's looters push the pilot away.
    float dangerRadius = 9.0f;
    /// Metres within which a smaller crowd is chased rather than a stealable.
    float chaseRadius = 12.0f;
    /// Radians per second the steered heading may turn.
    float maxTurnRate = 2.5f;

    /// The heading the pilot wants now (world, horizontal, unit length), or zero when it has
    /// nothing to go for.
    Vec3 WantedHeading() const;
    /// The heading the stick shows now.
    Vec3 heading() const { return heading_; }

private:
    const std::vector<Stolenable*>& Targets() const;
    /// The player's leader while it lives, else none.
    const LooterBellWether* Me() const;
    /// Counts the leader's way made; turns aside and drops the target when it is stuck.
    void CheckStuck();

    const LooterManager& manager_;
    CrowdScenario* scenario_ = nullptr;
    float arenaHalfSize_;
    std::vector<Stolenable*> ownTargets_;
    const std::vector<Stolenable*>* targets_ = nullptr;
    Vec3 heading_{0, 0, 1};
    bool down_ = false;
    Vec2 fingerAt_{};
    // The stuck check: where the leader stood at the last look, and the time since.
    Vec3 lastSpot_{};
    float sinceLook_ = 0;
    float detourLeft_ = 0;
    Vec3 detour_{};
    int turnSide_ = 1;
    const Stolenable* skipped_ = nullptr;
    float skipLeft_ = 0;
    mutable const Stolenable* target_ = nullptr;
};

/// The read-out line: the player's size, the largest crowd, crowds left.
class CrowdSandboxLabel : public Component {
public:
    CrowdSandboxLabel(CrowdScenario& scenario, ScreenText& text) : scenario_(scenario), text_(text) {}
    void Update() override;

private:
    CrowdScenario& scenario_;
    ScreenText& text_;
    float timer_ = 1e9f;
    int shown_[4] = {-1, -1, -1, -1};  ///< the numbers on the line now: it changes only with them
};

/// Brings stolen stealables back at the map's refill checks once they have been away long
/// enough and no leader stands near (a stand-in for the town's refresh fields).
class SandboxRefill : public Component, public MapField {
public:
    SandboxRefill(CrowdScenario& scenario, float delay) : scenario_(scenario), delay_(delay) {}
    void Update() override;
    void Init() override {}
    void Reset(bool) override {}
    bool CheckRefreshState() override { return true; }
    void Refresh() override { Refill(); }
    /// The map's refill check; returns how many came back.
    int Refill();

private:
    CrowdScenario& scenario_;
    float delay_;
    std::vector<float> away_;
};

/// Keeps the scenario alive as long as the scene.
class CrowdSandboxHost : public Component {
public:
    bool WantsFrameUpdates() const override { return false; }
    std::unique_ptr<CrowdScenario> scenario;
};

/// What the builder made, for tests and benchmarks.
struct CrowdSandbox {
    CrowdScenario* scenario = nullptr;
    SandboxRefill* refill = nullptr;
    MapInfo* map = nullptr;
    CameraController* camera = nullptr;
    LightShadowCtl* shadows = nullptr;
    Player* player = nullptr;
    CrowdSandboxView* view = nullptr;
};

/// Fills `scene`: camera rig, light, ground, map start points, ten crowds placed at them (the
/// player at the map's special point, the computers at start points clear of it), scattered
/// stealables. The round is running: the computers play, the player waits for the stick.
CrowdSandbox BuildCrowdSandbox(Scene& scene, const CrowdSandboxOptions& options = {});

}  // namespace mobtown::content
