#include "content/scenarios/TownScenario.h"

#include "content/scenarios/CrowdSandbox.h"
#include "content/scenarios/CrowdScenario.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/Game.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/crowd/MapInfo.h"
#include "game/crowd/PlayerController.h"
#include "game/data/DataManager.h"
#include "game/data/StoreKeys.h"
#include "game/opponents/Computer.h"
#include "game/opponents/FakePlayerGenerator.h"

namespace mobtown::content {
namespace {

constexpr int kComputers = 9;

}  // namespace

Town LoadTownOrBare(Scene& scene) {
    DataReport report;
    Town town;
    if (std::optional<Town> loaded = LoadTown(scene, report)) {
        town = *loaded;
    } else {
        for (const auto& p : report.problems()) Log::Error("{0}", p.ToString());
        Log::Error("the town could not be built: the crowds play on bare ground");
    }
    // Reached after a failed load and also when a loaded town brings no map; the code that builds
    // the crowds uses the map without checking it.
    if (!town.map) {
        GameObject* bare = scene.CreateGameObject("BareMap");
        town.map = bare->AddComponent<MapInfo>();
        town.map->SpecialPoint = {0, 0, 0};
        for (int i = 0; i < 16; ++i)
            town.map->AIBirthPoints.push_back({30.0f * static_cast<float>(i % 4 - 2), 0, 40});
    }
    return town;
}

TownScenario& BuildTownScenario(Scene& scene, const TownScenarioConfig& config) {
    GameObject* hostObject = scene.CreateGameObject("TownCrowds");
    TownScenario& made = hostObject->AddComponent<TownScenarioHost>()->town;
    // Seeded before the town and crowds are made, so that what they draw from this generator
    // repeats with the seed.
    Random::Rules().Seed(config.seed);
    Game::SetState(GameState::Ready);
    made.town = LoadTownOrBare(scene);
    MapInfo& map = *made.town.map;

    auto* host = hostObject->AddComponent<CrowdSandboxHost>();
    host->scenario = std::make_unique<CrowdScenario>(scene);
    CrowdScenario& crowd = *host->scenario;
    crowd.computersDecide = true;
    made.crowd = &crowd;
    if (config.models) crowd.EnableModels();
    made.identities = hostObject->AddComponent<FakePlayerGenerator>();

    const bool even = config.totalMembers >= 0;
    const int share = even ? config.totalMembers / (kComputers + 1) : 0;
    // The player's crowd takes the remainder, so the sum is exact: 103 members give nine computer
    // crowds 10 each and the player 13.
    const int playerMembers = even ? share + config.totalMembers % (kComputers + 1) : config.playerMembers;
    // Computer sizes are not drawn yet, so 8 members each stand in for them: with 4 for the player
    // that makes 76, and 676 with the default extra.
    const int startEstimate = even ? config.totalMembers : playerMembers + kComputers * 8;
    crowd.manager().Prewarm(startEstimate + config.prewarmExtra, startEstimate + config.prewarmExtra);

    // The round's set-up: the player at the special point (no round played yet), then each
    // computer crowd dressed, placed, graded and sized, drawing in that order.
    const Vec3 playerStart = map.PlayerStartPoint(0);
    LooterBellWether& player = crowd.AddGroup(0, playerStart, playerMembers, StoreKeys::UserSkinID.Get(),
                                              StoreKeys::UserBagID.Get());
    made.player = player.gameObject().GetComponent<Player>();
    if (MOBTOWN_CHECK(made.player != nullptr, "the player's template carries no Player controller"))
        made.player->SetSkill();
    made.identities->Init();
    std::vector<Vec3> starts = map.ComputerStartPoints(playerStart);
    const ComputerDifficulty* grades = DataManager::ComputerData();
    const AIPresets* presets = DataManager::AIData();
    // The order of the steps in this loop is part of what a seed means: moving one that draws
    // random numbers changes the crowds that follow.
    for (int g = 1; g <= kComputers; ++g) {
        const FakePlayerGenerator::PlayerInfo who = made.identities->GeneratorFakePlayer();
        const Vec3 at = map.TakeComputerStartPoint(starts);
        const ComputerDifficultyInfo* grade = grades ? grades->GetRandomDifficulty() : nullptr;
        const AIAttributes ai = presets ? presets->GetRandomAI() : AIAttributes{};
        // The drawn size counts the leader and AddGroup takes members without it, so a draw of 10
        // gives 9. Without grades the leader starts alone.
        const int members = even ? share : grade ? grade->GroupRange.RandomSize() - 1 : 0;
        LooterBellWether& leader = crowd.AddGroup(g, at, members, who.skinID, who.bagID);
        leader.SetPlayerName(who.playerName);
        leader.PlayerLevel = who.level;
        auto* computer = leader.gameObject().GetComponent<Computer>();
        // The group stays in the scenario but is left out of the computers' list, so the start of
        // the round does not reach it.
        if (!MOBTOWN_CHECK(computer != nullptr, "the computer template carries no Computer controller"))
            continue;
        if (grade) computer->SetDifficulty(*grade);
        computer->SetAIPresetBehavior(ai);
        made.computers.push_back(computer);
    }
    return made;
}

void StartTownRound(TownScenario& town) {
    CrowdScenario& crowd = *town.crowd;
    // The formations settle behind the (absent) menu; the fields take their objects.
    crowd.manager().StartSimulate();
    // These frames run before the state turns to Running, so they do not count as play.
    crowd.RunFrames(8);
    town.town.map->Init();
    Game::SetState(GameState::Running);
    // Started last, once the map's fields are ready and the game is running.
    for (Computer* computer : town.computers) computer->StartPlay();
}

}  // namespace mobtown::content
