// The game scene as plain `mobtown` builds it, headless: every scene-wide manager the game's views
// and rules reach is there, and once the loader hands over, the round is prepared in the town.
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "content/game/GameScene.h"
#include "engine/app/CommandLine.h"
#include "engine/app/UiFrame.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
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
#include "game/progression/GameStatistics.h"
#include "game/progression/LevelManager.h"
#include "game/progression/SkinManager.h"
#include "game/round/GameController.h"
#include "game/round/GameStatics.h"
#include "game/screens/GameResult.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIInfo.h"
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
    void Frame() {
        Input::ReadFrame();
        uiFrame.Process(Canvas::screenPixels(), 1);
        scene->RunFrame(Time::kHeadlessDelta);
    }
    void RunSeconds(float seconds) {
        for (int i = 0; i < seconds * Time::kFrameRate; ++i) Frame();
    }
    /// Enter, as a keyboard or a controller's A presses the focused button.
    void PressFocused() {
        Input::QueueKey(Key::Enter, true);
        Frame();
        Input::QueueKey(Key::Enter, false);
        Frame();
    }
    /// Presses whatever has the focus, half a second after it appeared, until `done` (at most
    /// `limit` seconds); false when it never came.
    template <typename Done>
    bool AnswerScreensUntil(Done done, float limit) {
        for (int i = 0; i < limit * 2 && !done(); ++i) {
            RunSeconds(0.5f);
            const EventSystem* events = EventSystem::current();
            if (!done() && events && events->selected() && !UIManager::Instance()->IsCutTo) PressFocused();
        }
        return done();
    }

    /// Runs until the loader has handed over and the first round is prepared (at most 15 s).
    bool RunUntilPrepared() {
        for (int i = 0; i < 15 * 30 && LooterManager::Instance()->BellWethers.empty(); ++i) Frame();
        return !LooterManager::Instance()->BellWethers.empty();
    }

    UiFrame uiFrame;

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
    ASSERT_TRUE(RunUntilPrepared());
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

// A whole round through the game's own HUD and boards, every screen answered by pressing its
// focused button: the main menu's start, continue after the break, no extra time (no video without a host),
// then the death menu or, at the time-out, the lucky first round's reward menu, and back to the main menu
// with the next round prepared.
TEST_F(GameSceneTest, ARoundPlaysThroughTheHudAndTheBoardsByTheFocusedButtonsAlone) {
    std::vector<std::string> opened;
    UIManager::Instance()->AddOpenedListener([&](const UIData& view) { opened.push_back(view.name); });
    ASSERT_TRUE(RunUntilPrepared());
    EXPECT_TRUE(AnswerScreensUntil([] { return Game::IsRunning(); }, 10)) << "the main menu's start";
    GameController& round = *GameController::Instance();
    const LooterBellWether& player = *round.mainPlayer;

    auto over = [] { return Game::State() == GameState::Settlement; };
    for (int i = 0; i < 70 * 30 && Game::State() == GameState::Running; ++i) Frame();
    if (Game::State() == GameState::Intermission) {
        EXPECT_TRUE(AnswerScreensUntil([] { return Game::State() != GameState::Intermission; }, 5))
            << "the break's continue";
        for (int i = 0; i < 70 * 30 && !over(); ++i) Frame();
    }
    ASSERT_TRUE(over());
    const bool died = player.hasKilled;
    EXPECT_EQ(round.remainTime == 0, !died);
    EXPECT_TRUE(AnswerScreensUntil(
        [] { return Game::State() == GameState::Ready && !UIManager::Instance()->IsCutTo; }, 30))
        << "the boards lead back to a new round: " << ::testing::PrintToString(opened);
    EXPECT_EQ(GameStatistics::PlayRoundCount(), 1);
    EXPECT_EQ(GameStatistics::SurviveRoundCount(), died ? 0 : 1);
    EXPECT_EQ(round.remainTime, GameController::kRoundSeconds) << "the next round is prepared";
    const std::string board = died ? UIInfo::DeadMenu.name : UIInfo::RewardMenu.name;
    EXPECT_EQ(opened.front(), UIInfo::MainMenu.name);
    EXPECT_EQ(opened.back(), UIInfo::MainMenu.name) << "back on the main menu";
    EXPECT_NE(std::find(opened.begin(), opened.end(), board), opened.end())
        << (died ? "eaten: " : "the first survived round is a lucky one: ")
        << ::testing::PrintToString(opened);
}

}  // namespace
}  // namespace mobtown
