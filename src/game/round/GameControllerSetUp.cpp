// The round's preparation: the crowds built once, cleared and placed again before every round.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Joystick.h"
#include "engine/resources/Templates.h"
#include "game/core/Game.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterController.h"
#include "game/crowd/LooterManager.h"
#include "game/crowd/MapInfo.h"
#include "game/crowd/PlayerController.h"
#include "game/data/DataManager.h"
#include "game/opponents/Computer.h"
#include "game/opponents/FakePlayerGenerator.h"
#include "game/platform/AudioManager.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraFollow.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/LevelManager.h"
#include "game/progression/SkinAgentFactory.h"
#include "game/progression/UserLocalData.h"
#include "game/round/GameController.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIManager.h"

namespace mobtown {
namespace {

// The world's back: every crowd faces it at its start.
const Quat kStartFacing = Quat::LookRotation({0.0f, 0.0f, -1.0f});

void Place(LooterBellWether& leader, Vec3 position) {
    leader.transform().SetPositionAndRotation(position, kStartFacing);
}

}  // namespace

// The main menu opens before the crowds are made, so it shows even when CreateNewGame returns
// early. The round then waits in Ready until StartGame runs the clock.
void GameController::RealStartGame() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM();
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::MainMenu);
    CreateNewGame();
}

void GameController::CreateNewGame() {
    Game::SetState(GameState::Ready);
    LooterManager* manager = LooterManager::Instance();
    MapInfo* map = MapInfo::Instance();
    // The helpers below dereference both instances unchecked, so this test is their precondition.
    // Returning here leaves isFirstCreateGame as it was, and a later call can still do the first
    // build.
    if (!manager || !map) {
        Log::Error("GameController: the scene has no {0}; no round can be prepared",
                   manager ? "map" : "crowd manager");
        return;
    }
    // Leaders are built once and reused: later rounds only clear them, which keeps mainPlayer and
    // the BellWethers pointers valid from round to round.
    if (isFirstCreateGame) {
        isFirstCreateGame = false;
        Log::Info("map init");
        map->Init();
        BuildCrowds();
    } else {
        ClearCrowds();
        map->Reset();
    }
    // The end of the last round stopped the simulation through PauseGame, so it has to be started
    // again here.
    manager->StartSimulate();
    GameStatistics::GameRoundInit();
    CameraController* camera = CameraController::Instance();
    if (camera) camera->Reset();
    SetPlayerInfo();
    // With 120 in remainTime, GameRoundProgress gives 1 - 120/120 = 0, and GetStage clamps 4 - 4 =
    // 0 up to 1.
    remainTime = timer_ = kRoundSeconds;  // the clock stands full behind the menu
    isInOvertime = false;
    // One offer a round: GainExtTime takes this to 0, so the next time-out in GameTiming goes
    // straight to TimeRunOut.
    gainTimeChance = 1;
    // A focusPaused_ left set would make OnApplicationFocus return early and not pause the new
    // round.
    focusPaused_ = offeringExtTime_ = false;
    Stick().StartInput();
    // Follows SetPlayerInfo, so the camera gets a leader that already stands at its start point.
    if (camera && camera->CamFollow) camera->CamFollow->ChangeTarget(mainPlayer);
    // The engine keeps resources while anything holds them; there is nothing to collect.
}

// Makes one leader per id under a common root. A template that fails is logged and skipped, so
// BellWethers can be shorter than playerCount, but never gets a null entry from here.
void GameController::BuildCrowds() {
    LooterManager& manager = *LooterManager::Instance();
    Scene& scene = gameObject().scene();
    GameObject* root = scene.CreateGameObject("PlayerRoot");
    root->transform().SetPosition(Vec3::Zero());
    manager.BellWethers.clear();
    for (int id = 0; id < playerCount; ++id) {
        GameObject* made = Templates::Instantiate(id == 0 ? playerPrefabPath : computerPrefabPath, scene,
                                                  &root->transform());
        LooterBellWether* leader = made ? made->GetComponent<LooterBellWether>() : nullptr;
        if (!leader) {
            Log::Error("GameController: the template {0} made no group leader",
                       id == 0 ? playerPrefabPath : computerPrefabPath);
            // An object without the leader component would otherwise stay in the scene under the
            // root, belonging to no group.
            if (made) scene.Destroy(made);
            continue;
        }
        leader->GroupID = id;
        if (id == 0) mainPlayer = leader;
        manager.BellWethers.push_back(leader);
        // The emoji reactions over the crowds come with their own work.
    }
    // Counts ids, not leaders made: the ids still run up to 9 when one in between was skipped.
    manager.AddGroupLists(playerCount);
}

