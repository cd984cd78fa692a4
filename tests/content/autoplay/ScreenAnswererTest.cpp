// The autoplay's hand on the screens: it presses what the top-most view put the focus on, with
// Enter through the frame's input, once the focus has stood still; never under the cut-to cover,
// an advert card, or on a button that cannot be pressed now; and it says when a view waits with
// nothing in focus. Its finger is on the stick only while the round runs and nothing waits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/autoplay/Autoplay.h"
#include "content/autoplay/ScreenAnswerer.h"
#include "content/scenarios/CrowdSandbox.h"
#include "content/town/TownBuilder.h"
#include "engine/app/UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Game.h"
#include "game/crowd/LooterManager.h"
#include "game/round/GameStatics.h"
#include "game/ui/UIManager.h"

namespace mobtown::content {
namespace {

// A view with two buttons side by side; `focusOn` is the one it puts the focus on when it opens
// (none: it leaves the focus alone).
class TwoButtons : public BaseView {
public:
    Button* left = nullptr;
    Button* right = nullptr;
    int leftPresses = 0, rightPresses = 0;
    std::string focusOn;

    void Awake() override {
        left = Make("Left", -100, leftPresses);
        right = Make("Right", 100, rightPresses);
    }
    void OnEnable() override {
        if (EventSystem* events = EventSystem::current())
            events->SetSelected(focusOn == "Left" ? left : focusOn == "Right" ? right : nullptr);
    }

private:
    Button* Make(const char* name, float x, int& presses) {
        RectTransform* rt = RectTransform::Create(gameObject().scene(), name, &transform());
        rt->SetSizeDelta({160, 80});
        rt->SetAnchoredPosition({x, 0});
        auto* button = rt->gameObject().AddComponent<Button>();
        button->onClick = [&presses] { ++presses; };
        return button;
    }
};

const UIData kAsk{"Test/Ask", UIData::UIType::TYPE_BASE};
const UIData kOver{"Test/Over", UIData::UIType::TYPE_POP};

class Answerer : public ::testing::Test {
public:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        ResetGameStatics();
        Canvas::SetScreen(kReferenceResolution, 1);
        for (const UIData* d : {&kAsk, &kOver})
            Templates::Register("UI/" + d->path, [](GameObject& root) { root.AddComponent<TwoButtons>(); });
        scene = std::make_unique<Scene>();
        scene->AddPreUpdateHook([this] {
            Input::ReadFrame();
            frame.Process(kReferenceResolution, 1);
        });
        scene->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        ui = scene->CreateGameObject("UIManager")->AddComponent<UIManager>();
        answerer = scene->CreateGameObject("Autoplay")->AddComponent<ScreenAnswerer>();
    }
    void TearDown() override {
        scene.reset();
        for (const UIData* d : {&kAsk, &kOver}) Templates::Unregister("UI/" + d->path);
        ResetGameStatics();
        Input::Reset();
    }

    TwoButtons* Open(const UIData& data, const std::string& focusOn) {
        TwoButtons* view = nullptr;
        ui->ShowUI(data, [&](BaseView* v, const std::any&) { view = dynamic_cast<TwoButtons*>(v); });
        if (view) {
            view->focusOn = focusOn;
            view->OnEnable();
        }
        return view;
    }
    void RunSeconds(float seconds) {
        for (int i = 0; i < std::lround(seconds * Time::kFrameRate); ++i)
            scene->RunFrame(Time::kHeadlessDelta);
    }

