// The UI's feedback effects: the fill bar, the grey-out of disabled buttons, the press animation's
// triggers and the finger guide's curve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/BezierCurve.h"
#include "game/round/GameStatics.h"
#include "game/ui/effects/AnimButton.h"
#include "game/ui/effects/ButtonAnimator.h"
#include "game/ui/effects/FillMask.h"
#include "game/ui/effects/FingerGuide.h"

namespace mobtown {
namespace {

// Steps each effect component through real scene frames and checks what it leaves on the
// rectangle, the image or the animator. A test builds its objects with Ui, adds the component and
// then advances with RunFrames at the fixed headless step, so times are counted in frames: 30 of
// them make a second. SetUp resets the clock, the game statics and the screen before anything is
// built, because they are shared by the whole process. TearDown puts the time scale back to 1,
// since one test runs with it at 0.
struct EffectScene : ::testing::Test {
    void SetUp() override {
        Time::Reset();
        ResetGameStatics();
        Canvas::SetScreen(kReferenceResolution, 1);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        ResetGameStatics();
    }
    // A null parent makes a root rectangle. Size and position are set before the test adds its
    // component, so a component that reads its size on being added finds the final rectangle.
    RectTransform* Ui(std::string name, Transform* parent, Vec2 size, Vec2 at = {}) {
        RectTransform* rt = RectTransform::Create(scene, std::move(name), parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return rt;
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(Time::kHeadlessDelta);
    }
    Scene scene;
};

using FillMaskTest = EffectScene;

TEST_F(FillMaskTest, TheHeightFollowsTheValueAsAShareOfTheParentsHeight) {
    RectTransform* bar = Ui("Bar", nullptr, {200, 300});
    RectTransform* fill = Ui("Fill", bar, {40, 120});
    fill->SetPivot({0.5f, 0});
    auto* mask = fill->gameObject().AddComponent<FillMask>();
    EXPECT_EQ(mask->originWidth, 40);
    EXPECT_EQ(mask->originHeight, 300) << "the parent's height, not its own";
    // The values outside 0 to 1 check the clamping: -0.2 gives height 0 and 1.7 gives 300, while
    // 0.25 gives 0.25 * 300 = 75. They go down as well as up, so a height must come from the value
    // alone and not from the height before it.
    const struct {
        float value, height;
    } cases[] = {{0.5f, 150}, {0, 0}, {1, 300}, {-0.2f, 0}, {1.7f, 300}, {0.25f, 75}};
    for (const auto& c : cases) {
        mask->SetValue(c.value);
        EXPECT_FLOAT_EQ(fill->rect().height, c.height) << c.value;
        EXPECT_FLOAT_EQ(fill->rect().width, 40) << c.value;
    }
    // Stretched sideways over its parent: the width made is kept all the same.
    fill->SetAnchorMin({0, 0.5f});
    fill->SetAnchorMax({1, 0.5f});
    fill->SetSizeDelta({0, 10});
    // This second mask is added after the anchors changed, so it takes its width from the
    // stretched rectangle, the parent's full 200. The height is again a share of the parent's 300,
    // so 0.1 gives 30 and the 10 set above plays no part.
    auto* wide = fill->gameObject().AddComponent<FillMask>();
    wide->SetFillAmount(0.1f);
    EXPECT_FLOAT_EQ(fill->rect().width, 200);
    EXPECT_FLOAT_EQ(fill->rect().height, 30);
}

using AnimButtonTest = EffectScene;

TEST_F(AnimButtonTest, ADisabledButtonGreysOverATenthOfASecondAndTurnsBackWhenEnabled) {
    Canvas* canvas = Canvas::Create(scene, "Canvas");
    RectTransform* rt = Ui("Start", &canvas->transform(), {100, 50});
    auto* image = rt->gameObject().AddComponent<Image>();
    auto* button = rt->gameObject().AddComponent<AnimButton>();
    ASSERT_EQ(button->img, image) << "the image on the same object";
    EXPECT_EQ(image->color, Color::White());

    // Three frames of 1/30 s are the 0.1 s; the time scale does not slow it (a paused game).
    Time::SetTimeScale(0);
    button->SetInteractable(false);
    EXPECT_EQ(image->color, Color::White()) << "fades, not at once";
    RunFrames(1);
    // One frame is a third of the fade. The whole loss is 1 - 0.78 = 0.22, and a third of it
    // leaves about 0.927.
    EXPECT_GT(image->color.r, 0.85f);
    EXPECT_LT(image->color.r, 0.95f);
    EXPECT_EQ(image->color.a, 1.0f);
    RunFrames(2);
    EXPECT_NEAR(image->color.r, 0.78f, 1e-4f);
    EXPECT_NEAR(image->color.b, 0.78f, 1e-4f);

    button->SetInteractable(true);
    RunFrames(1);
    EXPECT_LT(image->color.r, 1.0f);
    RunFrames(2);
    EXPECT_NEAR(image->color.r, 1.0f, 1e-4f);

    // Disabled while hidden: it shows grey at once when it comes back.
    rt->gameObject().SetActive(false);
    button->SetInteractable(false);
    // No frame runs between this call and the check, so the grey has to be set during the
    // activation itself and not by a step of the fade.
    rt->gameObject().SetActive(true);
    EXPECT_NEAR(image->color.g, 0.78f, 1e-4f);
}

// A frame of pointer input over (or beside) a button at the screen's centre.
struct PointerStep {
    const char* what;
    // The flags pressed and released hold for the one frame of the change, while down holds for as
    // long as the finger stays on the screen. Dragging off is therefore down without pressed.
    bool over, down, pressed, released;
};

TEST_F(EffectScene, TheButtonAnimatorTriggersHighlightedPressedAndNormalAndNothingWhenDisabled) {
    auto* events = scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    Canvas* canvas = Canvas::Create(scene, "Canvas");
    RectTransform* rt = Ui("Play", &canvas->transform(), {100, 50});
    rt->gameObject().AddComponent<Image>();
    auto* button = rt->gameObject().AddComponent<Button>();
    auto* anim = rt->gameObject().AddComponent<Animation>();
    for (const char* name : {"Highlighted", "Normal", "Pressed"}) {
        AnimationClip clip{name};
        clip.SetCurve("", AnimatedProperty::LocalScale, AnimationCurve::Linear(0, 1, 2, 1.1f));
        anim->AddClip(clip);
    }
    anim->playAutomatically = false;
    auto* states = rt->gameObject().AddComponent<Animator>();
    for (const char* name : {"Normal", "Highlighted", "Pressed"}) {
        // State, trigger and clip go by the same name, so a recorded state name also tells which
        // trigger was set.
        states->AddState(name, name);
        states->AddTransition(name, name);
    }
    // The states entered, in order.
    std::vector<std::string> played;
    states->onStateEntered = [&](const std::string& state) { played.push_back(state); };
    rt->gameObject().AddComponent<ButtonAnimator>();
    RunFrames(1);  // it starts
    // What is entered at the start is not part of the sequence under test.
    played.clear();

    // The button is 50 high and centred at y 480, so its top is at 505 and the point at y 800 is
    // well clear of it.
    const Vec2 on{270, 480}, off{270, 800};
    auto Frame = [&](const PointerStep& s) {
        UIInput input;
        input.pointer = s.over ? on : off;
        input.pointerDown = s.down;
        input.pointerPressed = s.pressed;
        input.pointerReleased = s.released;
        events->Process(input);
        // A frame follows each input, so the animator has a turn to act on one trigger before the
        // next step sets another.
        RunFrames(1);
    };
    const PointerStep tap[] = {
        {"enter", true, false, false, false},
        {"down", true, true, true, false},
        {"up", true, false, false, true},
        {"leave", false, false, false, false},
    };
    for (const auto& s : tap) Frame(s);
    EXPECT_EQ(played, (std::vector<std::string>{"Highlighted", "Pressed", "Normal", "Normal"}))
        << "up over the button sets Normal, and so does leaving it";

    played.clear();
    anim->Stop();
    button->SetInteractable(false);
    for (const auto& s : tap) Frame(s);
    EXPECT_TRUE(played.empty()) << "a disabled button sets no trigger";

    button->SetInteractable(true);
    RunFrames(1);
    played.clear();
    Frame({"enter", true, false, false, false});
    Frame({"down", true, true, true, false});
    Frame({"drag off", false, true, false, false});
    EXPECT_EQ(played, (std::vector<std::string>{"Highlighted", "Pressed", "Normal"})) << "dragged off";
}

TEST_F(EffectScene, TheFingerGlidesAlongTheCurveOnceASecondSlowingTowardsTheEnd) {
    RectTransform* guide = Ui("Guide", nullptr, {540, 960});
    RectTransform* start = Ui("Start", guide, {10, 10}, {-100, 0});
    RectTransform* middle = Ui("Middle", guide, {10, 10}, {0, 200});
    RectTransform* end = Ui("End", guide, {10, 10}, {100, 0});
    RectTransform* finger = Ui("Finger", guide, {40, 40});
    auto* fg = guide->gameObject().AddComponent<FingerGuide>();
    fg->startTrans = start;
    fg->middleTrans = middle;
    fg->endTrans = end;
    fg->moveTrans = finger;

    // Compares the finger with the curve through the same three points. At t = 0.75 a quadratic
    // curve gives x = 0.0625 * -100 + 0.5625 * 100 = 50 and y = 0.375 * 200 = 75.
    auto ExpectAt = [&](float t, const char* when) {
        const Vec2 expected = BezierCurve::GetCurvePos(Vec2{-100, 0}, Vec2{0, 200}, Vec2{100, 0}, t);
        EXPECT_NEAR(finger->anchoredPosition().x, expected.x, 1e-2f) << when;
        EXPECT_NEAR(finger->anchoredPosition().y, expected.y, 1e-2f) << when;
    };
    RunFrames(15);  // half a second: eased to three quarters of the way
    // The expected values fit the ease 1 - (1 - t)^2: 0.75 at 0.5 s, 0.99 at 0.9 s, and 0.19 at
    // 1.1 s, which is 0.1 s into the next loop.
    EXPECT_NEAR(fg->timer, 0.75f, 1e-3f);
    ExpectAt(0.75f, "half way in time");
    RunFrames(12);
    EXPECT_GT(fg->timer, 0.98f) << "nearly at the end at 0.9 s";
    RunFrames(6);  // 1.1 s: round again from the start
    EXPECT_LT(fg->timer, 0.3f);
    // The timer holds the eased share of the way and not the seconds, so it can be given to the
    // curve as it is.
    ExpectAt(fg->timer, "the second loop");
}

}  // namespace
}  // namespace mobtown
