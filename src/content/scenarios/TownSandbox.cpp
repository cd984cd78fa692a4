/*
 * Puts together the playable town: camera rig, ten crowds, ranking, report, on-screen line and, if
 * asked for, an autopilot. The scenario is built before the components that hold a reference to
 * its crowd, and the round starts last, when they are in place. From then on the ranking sorts the
 * living crowds in each LateUpdate and writes the result back into their leaders.
 */
#include "content/scenarios/TownSandbox.h"

#include <algorithm>

#include "content/scenarios/CrowdSandbox.h"
#include "content/scenarios/CrowdScenario.h"
#include "content/scenarios/SandboxRig.h"
#include "content/scenarios/TownReport.h"
#include "engine/core/Scene.h"
#include "engine/render/ScreenText.h"
#include "game/core/Game.h"
#include "game/crowd/LooterBellWether.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraFollow.h"

namespace mobtown::content {
namespace {

// Half the side of the square the pilot keeps inside: the town's outer walls stand near 113 m.
constexpr float kTownHalfSize = 104.0f;

}  // namespace

void SandboxRanking::LateUpdate() {
    if (!Game::IsRunning()) return;
    // Clearing keeps the capacity, so later frames reuse the same buffer.
    order_.clear();
    for (LooterBellWether* leader : crowd_.leaders())
        if (!leader->hasKilled) order_.push_back(leader);
    // Ties go by group id, the list's order; a plain sort, since a stable one takes a buffer
    // from the heap on every call.
    std::sort(order_.begin(), order_.end(), [](const LooterBellWether* a, const LooterBellWether* b) {
        // Ids settle equal sizes, so the order cannot flicker between frames: sizes 12, 9 and 12
        // for groups 0, 1 and 2 rank as 0, 2, 1.
        return a->GroupSize() != b->GroupSize() ? a->GroupSize() > b->GroupSize() : a->GroupID < b->GroupID;
    });
    // Leaders already eliminated are not in the list and keep the rank they last had.
    for (size_t i = 0; i < order_.size(); ++i) {
        order_[i]->SetIsFirst(i == 0);
        order_[i]->realTimeRank = static_cast<int>(i) + 1;
    }
}

SandboxStickPilot& AddTownPilot(GameObject& host, TownScenario& town) {
    return AddTownPilot(host, town.crowd->manager(), town.town);
}

SandboxStickPilot& AddTownPilot(GameObject& host, const LooterManager& manager, const Town& town) {
    auto* pilot = host.AddComponent<SandboxStickPilot>(manager, kTownHalfSize, town.stealables);
    pilot->detourWhenStuck = true;
    return *pilot;
}

TownSandbox BuildTownSandbox(Scene& scene, const TownSandboxOptions& options) {
    TownSandbox made;
    const SandboxRig rig = BuildSandboxRig(scene, 150);
    made.camera = rig.camera;

    TownScenarioConfig config;
    config.seed = options.seed;
    config.models = options.models;
    made.town = &BuildTownScenario(scene, config);
    CrowdScenario& crowd = *made.town->crowd;
    // The scenario adds the player's crowd first, as group 0.
    LooterBellWether& player = *crowd.leaders().front();

    GameObject* host = scene.CreateGameObject("TownSandbox");
    host->AddComponent<SandboxRanking>(crowd);
    made.report = host->AddComponent<TownReport>(crowd);
    host->AddComponent<CrowdSandboxView>(crowd, !options.models);
    if (options.autopilot) made.pilot = &AddTownPilot(*host, *made.town);
    GameObject* label = scene.CreateGameObject("Label");
    auto* text = label->AddComponent<ScreenText>();
    text->position = {16, 44};
    label->AddComponent<CrowdSandboxLabel>(crowd, *text);

    // The target can be set only now, since the rig was made before any leader existed.
    rig.follow->ChangeTarget(&player);
    made.camera->Reset();
    CameraController::Zoom(player.GroupSize());
    StartTownRound(*made.town);
    return made;
}

}  // namespace mobtown::content
