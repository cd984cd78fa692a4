// A headless game scene for the round's tests: the round's parts of the game scene on a small
// map of its own, with recording views in place of the HUD, the death menu and the boards, so a
// test drives the round the way the views do (through RoundControl) and reads what it showed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/crowd/CrowdTemplates.h"
#include "content/game/GameScene.h"
#include "content/skins/SkinTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/resources/Templates.h"
#include "engine/store/Settings.h"
#include "game/core/Game.h"
#include "game/core/RoundControl.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterController.h"
#include "game/crowd/LooterManager.h"
#include "game/crowd/MapInfo.h"
#include "game/data/QualityManager.h"
#include "game/round/GameController.h"
#include "game/round/GameStatics.h"
#include "game/screens/DeadMenu.h"
#include "game/ui/GameMenu.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIManager.h"

namespace mobtown {

/// What the recording views heard, in order, for all of them.
inline std::vector<std::string>& Shown() {
    static std::vector<std::string> shown;
    return shown;
}

inline std::string Num(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

/// The HUD as the round sees it: every display call, written down. It has no parts and does
/// nothing of the real HUD's own.
class RecordingHud : public GameMenu {
public:
    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override {
        // The real HUD's enter is skipped on purpose: the recording HUD only records.
        BaseView::OnEnter(parm, enterFinish);  // NOLINT(bugprone-parent-virtual-call)
    }
    void UpdateTimeShow(float t) override { Shown().push_back("time " + Num(t)); }
    void ShowWarningCountdown(float t, bool isBreak) override {
        Shown().push_back((isBreak ? "break in " : "end in ") + Num(t));
    }
    void ShowIntermission() override {
        Shown().push_back("break");
        if (continueAtOnce) RoundControl::Current()->FinishIntermission();
    }
    /// Goes on from the break the moment it is shown.
    static inline bool continueAtOnce = false;
    void ShowTimeRunOut(bool canGainTime) override {
        Shown().push_back(canGainTime ? "time out, extra time offered" : "time out");
        if (canGainTime && giveUpAtOnce) RoundControl::Current()->GiveUpExtTime();
    }
    /// Answers the extra-time offer with a give-up the moment it is shown.
    static inline bool giveUpAtOnce = false;
    void ShowPaused(bool paused) override { Shown().push_back(paused ? "paused" : "paused off"); }
};

/// The death menu's information, written down; it stays open until the test closes it.
class RecordingDeadMenu : public DeadMenu {
public:
    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override {
        // The real death menu's enter is skipped on purpose: the recording menu only records.
        BaseView::OnEnter(parm, enterFinish);  // NOLINT(bugprone-parent-virtual-call)
    }
    void SetInfo(const std::string& killerName, int32_t rank, int32_t rewardEX) override {
        Shown().push_back("dead: " + killerName + " rank " + std::to_string(rank) + " reward " +
                          std::to_string(rewardEX));
    }
};

/// A board or menu: tells when it is entered.
class EnteredView : public BaseView {
public:
    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override {
        Shown().push_back("open " + CurUIData.name);
        BaseView::OnEnter(parm, enterFinish);
    }
};

class RoundFixture : public ::testing::Test {
protected:
    static constexpr Vec3 kSpecial{0, 0, 0};
    static constexpr Vec3 kGift{0, 0, 60};
    static constexpr Vec3 kSpawn{60, 0, 0};

    void SetUp() override {
        Settings::ResetForTests();
        Time::Reset();
        Input::Reset();
        ResetGameStatics(11);
        QualityManager::SetCurrentQuality(Quality::High);
        Shown().clear();
        RecordingHud::giveUpAtOnce = RecordingHud::continueAtOnce = false;
        content::RegisterCrowdTemplates();
        content::RegisterSkinTemplates();
        Templates::Register(Path(UIInfo::GameMenu),
                            [](GameObject& root) { root.AddComponent<RecordingHud>(); });
        Templates::Register(Path(UIInfo::DeadMenu),
                            [](GameObject& root) { root.AddComponent<RecordingDeadMenu>(); });
        for (const UIData* view : Boards())
            Templates::Register(Path(*view), [](GameObject& root) { root.AddComponent<EnteredView>(); });
        scene = std::make_unique<Scene>();
        BuildMap();
        round = &content::BuildRoundParts(*scene, 400);
        RunFrames(1);
        Shown().clear();  // the views' preloading
    }

    void TearDown() override {
        scene.reset();
        Templates::Unregister(Path(UIInfo::GameMenu));
        Templates::Unregister(Path(UIInfo::DeadMenu));
        for (const UIData* view : Boards()) Templates::Unregister(Path(*view));
        ResetGameStatics();
        Settings::ResetForTests();
    }

    static std::string Path(const UIData& view) { return "UI/" + view.path; }
    static std::vector<const UIData*> Boards() {
        return {&UIInfo::MainMenu, &UIInfo::Rankboard, &UIInfo::RewardMenu};
    }

    // Sixteen computer starts in a wide ring, far from each other and from the player's starts.
    void BuildMap() {
        map = scene->CreateGameObject("Map")->AddComponent<MapInfo>();
        map->SpecialPoint = kSpecial;
        map->GiftPoints = {kGift};
        map->PlayerBirthPoints = {kSpawn};
        for (int i = 0; i < 16; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / 16.0f;
            map->AIBirthPoints.push_back({150.0f * std::cos(a), 0, 150.0f * std::sin(a)});
        }
    }

    /// The next round prepared, as the boards ask when they go back to the main menu.
    void Prepare() { RoundControl::Current()->CreateNewGame(); }
    /// The main menu's start: the HUD opens, then the round starts.
    void Start() {
        UIManager::Instance()->ShowUIWithEnter(UIInfo::GameMenu);
        RoundControl::Current()->StartGame();
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Input::ReadFrame();
            scene->RunFrame(Time::kHeadlessDelta);
        }
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * Time::kFrameRate))); }
    /// Runs until the round clock shows `t` seconds left (at most `limit` seconds).
    void RunClockTo(float t, float limit = 200) {
        for (int i = 0; i < limit * Time::kFrameRate && round->remainTime > t; ++i) RunFrames(1);
    }

    std::vector<LooterBellWether*>& Leaders() { return LooterManager::Instance()->BellWethers; }
    LooterBellWether& Player() { return *Leaders().front(); }
    bool Has(const std::string& line) const {
        return std::find(Shown().begin(), Shown().end(), line) != Shown().end();
    }

    std::unique_ptr<Scene> scene;
    MapInfo* map = nullptr;
    GameController* round = nullptr;
};

}  // namespace mobtown
