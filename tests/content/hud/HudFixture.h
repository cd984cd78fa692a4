// A headless round's HUD: the game's own template opened through the view manager, over a few
// standing crowds, with a round controller that records what the HUD asks of it. Buttons are
// pressed as a player does: Enter on the focused one, through the input queue and the event
// system.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenarios/CrowdScenario.h"
#include "engine/app/UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/core/Game.h"
#include "game/core/RoundControl.h"
#include "game/crowd/LooterBellWether.h"
#include "game/platform/AdsController.h"
#include "game/platform/AudioManager.h"
#include "game/platform/Platform.h"
#include "game/round/GameStatics.h"
#include "game/ui/GameMenu.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIManager.h"

namespace mobtown::content {

/// Counts what the HUD asks of the round.
class RoundProbe : public RoundControl {
public:
    int finishIntermission = 0, gainExtTime = 0, giveUpExtTime = 0, continueAfterPause = 0;
    void RealStartGame() override {}
    void StartGame() override {}
    void StartBig() override {}
    void CreateNewGame() override {}
    void FinishIntermission() override { ++finishIntermission; }
    void GainExtTime() override { ++gainExtTime; }
    void GiveUpExtTime() override { ++giveUpExtTime; }
    void ContinueAfterPause() override { ++continueAfterPause; }
    int GetStage() const override { return 1; }
};

class HudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        ResetGameStatics();
        Settings::ResetForTests();
        RegisterAll();
        scene = std::make_unique<Scene>();
        scene->AddPreUpdateHook([] { Platform::DeliverCallbacks(); });
        scene->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        ads = scene->CreateGameObject("Ads")->AddComponent<AdsController>();
        crowd = std::make_unique<CrowdScenario>(*scene);  // with the sound
        audio = AudioManager::Instance();
        ui = scene->CreateGameObject("UIManager")->AddComponent<UIManager>();
        RoundControl::SetCurrent(&round);
    }

    void TearDown() override {
        RoundControl::SetCurrent(nullptr);
        crowd.reset();
        scene.reset();
        Input::Reset();
        ResetGameStatics();
        Settings::ResetForTests();
    }

    /// Crowds of `members` each (the player's first), standing apart; the round runs.
    void Crowds(const std::vector<int>& members) {
        for (size_t i = 0; i < members.size(); ++i)
            crowd->AddGroup(static_cast<int>(i), {40.0f * float(i), 0, 0}, members[i]);
        Game::SetState(GameState::Running);
    }
    LooterBellWether& Leader(int groupID) { return *crowd->leaders()[static_cast<size_t>(groupID)]; }

    /// Opens the HUD as the main menu does at the start of a round.
    GameMenu& OpenHud() {
        ui->ShowUIWithEnter(UIInfo::GameMenu);
        GameMenu* menu = ui->GetOpenedView<GameMenu>(UIInfo::GameMenu);
        if (!menu) ADD_FAILURE() << "the HUD did not open";
        hud = menu;
        return *menu;
    }

public:
    void Frame() {
        Input::ReadFrame();
        uiFrame.Process(Canvas::screenPixels(), 1);
        scene->RunFrame(Time::kHeadlessDelta);
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 30))); }

protected:
    /// Enter, as a keyboard or a controller's A presses the focused button.
    void PressFocused() {
        Input::QueueKey(Key::Enter, true);
        Frame();
        Input::QueueKey(Key::Enter, false);
        Frame();
    }
    static Selectable* Focused() {
        return EventSystem::current() ? EventSystem::current()->selected() : nullptr;
    }

    template <typename T>
    static bool Shown(const WeakRef<T>& part) {
        const T* p = part.Get();
        if constexpr (std::is_same_v<T, GameObject>)
            return p && p->activeInHierarchy();
        else
            return p && p->gameObject().activeInHierarchy();
    }

    std::unique_ptr<Scene> scene;
    std::unique_ptr<CrowdScenario> crowd;
    UIManager* ui = nullptr;
    AudioManager* audio = nullptr;
    AdsController* ads = nullptr;
    GameMenu* hud = nullptr;
    RoundProbe round;
    UiFrame uiFrame;
};

}  // namespace mobtown::content
