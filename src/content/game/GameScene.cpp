/*
 * Assembles the whole game in one pass: statics, quality and platform, then the rig and the town,
 * then the round parts, and last the loader, the round report and the optional autoplay.
 * BuildRoundParts is the piece that works without a town; it puts up the crowd manager, the other
 * managers and the view shell before it wakes the round controller. The components belong to the
 * scene, and GameScene merely points at them.
 */
#include "content/game/GameScene.h"

#include "content/autoplay/Autoplay.h"
#include "content/autoplay/RoundReport.h"
#include "content/platform/DesktopPlatform.h"
#include "content/scenarios/SandboxRig.h"
#include "content/scenarios/TownScenario.h"
#include "content/ui/ViewShell.h"
#include "content/views/LoaderView.h"
#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/crowd/LooterManager.h"
#include "game/data/GlobelRef.h"
#include "game/data/QualityManager.h"
#include "game/opponents/FakePlayerGenerator.h"
#include "game/platform/AudioManager.h"
#include "game/progression/BagFactory.h"
#include "game/progression/LevelManager.h"
#include "game/progression/SkinAgentFactory.h"
#include "game/progression/SkinManager.h"
#include "game/round/GameController.h"
#include "game/round/GameListeners.h"
#include "game/round/GameStatics.h"
#include "game/screens/GameResult.h"
#include "game/ui/UIManager.h"
#include "game/ui/effects/ConvertFXFactory.h"
#include "game/ui/effects/GainWordPromptFactory.h"

namespace mobtown::content {
namespace {

void BuildCrowdManager(Scene& scene, int prewarmedMembers) {
    GameObject* root = scene.CreateGameObject("LooterManager");
    LooterManager* manager = root->AddComponent<LooterManager>();
    root->AddComponent<ConvertFXFactory>();
    root->AddComponent<GainWordPromptFactory>();
    root->AddComponent<GameListeners>();
    root->AddComponent<GlobelRef>();
    // Comes after the factories and listeners are on the object. The one count serves for both
    // arguments, so the default makes 800 and 800.
    manager->Prewarm(prewarmedMembers, prewarmedMembers);
}

void BuildManagers(Scene& scene) {
    scene.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    GameObject* models = scene.CreateGameObject("ModelFactories");
    models->AddComponent<BagFactory>();
    models->AddComponent<SkinAgentFactory>();
    GameObject* progress = scene.CreateGameObject("Progress");
    progress->AddComponent<LevelManager>();
    progress->AddComponent<SkinManager>();
    progress->AddComponent<GameResult>();
    progress->AddComponent<FakePlayerGenerator>();
}

}  // namespace

GameController& BuildRoundParts(Scene& scene, int prewarmedMembers) {
    BuildCrowdManager(scene, prewarmedMembers);
    BuildManagers(scene);
    BuildViewShell(scene);
    // Made inactive so that its settings are in place when it wakes.
    GameObject* roundObject = scene.CreateGameObject("GameController");
    roundObject->SetActive(false);
    auto* round = roundObject->AddComponent<GameController>();
    round->ShowLog = true;
    // The controller wakes here, with the crowd manager, the managers and the view shell already
    // in the scene; keep it after them.
    roundObject->SetActive(true);
    return *round;
}

GameScene BuildGameScene(Scene& scene, const AppOptions& options) {
    // Runs before anything is built, so the parts below start from fresh statics and the run's
    // seed.
    ResetGameStatics(App::Seed());
    QualityManager::SetChosenQuality(options.quality);
    StartPlatform(scene, options);

    GameScene made;
    BuildSandboxRig(scene, 150);
    made.town = LoadTownOrBare(scene);
    made.round = &BuildRoundParts(scene);
    // Read after BuildRoundParts, because the view shell is built in there.
    made.views = UIManager::Instance();
    // The scene is built in one go: the loader's bar keeps its own pace, then starts the game.
    BuildLoader(scene);
    // The rounds for the run report; with --autoplay the autopilot takes the player's stick and
    // answers the screens, and --rounds ends the run.
    RoundReport& rounds = AddRoundReport(scene);
    // An empty value sets no limit on the rounds. The report is added with or without autoplay, so
    // a round limit also works when a person plays.
    rounds.roundsToPlay = options.rounds;
    // The pilot is handed the crowd manager and the town, so this has to follow both.
    if (options.autoplay && LooterManager::Instance())
        AddAutoplay(scene, *LooterManager::Instance(), made.town);
    return made;
}

}  // namespace mobtown::content
