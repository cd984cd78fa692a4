// The program's entry on the content side.
#include "content/Main.h"

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/autoplay/RoundReport.h"
#include "content/game/GameScene.h"
#include "content/platform/DesktopPlatform.h"
#include "content/scenarios/AdsSandbox.h"
#include "content/scenarios/CrowdSandbox.h"
#include "content/scenarios/PropsSandbox.h"
#include "content/scenarios/RenderSandbox.h"
#include "content/scenarios/SoundSandbox.h"
#include "content/scenarios/TownReport.h"
#include "content/scenarios/TownSandbox.h"
#include "content/town/CheckTownAsset.h"
#include "content/ui/UISandbox.h"
#include "engine/app/App.h"
#include "engine/app/SceneRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/data/QualityManager.h"
#include "game/platform/AudioManager.h"
#include "game/round/CheckData.h"
#include "game/round/GameStatics.h"

namespace mobtown::content {

namespace {
// What the crowds of the crowds sandbox did, for comparing runs (two physics backends, two
// seeds): each group's size at the end, its kills, and whether it was eliminated. The town
// sandbox reports more (TownReport).
void ReportCrowds(nlohmann::json& report) {
    const LooterManager* manager = LooterManager::Instance();
    if (!manager) return;
    nlohmann::json groups = nlohmann::json::array();
    for (const LooterBellWether* leader : manager->BellWethers)
        if (leader)
            groups.push_back({{"group", leader->GroupID},
                              {"size", leader->GroupSize()},
                              {"kills", leader->killCount},
                              {"eliminated", leader->hasKilled}});
    report["crowds"] = groups;
}

// A fresh game: every static of the game at its start, the rules on the run's seed (given or
// picked by the program, so that the run report's seed is the one played).
void StartGame(Scene& scene, const AppOptions& options) {
    ResetGameStatics(App::Seed());
    QualityManager::SetChosenQuality(options.quality);
    StartPlatform(scene, options);
}

// The music starts with the scene, until the round controller starts it with the game, and is
// lowered at once: the sandbox's round runs from its first frame.
void StartMusic() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayBGM();
        audio->BGMVolumeMin();
    }
}

void BuildCrowds(Scene& scene, const AppOptions& options) {
    StartGame(scene, options);
    CrowdSandboxOptions sandbox;
    // Headless there is no finger: the stick is driven in circles.
    sandbox.autopilot = options.autoplay || options.headless;
    sandbox.seed = App::Seed();
    BuildCrowdSandbox(scene, sandbox);
    StartMusic();
}

void PlayTown(Scene& scene, const AppOptions& options) {
    StartGame(scene, options);
    TownSandboxOptions sandbox;
    // Headless there is no finger: the autopilot plays.
    sandbox.autopilot = options.autoplay || options.headless;
    sandbox.seed = App::Seed();
    BuildTownSandbox(scene, sandbox);
    StartMusic();
}
}  // namespace

void RegisterScenes() {
    SceneRegistry::Register(SceneRegistry::kGameScene, "the game: the main menu, the rounds and their boards",
                            [](Scene& scene, const AppOptions& options) { BuildGameScene(scene, options); });
    SceneRegistry::Register("town", "the ten crowds in the town, the computers under their own behaviour",
                            PlayTown);
    SceneRegistry::Register("render", "boxes, trees and 5,000 instanced walkers under a light",
                            [](Scene& scene, const AppOptions&) { BuildRenderSandbox(scene); });
    SceneRegistry::Register(
        "ads", "the desktop host's advert cards: a rewarded video to take or skip, an interstitial",
        BuildAdsSandbox);
    SceneRegistry::Register("ui",
                            "every widget, the paged list, the name field, gradients and the flow light, a "
                            "view on each layer with the cut-to between them",
                            [](Scene& scene, const AppOptions&) {
                                ResetGameStatics(App::Seed());
                                BuildUISandbox(scene);
                            });
    SceneRegistry::Register("props",
                            "a town of every kind of thing in its look, close up, then from high above",
                            [](Scene& scene, const AppOptions&) { BuildPropsSandbox(scene); });
    SceneRegistry::Register(
        "town-look", "the town file's town without crowds, from the player's start, then from high above",
        [](Scene& scene, const AppOptions&) {
            ResetGameStatics(App::Seed());
            if (!BuildTownLookSandbox(scene)) Log::Error("town-look: the town file was refused");
        });
    SceneRegistry::Register("sounds", "every sound of the game one after another over the music, each named",
                            BuildSoundSandbox);
    SceneRegistry::Register("crowds", "ten crowds stealing, growing and converting under the game camera",
                            BuildCrowds);
}

int Main(int argc, const char* const* argv) {
    RegisterAll();
    RegisterScenes();
    AppContent content;
    content.checkData = [] {
        DataReport town;
        return CheckAllData() + CheckTownAsset(town);
    };
    content.fillReport = [](nlohmann::json& report) {
        if (const TownReport* town = TownReport::Instance()) {
            town->Fill(report);
            return;
        }
        ReportCrowds(report);  // the crowds sandbox and the game
        if (const RoundReport* rounds = RoundReport::Instance()) rounds->Fill(report);  // the game's rounds
    };
    return App::Run(argc, argv, content);
}

}  // namespace mobtown::content