// Takes back the members and mount points but keeps the leaders, resetting each and switching it
// active again for SetPlayerInfo to fill.
void GameController::ClearCrowds() {
    LooterManager& manager = *LooterManager::Instance();
    manager.RecycleAllAgent();
    manager.RecycleAllPhysicsMountPoint();
    for (LooterBellWether* leader : manager.BellWethers) {
        if (!leader) continue;
        if (leader->controller) leader->controller->Reset();
        leader->cullingCtl.Reset();
        leader->gameObject().SetActive(true);
    }
}

// Gives every leader its identity, place and starting members for the coming round. Index 0 is
// handled as the player and must come first, because the computers' start points are worked out
// from the player's.
void GameController::SetPlayerInfo() {
    LooterManager& manager = *LooterManager::Instance();
    MapInfo& map = *MapInfo::Instance();
    FakePlayerGenerator* identities = FakePlayerGenerator::Instance();
    if (identities) identities->Init();
    const ComputerDifficulty* grades = DataManager::ComputerData();
    const AIPresets* presets = DataManager::AIData();
    // A copy, so the map's own list stays whole; the player's turn replaces it with the points
    // that suit its start.
    std::vector<Vec3> starts = map.AIBirthPoints;
    for (size_t i = 0; i < manager.BellWethers.size(); ++i) {
        if (!manager.BellWethers[i]) continue;
        LooterBellWether& leader = *manager.BellWethers[i];
        leader.GroupScale();
        int members = 0;
        if (i == 0) {
            leader.SetPlayerInfo(0, UserLocalData::SkinID(), UserLocalData::BagID(), true);
            leader.SetPlayerName(UserLocalData::PlayerName());
            leader.PlayerLevel = LevelManager::PlayerLevel();
            const Vec3 at = map.PlayerStartPoint(GameStatistics::PlayRoundCount());
            Place(leader, at);
            starts = map.ComputerStartPoints(at);
            if (auto* player = leader.gameObject().GetComponent<Player>()) player->SetSkill();
            // A level-up still to be shown adds its member when its pop-up closes.
            members = LevelManager::PlayerLevel() - (LevelManager::ShouldShowLevelUpgrade() ? 1 : 0);
        } else {
            // Without a generator the computer gets a default PlayerInfo.
            const FakePlayerGenerator::PlayerInfo who =
                identities ? identities->GeneratorFakePlayer() : FakePlayerGenerator::PlayerInfo{};
            leader.SetPlayerInfo(static_cast<int>(i), who.skinID, who.bagID, true);
            leader.SetPlayerName(who.playerName);
            leader.PlayerLevel = who.level;
            Place(leader, map.TakeComputerStartPoint(starts));
            const ComputerDifficultyInfo* grade = grades ? grades->GetRandomDifficulty() : nullptr;
            if (auto* computer = leader.gameObject().GetComponent<Computer>()) {
                // With no grade the difficulty is left as it is, while missing presets still hand
                // over default AIAttributes.
                if (grade) computer->SetDifficulty(*grade);
                computer->SetAIPresetBehavior(presets ? presets->GetRandomAI() : AIAttributes{});
            }
            // The leader counts as one of the grade's size.
            members = grade ? grade->GroupRange.RandomSize() - 1 : 0;
        }
        // The size excludes the leader: a grade size of 8 asks for 7 members, and a size of 0
        // would give -1, which is raised to 0.
        leader.CreateLooterForStart(std::max(members, 0), false);
        leader.ResetPlayerState();
    }
    // Waits until the loop has given every leader its skin for this round.
    if (SkinAgentFactory* skins = SkinAgentFactory::Instance()) skins->ForceClearUnusedSkin();
}

}  // namespace mobtown
