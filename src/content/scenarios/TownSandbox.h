// The town sandbox (`mobtown --sandbox town`, and the game's scene until the round exists): the
// player's crowd on the stick (driven by the autopilot headless) and nine computer crowds under
// their own behaviour in the town, as one long round, under the game camera.
#pragma once

#include <cstdint>

#include "content/scenarios/TownScenario.h"
#include "engine/core/Component.h"

namespace mobtown {
class CameraController;
class GameObject;
class LooterManager;
}  // namespace mobtown

namespace mobtown::content {

class SandboxStickPilot;
class TownReport;

struct TownSandboxOptions {
    /// Drive the player's stick (headless runs, --autoplay).
    bool autopilot = false;
    /// Skin and bag models; without them the crowds are plain capsules in their crowd's colour.
    bool models = true;
    uint64_t seed = 1;
};

/// Keeps every living crowd's live rank by size (members, the leader not counted; ties in group
/// order) and the first-place marker, every frame after all updates while the round runs. The
/// in-round board does this once it exists; until then the catch-up growth of the computer
/// crowds reads the ranks from here.
class SandboxRanking : public Component {
public:
    explicit SandboxRanking(CrowdScenario& crowd) : crowd_(crowd) {}
    void LateUpdate() override;

private:
    CrowdScenario& crowd_;
    std::vector<LooterBellWether*> order_;
};

/// The autopilot of the player's crowd in the town, on `host`: it goes for the town's stealables,
/// keeps inside its outer walls and turns aside when a wall stops it.
SandboxStickPilot& AddTownPilot(GameObject& host, TownScenario& town);
/// The same pilot for the crowds of `manager` in `town` (the game's scene, whose round builds them).
SandboxStickPilot& AddTownPilot(GameObject& host, const LooterManager& manager, const Town& town);

struct TownSandbox {
    TownScenario* town = nullptr;
    CameraController* camera = nullptr;
    SandboxStickPilot* pilot = nullptr;
    TownReport* report = nullptr;
};

/// Fills `scene` with the town, its ten crowds, the camera rig, the ranking, the report and the
/// read-out line; the round is running: the computers play, the player waits for the stick.
TownSandbox BuildTownSandbox(Scene& scene, const TownSandboxOptions& options = {});

}  // namespace mobtown::content
