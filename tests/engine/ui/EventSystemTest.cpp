// The pointer and the keys on the UI: what is hit first, what blocks, button states and clicks,
// and the focus moving between buttons without a pointer.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace mobtown {
namespace {

// Screen centre at the reference resolution (one pixel per canvas unit).
constexpr Vec2 kCentre{270, 480};

// A full-screen backdrop button on a low canvas, and over it on a higher canvas (made first, so
// the sort order and not the creation order puts it on top) a 300 x 200 panel at the centre with
// an 100 x 50 OK button in it, and an overlapping badge that comes later among the panel's children.
struct HitFixture : ::testing::Test {
    UiScene ui;
    Canvas* popup = Canvas::Create(ui.scene, "Popup", 5);
    Canvas* hud = Canvas::Create(ui.scene, "Hud", 0);
    Button* backdrop = ui.Element<Button>(&hud->transform(), "Backdrop", {0, 0}, {540, 960});
    Image* panel = ui.Element(&popup->transform(), "Panel", {0, 0}, {300, 200});
    Button* ok = ui.Element<Button>(&panel->transform(), "Ok", {0, -50}, {100, 50});
    Image* badge = ui.Element(&panel->transform(), "Badge", {50, -50}, {40, 40});

    std::string HitAt(Vec2 at) {
        Graphic* hit = ui.events->Raycast(at);
        return hit ? hit->gameObject().name() : "nothing";
    }
};

TEST_F(HitFixture, TheTopMostCanvasAndLastDrawnTargetTakeThePointer) {
    const struct {
        const char* name;
        Vec2 at;
        bool panelIsTarget = true;
        bool popupBlocks = true;
        bool badgeActive = true;
        const char* hit;
    } cases[] = {
        {"on the button", kCentre + Vec2{-30, -50}, true, true, true, "Ok"},
        {"on the badge over the button", kCentre + Vec2{45, -50}, true, true, true, "Badge"},
        {"badge hidden: the button under it", kCentre + Vec2{45, -50}, true, true, false, "Ok"},
        {"panel blocks the backdrop", kCentre + Vec2{0, 60}, true, true, true, "Panel"},
        {"panel not a target: through to the backdrop", kCentre + Vec2{0, 60}, false, true, true, "Backdrop"},
        {"popup canvas lets the pointer through", kCentre + Vec2{-30, -50}, true, false, true, "Backdrop"},
        {"beside the panel", kCentre + Vec2{200, 0}, true, true, true, "Backdrop"},
        {"off the screen", {-10, -10}, true, true, true, "nothing"},
    };
    for (const auto& c : cases) {
        panel->raycastTarget = c.panelIsTarget;
        popup->blocksRaycasts = c.popupBlocks;
        badge->gameObject().SetActive(c.badgeActive);
        EXPECT_EQ(HitAt(c.at), c.hit) << c.name;
    }
}

TEST_F(HitFixture, AClickGoesToTheButtonOnTopOnly) {
    int okClicks = 0, backdropClicks = 0;
    ok->onClick = [&] { ++okClicks; };
    backdrop->onClick = [&] { ++backdropClicks; };
    ui.Tap(kCentre + Vec2{-30, -50});
    ui.Step();
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(backdropClicks, 0);
}

// One frame of pointer input on a lone 100 x 50 button at the screen centre.
struct Step {
    enum Kind { Move, Down, Up, Disable, Wait } kind;
    Vec2 at{};
};

TEST(ButtonStates, PressesHoversAndDisabledButtons) {
    const Vec2 in = kCentre, out = kCentre + Vec2{0, 100};
    using S = SelectionState;
    const struct {
        const char* name;
        bool interactable;
        std::vector<Step> steps;
        int clicks;
        std::vector<S> states;  // told after the first
        bool touch = false;     // no pointer on the screen once the finger lifts
    } cases[] = {
        {"hover and leave", true, {{Step::Move, in}, {Step::Move, out}}, 0, {S::Highlighted, S::Normal}},
        {"click", true, {{Step::Down, in}, {Step::Up, in}}, 1, {S::Highlighted, S::Pressed, S::Highlighted}},
        {"press, slide off, let go",
         true,
         {{Step::Down, in}, {Step::Move, out}, {Step::Up, out}},
         0,
         {S::Highlighted, S::Pressed, S::Normal}},
        {"down beside, up on it", true, {{Step::Down, out}, {Step::Up, in}}, 0, {S::Highlighted}},
        {"disabled ignores a click", false, {{Step::Move, in}, {Step::Down, in}, {Step::Up, in}}, 0, {}},
        {"disabled while held",
         true,
         {{Step::Down, in}, {Step::Disable}, {Step::Up, in}},
         0,
         {S::Highlighted, S::Pressed, S::Disabled}},
        {"a finger's tap leaves no highlight",
         true,
         {{Step::Down, in}, {Step::Up, in}, {Step::Wait}},
         1,
         {S::Highlighted, S::Pressed, S::Highlighted, S::Normal},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene ui;
        Canvas* canvas = Canvas::Create(ui.scene, "Canvas");
        Button* button = ui.Element<Button>(&canvas->transform(), "Button", {0, 0}, {100, 50});
        button->targetGraphic = button->GetComponent<Graphic>();
        button->SetInteractable(c.interactable);
        ui.input.pointerOver = !c.touch;
        int clicks = 0;
        std::vector<S> states;
        button->onClick = [&] { ++clicks; };
        button->onStateChanged = [&](S s) { states.push_back(s); };
        for (const Step& step : c.steps) {
            if (step.kind == Step::Move) ui.Move(step.at);
            if (step.kind == Step::Down) ui.Down(step.at);
            if (step.kind == Step::Up) ui.Up(step.at);
            if (step.kind == Step::Disable) button->SetInteractable(false);
            ui.Step();
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(button->GetComponent<Graphic>()->tint, button->colors.For(button->state()));
    }
}

// A 2 x 2 grid of buttons 200 units apart; the lower right one starts disabled.
struct FocusFixture : ::testing::Test {
    UiScene ui;
    Canvas* canvas = Canvas::Create(ui.scene, "Canvas");
    std::map<std::string, int> clicks;
    std::map<std::string, Button*> buttons;

    void SetUp() override {
        for (auto [name, at] :
             {std::pair{"A", Vec2{-100, 100}}, {"B", {100, 100}}, {"C", {-100, -100}}, {"D", {100, -100}}}) {
            Button* b = ui.Element<Button>(&canvas->transform(), name, at, {120, 60});
            b->onClick = [this, n = std::string(name)] { ++clicks[n]; };
            buttons[name] = b;
        }
        buttons["D"]->SetInteractable(false);
    }
    std::string Selected() const {
        return ui.events->selected() ? ui.events->selected()->gameObject().name() : "none";
    }
    void Arrow(Vec2 step) {
        ui.input.step = step;
        ui.Step();
    }
    void Enter() {
        ui.input.submit = true;
        ui.Step();
    }
    void Stick(Vec2 axes) {
        ui.input.stick = axes;
        ui.Step();
    }
};

TEST_F(FocusFixture, ArrowKeysMoveTheFocusByPositionAndSkipDisabledButtons) {
    const Vec2 up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
    const struct {
        Vec2 step;
        const char* selected;
    } steps[] = {
        {down, "A"},   // nothing focused: the top-left button first, whatever the key
        {right, "B"},  //
        {left, "A"},   //
        {left, "A"},   // nothing further left: the focus stays
        {down, "C"},   //
        {up, "A"},     //
        {down, "C"},   //
        {right, "B"},  // D is disabled: the nearest button to the right is up there
    };
    EXPECT_EQ(Selected(), "none");
    for (const auto& s : steps) {
        Arrow(s.step);
        EXPECT_EQ(Selected(), s.selected);
    }
    buttons["D"]->SetInteractable(true);
    Arrow(down);
    EXPECT_EQ(Selected(), "D");
    EXPECT_EQ(buttons["D"]->state(), SelectionState::Highlighted);
    EXPECT_EQ(buttons["B"]->state(), SelectionState::Normal);
}

TEST_F(FocusFixture, EnterPressesTheFocusedButtonUnlessItIsDisabled) {
    Arrow({0, 1});  // A
    Enter();
    Arrow({0, -1});  // C
    buttons["C"]->SetInteractable(false);
    Enter();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}}));
}

TEST_F(FocusFixture, TheStickStepsOncePerPushAndAClickMovesTheFocus) {
    Stick({0, 1});     // A
    Stick({1, 0.1f});  // still pushed: no step
    EXPECT_EQ(Selected(), "A");
    Stick({0, 0});
    Stick({0.9f, 0.1f});
    EXPECT_EQ(Selected(), "B");

    ui.Tap(kCentre + Vec2{-100, -100});
    ui.Step();
    EXPECT_EQ(Selected(), "C");
    EXPECT_EQ(clicks["C"], 1);
}

}  // namespace
}  // namespace mobtown
