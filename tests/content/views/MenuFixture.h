// The game's real menu templates in a headless scene, played through the input queue and the
// event system as a player does: an event system, the view manager, the level and audio
// managers, the ads controller with a scripted host, and a round controller that records what
// the menus ask of it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/app/UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/core/RoundControl.h"
#include "game/platform/AdsController.h"
#include "game/platform/AudioManager.h"
#include "game/platform/Platform.h"
#include "game/progression/LevelManager.h"
#include "game/round/GameStatics.h"
#include "game/ui/UIManager.h"
#include "support/ScriptedHost.h"

namespace mobtown::content {

class RecordingRound : public RoundControl {
public:
    std::vector<std::string> calls;
    void RealStartGame() override { calls.push_back("RealStartGame"); }
    void StartGame() override { calls.push_back("StartGame"); }
    void StartBig() override { calls.push_back("StartBig"); }
    void CreateNewGame() override { calls.push_back("CreateNewGame"); }
    void FinishIntermission() override { calls.push_back("FinishIntermission"); }
    void GainExtTime() override { calls.push_back("GainExtTime"); }
    void GiveUpExtTime() override { calls.push_back("GiveUpExtTime"); }
    void ContinueAfterPause() override { calls.push_back("ContinueAfterPause"); }
    int GetStage() const override { return 1; }
};

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        ResetGameStatics();
        Settings::ResetForTests();
        host = ScriptedHost::Install();
        RegisterAll();
        RoundControl::SetCurrent(&round);
        scene = std::make_unique<Scene>();
        scene->AddPreUpdateHook([] { Platform::DeliverCallbacks(); });
        scene->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        ui = scene->CreateGameObject("UIManager")->AddComponent<UIManager>();
        levels = scene->CreateGameObject("Levels")->AddComponent<LevelManager>();
        audio = scene->CreateGameObject("Audio")->AddComponent<AudioManager>();
        scene->CreateGameObject("Ads")->AddComponent<AdsController>();
    }

    void TearDown() override {
        RoundControl::SetCurrent(nullptr);
        scene.reset();
        Platform::Reset();
        Input::Reset();
        ResetGameStatics();
        Settings::ResetForTests();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::ReadFrame();
            frame.Process(kReferenceResolution, 1);
            scene->RunFrame(Time::kHeadlessDelta);
        }
    }
    /// Runs frames until `seconds` of game time have passed.
    void Seconds(double seconds) {
        const double until = Time::time() + seconds - 1e-6;
        while (Time::time() < until) Frames(1);
    }
    /// A key pressed for a frame and released in the next.
    void Press(Key key) {
        Input::QueueKey(key, true);
        Frames(1);
        Input::QueueKey(key, false);
        Frames(1);
    }
    /// Enter on whatever has the focus: what a keyboard player or the autoplay does.
    void PressFocused() { Press(Key::Enter); }

    Selectable* Focused() const {
        EventSystem* events = EventSystem::current();
        return events ? events->selected() : nullptr;
    }
    std::string FocusedName() const {
        Selectable* s = Focused();
        return s ? s->gameObject().name() : "nothing";
    }

    template <typename V>
    V* Open(const UIData& view) const {
        return ui->GetOpenedView<V>(view);
    }

    RecordingRound round;
    std::shared_ptr<ScriptedHost> host;
    std::unique_ptr<Scene> scene;
    UiFrame frame;
    UIManager* ui = nullptr;
    LevelManager* levels = nullptr;
    AudioManager* audio = nullptr;
};

}  // namespace mobtown::content
