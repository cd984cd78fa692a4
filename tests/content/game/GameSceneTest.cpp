// The game scene as plain `mobtown` builds it, headless: every scene-wide manager the game's views
// and rules reach is there, and once the loader hands over, the round is prepared in the town.
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "content/game/GameScene.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "game/core/Game.h"
#include "game/core/RoundControl.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/crowd/MapInfo.h"
#include "game/data/GlobelRef.h"
#include "game/opponents/FakePlayerGenerator.h"
#include "game/platform/AdsController.h"
#include "game/platform/AudioManager.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraFollow.h"
#include "game/progression/LevelManager.h"
#include "game/progression/SkinManager.h"
#include "game/round/GameController.h"
#include "game/round/GameStatics.h"
#include "game/screens/GameResult.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIManager.h"

namespace mobtown {
namespace {

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        Time::Reset();
        Input::Reset();
        content::RegisterAll();
        AppOptions options;
        options.headless = true;
        options.host = HostMode::None;
        scene = std::make_unique<Scene>();
        made = content::BuildGameScene(*scene, options);
    }
    void TearDown() override {
        scene.reset();
        ResetGameStatics();
        Settings::ResetForTests();
    }
    void RunSeconds(float seconds) {
        for (int i = 0; i < seconds * Time::kFrameRate; ++i) {
            Input::ReadFrame();
            scene->RunFrame(Time::kHeadlessDelta);
        }
    }

    std::unique_ptr<Scene> scene;
    content::GameScene made;
};

TEST_F(GameSceneTest, EverySceneWideManagerIsThere) {
    const std::pair<const char*, bool> managers[] = {
        {"the round", GameController::Instance() != nullptr},
        {"the crowd manager", LooterManager::Instance() != nullptr},
        {"the map", MapInfo::Instance() != nullptr},
        {"the tuning", GlobelRef::Instance() != nullptr},
        {"the sound", AudioManager::Instance() != nullptr},
        {"the adverts", AdsController::Instance() != nullptr},
        {"the camera", CameraController::Instance() != nullptr},
        {"the views", UIManager::Instance() != nullptr},
        {"the cut-to cover", UIEffect::Instance() != nullptr},
        {"the levels", LevelManager::Instance() != nullptr},
        {"the unlocks", SkinManager::Instance() != nullptr},
        {"the final ranking", GameResult::Instance() != nullptr},
        {"the opponents' identities", FakePlayerGenerator::Instance() != nullptr},
    };
    for (const auto& [what, there] : managers) EXPECT_TRUE(there) << what;
    EXPECT_EQ(RoundControl::Current(), GameController::Instance());
    EXPECT_EQ(made.round, GameController::Instance());
    EXPECT_FALSE(made.town.stealables.empty()) << "the town from its file";
}

TEST_F(GameSceneTest, OnceTheLoaderHandsOverTheFirstRoundIsPreparedInTheTownAndTheCameraFollowsThePlayer) {
    EXPECT_TRUE(LooterManager::Instance()->BellWethers.empty()) << "no crowds before the loader is done";
    RunSeconds(2);
    ASSERT_EQ(LooterManager::Instance()->BellWethers.size(), 10u);
    EXPECT_EQ(Game::State(), GameState::Ready);
    LooterBellWether* player = GameController::Instance()->mainPlayer;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GroupID, 0);
    EXPECT_EQ(CameraController::FollowGroupID(), 0);
    const Vec3 start = player->transform().position(), special = MapInfo::Instance()->SpecialPoint;
    EXPECT_LT(Vec3::Distance({start.x, 0, start.z}, {special.x, 0, special.z}), 0.5f)
        << "the very first round starts at the map's special point";
}

}  // namespace
}  // namespace mobtown