    std::unique_ptr<Scene> scene;
    UIManager* ui = nullptr;
    ScreenAnswerer* answerer = nullptr;
    UiFrame frame;
};

TEST_F(Answerer, PressesTheFocusedButtonOnceTheFocusHasStoodStillAndAgainOnlyLater) {
    TwoButtons* view = Open(kAsk, "Right");
    ASSERT_NE(view, nullptr);
    RunSeconds(answerer->thinkSeconds * 0.6f);
    // The focus moves before the pause is over: the pause starts again.
    EventSystem::current()->SetSelected(view->left);
    RunSeconds(answerer->thinkSeconds * 0.6f);
    EXPECT_EQ(view->leftPresses + view->rightPresses, 0) << "a player looks before pressing";
    RunSeconds(answerer->thinkSeconds * 0.6f);
    EXPECT_EQ(view->leftPresses, 1);
    EXPECT_EQ(view->rightPresses, 0);
    EXPECT_EQ(answerer->presses(), 1);

    // Still in focus after a press that changed nothing: pressed again, but not at once.
    RunSeconds(answerer->pressAgainSeconds * 0.8f);
    EXPECT_EQ(view->leftPresses, 1);
    RunSeconds(answerer->pressAgainSeconds * 0.4f);
    EXPECT_EQ(view->leftPresses, 2);
}

TEST_F(Answerer, NothingIsPressedUnderACoverACardOrWhereTheFocusCannotBePressedNow) {
    struct Case {
        const char* what;
        std::function<void(Answerer&, TwoButtons&)> arrange;
    };
    const Case cases[] = {
        {"the cut-to cover is up", [](Answerer& t, TwoButtons&) { t.ui->IsCutTo = true; }},
        {"an advert card shows over the views",
         [](Answerer& t, TwoButtons&) {
             RectTransform* card = RectTransform::CreateRoot(*t.scene, "Card", kReferenceResolution);
             t.answerer->overlay = card->gameObject().AddComponent<Canvas>();
         }},
        {"the focused button is disabled", [](Answerer&, TwoButtons& v) { v.right->SetInteractable(false); }},
        {"the focused button is hidden",
         [](Answerer&, TwoButtons& v) { v.right->gameObject().SetActive(false); }},
        {"the focus is on a view under the top one",
         [](Answerer& t, TwoButtons& v) {
             t.Open(kOver, "");
             EventSystem::current()->SetSelected(v.right);
         }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        TwoButtons* view = Open(kAsk, "Right");
        ASSERT_NE(view, nullptr);
        c.arrange(*this, *view);
        RunSeconds(3);
        EXPECT_EQ(view->leftPresses + view->rightPresses, 0) << c.what;
        EXPECT_EQ(answerer->Choice(), nullptr) << c.what;
    }
}

TEST_F(Answerer, AViewThatWaitsForThePlayerWithNothingInFocusIsLoggedOnceByName) {
    LogCapture log;
    Game::SetState(GameState::Ready);
    Open(kAsk, "");
    RunSeconds(answerer->deadEndSeconds * 0.9f);
    EXPECT_FALSE(log.Contains("Ask")) << log.Text();
    RunSeconds(answerer->deadEndSeconds);
    EXPECT_TRUE(log.Contains("the view Ask has waited")) << log.Text();
    log.Clear();
    RunSeconds(answerer->deadEndSeconds * 2);
    EXPECT_FALSE(log.Contains("Ask")) << "once: " << log.Text();

    // In the running round nothing waits for an answer: nothing is said.
    Game::SetState(GameState::Running);
    ui->CloseUI(kAsk);
    Open(kOver, "");
    RunSeconds(answerer->deadEndSeconds * 2);
    EXPECT_FALSE(log.Contains("Over")) << log.Text();
}

TEST_F(Answerer, TheStickIsHeldOnlyWhileTheRoundRunsAndNoViewWaitsForAnAnswer) {
    auto* manager = scene->CreateGameObject("Crowds")->AddComponent<LooterManager>();
    const Town town;
    const Autoplay autoplay = AddAutoplay(*scene, *manager, town);
    ASSERT_NE(autoplay.pilot, nullptr);

    Game::SetState(GameState::Ready);
    RunSeconds(0.2f);
    EXPECT_FALSE(Input::pointer().down) << "behind the main menu";
    Game::SetState(GameState::Running);
    RunSeconds(0.2f);
    EXPECT_TRUE(Input::pointer().down) << "the round runs";
    TwoButtons* offer = Open(kAsk, "Left");  // an offer waits for its answer
    RunSeconds(0.1f);
    EXPECT_FALSE(Input::pointer().down) << "the finger is lifted while an answer is awaited";
    ui->CloseUI(*offer);
    RunSeconds(0.2f);
    EXPECT_TRUE(Input::pointer().down) << "and back on the stick after it";
    Game::SetState(GameState::Intermission);
    RunSeconds(0.2f);
    EXPECT_FALSE(Input::pointer().down) << "the break";
}

}  // namespace
}  // namespace mobtown::content
