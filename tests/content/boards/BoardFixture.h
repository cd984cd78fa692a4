// A headless game scene for the boards: the view manager and event system, the level, skin and
// result managers, the ads controller, the real board templates, a stand-in round that counts the
// new rounds asked for, and probe views for the main menu and the rating pop-up. The player
// presses buttons as a player does: Enter on the focused one, or a tap on its centre.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/app/UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Templates.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/RoundControl.h"
#include "game/platform/AdsController.h"
#include "game/platform/Platform.h"
#include "game/progression/LevelManager.h"
#include "game/progression/SkinManager.h"
#include "game/round/GameStatics.h"
#include "game/screens/GameResult.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIManager.h"

namespace mobtown::content {

/// Counts what the boards ask of the round.
class CountingRound : public RoundControl {
public:
    int newGames = 0;
    void RealStartGame() override {}
    void StartGame() override {}
    void StartBig() override {}
    void CreateNewGame() override { ++newGames; }
    void FinishIntermission() override {}
    void GainExtTime() override {}
    void GiveUpExtTime() override {}
    void ContinueAfterPause() override {}
    int GetStage() const override { return 4; }
};

/// A stand-in for a view another part of the game builds: counts its entries.
class EnteredView : public BaseView {
public:
    int enters = 0;
    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override {
        ++enters;
        BaseView::OnEnter(parm, enterFinish);
    }
};

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Settings::ResetForTests();
        ResetGameStatics(7);
        RegisterAll();
        for (const UIData* stand : {&UIInfo::MainMenu, &UIInfo::RateUs})
            Templates::Register("UI/" + stand->path,
                                [](GameObject& root) { root.AddComponent<EnteredView>(); });
        RoundControl::SetCurrent(&round);
        scene = std::make_unique<Scene>();
        scene->AddPreUpdateHook([] { Platform::DeliverCallbacks(); });
        scene->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        ui = scene->CreateGameObject("UIManager")->AddComponent<UIManager>();
        ui->AddOpenedListener([this](const UIData& data) { opened.push_back(data.name); });
        levels = scene->CreateGameObject("Levels")->AddComponent<LevelManager>();
        skins = scene->CreateGameObject("Skins")->AddComponent<SkinManager>();
        result = scene->CreateGameObject("Result")->AddComponent<GameResult>();
        scene->CreateGameObject("Ads")->AddComponent<AdsController>();
    }

    void TearDown() override {
        scene.reset();
        RoundControl::SetCurrent(nullptr);
        for (const UIData* stand : {&UIInfo::MainMenu, &UIInfo::RateUs})
            Templates::Unregister("UI/" + stand->path);
        RegisterAll();  // the real templates back
        Input::Reset();
        Settings::ResetForTests();
        ResetGameStatics();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Input::ReadFrame();
            frame.Process(kReferenceResolution, 1);
            scene->RunFrame(Time::kHeadlessDelta);
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds * 30))); }

    /// Enter, as the keyboard, a controller and the autoplay press the focused button.
    void PressFocused() {
        Input::QueueKey(Key::Enter, true);
        Step();
        Input::QueueKey(Key::Enter, false);
        Step();
    }
    /// A tap on the button's centre.
    void Tap(const Button& button) {
        const Vec2 at = button.ScreenCenter();
        Input::QueuePointerDown(at);
        Step();
        Input::QueuePointerUp(at);
        Step();
    }
    Selectable* Focused() const {
        return EventSystem::current() ? EventSystem::current()->selected() : nullptr;
    }

    template <typename T>
    T* Opened(const UIData& data) const {
        return ui->GetOpenedView<T>(data);
    }

    /// The ranking of ten crowds by body count: the player's at `playerPlace`, the last `dead`
    /// places eliminated.
    void Rank(int playerPlace, int dead = 0) {
        auto& ranking = result->Ranking();
        ranking.clear();
        int computer = 1;
        for (int place = 1; place <= 10; ++place) {
            GameResult::PlayerInfo info;
            info.ID = place == playerPlace ? 0 : computer++;
            info.playerName = info.ID == 0 ? "Me" : "Crowd " + std::to_string(info.ID);
            info.isDead = place > 10 - dead;
            info.bodyCount = info.isDead ? 0 : 120 - 10 * place;
            info.playerLevel = place % 4;
            ranking.push_back(info);
        }
    }

    /// The views opened since the last call, by name, in order.
    std::vector<std::string> TakeOpened() { return std::exchange(opened, {}); }

    std::unique_ptr<Scene> scene;
    UiFrame frame;
    CountingRound round;
    UIManager* ui = nullptr;
    LevelManager* levels = nullptr;
    SkinManager* skins = nullptr;
    GameResult* result = nullptr;

private:
    std::vector<std::string> opened;
};

}  // namespace mobtown::content
