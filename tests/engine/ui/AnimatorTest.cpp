// Eased clips, clips on real time, the trigger-driven state animator (and a button's press
// animation through it, which a disabled button never plays) and tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Tween.h"

namespace mobtown {
namespace {

TEST(Eases, EveryEaseRunsFromZeroToOneAndTheOutEasesLeadAtHalfTime) {
    // The quadratic and cubic values follow from 0.5 squared and cubed: 0.25 and 0.125 for the In
    // eases, and one minus that for the Out eases. OutBack and OutElastic are above 1 here because
    // they overshoot before they settle.
    const struct {
        Ease ease;
        float half;  // the eased value half way
    } cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InOutSine, 0.5f},     {Ease::OutBack, 1.0877f},
        {Ease::OutBounce, 0.7656f}, {Ease::OutElastic, 1.0156f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_NEAR(Eased(c.ease, 0), 0, 1e-4f);
        EXPECT_NEAR(Eased(c.ease, 1), 1, 1e-4f);
        // The tolerance is wider than for the two ends because the table holds rounded values.
        EXPECT_NEAR(Eased(c.ease, 0.5f), c.half, 2e-3f);
        // Time is limited to the range up to 1 before or within the ease; otherwise a curve such
        // as OutQuad would turn back after its end.
        EXPECT_NEAR(Eased(c.ease, 7), 1, 1e-4f) << "time past the end is the end";
    }
}

TEST(EasedClip, AnEasedTrackRunsItsStraightLineByTheEaseAndHoldsOutsideIt) {
    Time::Reset();
    Scene scene;
    RectTransform* panel = RectTransform::Create(scene, "Panel");
    auto* anim = panel->gameObject().AddComponent<Animation>();
    AnimationClip show("PanelShow");
    // Grows from 0.5 to 1 over 0.4 s after a delay of 0.2 s.
    show.SetEased("", AnimatedProperty::LocalScale, 0.5f, 1, 0.4f, Ease::OutQuad, 0.2f);  // 0.2 s to 0.6 s
    anim->AddClip(show);
    anim->Play("PanelShow");
    // At 0.1 the delay still holds the start value. At 0.4 half of the run is over, OutQuad gives
    // 0.75, and 0.5 + 0.5 * 0.75 = 0.875. At 0.6 the end value is reached.
    const struct { float at, scale; } poses[] = {{0.1f, 0.5f}, {0.4f, 0.875f}, {0.6f, 1}};
    float clock = 0;
    for (const auto& p : poses) {
        // Advance takes a step and the table holds points in time, so the steps are the
        // differences: 0.1, 0.3 and 0.2.
        anim->Advance(p.at - clock);
        clock = p.at;
        EXPECT_NEAR(panel->localScale().x, p.scale, 1e-4f) << p.at;
    }
}

TEST(EasedClip, AClipOnRealTimeRunsWhileTheGameIsPaused) {
    Time::Reset();
    Scene scene;
    RectTransform* panel = RectTransform::Create(scene, "Panel");
    auto* anim = panel->gameObject().AddComponent<Animation>();
    anim->unscaledTime = true;
    AnimationClip clip("Show");
    clip.SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 100));
    anim->AddClip(clip);
    anim->Play("Show");
    Time::SetTimeScale(0);
    // Fifteen frames are half a second of real time, so x is half way to 100 although the game
    // time stands still.
    for (int i = 0; i < 15; ++i) scene.RunFrame(Time::kHeadlessDelta);
    // The scale is shared by the whole program and is put back before the check, so that a failure
    // does not leave it at 0.
    Time::SetTimeScale(1);
    EXPECT_NEAR(panel->localPosition().x, 50, 1e-3f);
}

// A button with the press animation: a clip per state, each setting a value the test reads.
struct PressAnimation : ::testing::Test {
    // The members below are built from one another in this order: the canvas needs the scene, the
    // button the canvas, and both players the button's object.
    UiScene ui;
    Canvas* canvas = Canvas::Create(ui.scene, "Canvas");
    Button* button = ui.Element<Button>(&canvas->transform(), "Play", {0, 0}, {200, 80});
    Animation* clips = button->gameObject().AddComponent<Animation>();
    Animator* animator = button->gameObject().AddComponent<Animator>();
    // The states in the order they were entered. It also catches one that was entered and left
    // again between two checks.
    std::vector<std::string> entered;
    float pose = 0;

    PressAnimation() {
        Time::Reset();
        // Without this the first clip added, "Normal", would be the default and could start by
        // itself and write `pose`.
        clips->playAutomatically = false;
        const struct {
            const char* name;
            float pose;
        } states[] = {{"Normal", 1}, {"Highlighted", 1.1f}, {"Pressed", 0.9f}, {"Disabled", 0.5f}};
        for (const auto& s : states) {
            AnimationClip clip(s.name);
            // Start and end are the same, so the clip writes one constant, and `pose` tells which
            // state's clip ran last.
            clip.SetEased(s.pose, s.pose, 0.1f, Ease::Linear, [this](float v) { pose = v; });
            clips->AddClip(clip);
            animator->AddState(s.name, s.name);
            // Trigger and state have the same name, and no source state is given, so the trigger
            // works from wherever the animator is.
            animator->AddTransition(s.name, s.name);  // from any state
        }
        animator->onStateEntered = [this](const std::string& s) { entered.push_back(s); };
        // From here on the button has an animator to send its triggers to.
        button->animator.Reset(animator);
    }
    void Frame() {
        // The UI step comes before the scene's frame, in which the animator takes the waiting
        // triggers.
        ui.Step();
        ui.scene.RunFrame(Time::kHeadlessDelta);
    }
};

TEST_F(PressAnimation, PointerEnterDownAndUpPlayHighlightedPressedAndNormal) {
    const Vec2 on{270, 480}, off{20, 20};
    // Each step goes on from where the pointer and the button were left by the one before, so the
    // order of the rows matters. Releasing over the button leads to "Highlighted" and not
    // "Normal", as the pointer is still on it.
    const struct {
        const char* what;
        void (UiScene::*act)(Vec2);
        Vec2 at;
        const char* state;
        float pose;
    } steps[] = {
        {"hover", &UiScene::Move, on, "Highlighted", 1.1f},
        {"press", &UiScene::Down, on, "Pressed", 0.9f},
        {"release over it", &UiScene::Up, on, "Highlighted", 1.1f},
        {"leave", &UiScene::Move, off, "Normal", 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        (ui.*s.act)(s.at);
        Frame();
        Frame();  // the clip's pose shows after the trigger is taken
        EXPECT_EQ(animator->currentState(), s.state);
        EXPECT_FLOAT_EQ(pose, s.pose);
    }
}

TEST_F(PressAnimation, ADisabledButtonPlaysDisabledAndIgnoresPresses) {
    button->SetInteractable(false);
    Frame();
    EXPECT_EQ(animator->currentState(), "Disabled");
    // Drops what was entered while the button was being disabled, so that just the effects of the
    // press are counted.
    entered.clear();
    // The same point that presses the button in the test above, so it is the disabled state that
    // stops the press and not a miss.
    ui.Down({270, 480});
    Frame();
    ui.Up({270, 480});
    Frame();
    EXPECT_EQ(animator->currentState(), "Disabled");
    EXPECT_TRUE(entered.empty()) << "no Pressed, no Highlighted";
}

TEST(AnimatorTriggers, TriggersAreTakenAtTheNextUpdateInOrderAndOnlyByTheirTransitions) {
    Scene scene;
    auto* animator = scene.CreateGameObject("Chest")->AddComponent<Animator>();
    // The empty clip name makes a state that plays nothing, so this object needs no Animation.
    animator->AddState("Closed", "");
    animator->AddState("Open", "");
    animator->AddState("Empty", "");
    // The arguments are the trigger, the state it leads to and the state it leads from: "Open"
    // works from "Closed" alone.
    animator->AddTransition("Open", "Open", "Closed");
    animator->AddTransition("Take", "Empty", "Open");
    EXPECT_EQ(animator->currentState(), "Closed") << "the first state";

    // Set before "Open" on purpose. If it waited for a fitting state instead of being dropped, one
    // of the next two frames would go on to "Empty".
    animator->SetTrigger("Take");  // nothing to take from Closed: dropped
    animator->SetTrigger("Open");
    EXPECT_EQ(animator->currentState(), "Closed") << "not before the update";
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(animator->currentState(), "Open");
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(animator->currentState(), "Open") << "the dropped trigger does not wait";

    animator->SetTrigger("Take");
    // Takes the trigger back before an update has seen it. The same trigger then works when it is
    // set again below, so it was the reset that held the state.
    animator->ResetTrigger("Take");
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(animator->currentState(), "Open");
    animator->SetTrigger("Take");
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(animator->currentState(), "Empty");
}

TEST(Tweens, ATweenRunsByItsEaseLoopsAndTellsItsEndOnce) {
    Time::Reset();
    Scene scene;
    auto* tween = scene.CreateGameObject("Finger")->AddComponent<Tween>();
    tween->from = 0;
    tween->to = 10;
    tween->duration = 1;
    tween->ease = Ease::OutQuad;
    // Two runs in total, not two repeats after the first: the tween has to be finished after two
    // seconds.
    tween->loops = 2;
    std::vector<float> seen;
    int completed = 0;
    tween->onUpdate = [&](float v) { seen.push_back(v); };
    tween->onComplete = [&] { ++completed; };
    tween->Play();
    // Play hands out the start value at once, before a frame has run; `front` relies on that.
    EXPECT_FLOAT_EQ(seen.front(), 0);
    for (int i = 0; i < 15; ++i) scene.RunFrame(Time::kHeadlessDelta);
    // After half a second OutQuad gives 0.75, and three quarters of the way from 0 to 10 is 7.5.
    EXPECT_NEAR(tween->value(), 7.5f, 0.05f) << "half way in time, three quarters of the way";
    for (int i = 0; i < 15; ++i) scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_TRUE(tween->isPlaying()) << "the second loop starts";
    // Forty frames are 1.33 s, which with the first second goes past the end of the second loop.
    for (int i = 0; i < 40; ++i) scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_FALSE(tween->isPlaying());
    // The end is told once for the whole tween and not once per loop.
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(tween->value(), 10);
    const size_t told = seen.size();
    for (int i = 0; i < 5; ++i) scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(seen.size(), told) << "an ended tween is quiet";

    // On real time it runs while the game is paused; on game time it holds.
    for (bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled);
        tween->unscaledTime = unscaled;
        tween->ease = Ease::Linear;
        tween->loops = 1;
        // In the second round the tween is still running at about 5. Play must take it back to the
        // start, as the expected value on paused game time is 0.
        tween->Play();
        Time::SetTimeScale(0);
        for (int i = 0; i < 15; ++i) scene.RunFrame(Time::kHeadlessDelta);
        Time::SetTimeScale(1);
        // Half of a linear second gives 5 on real time; on game time the scale of 0 keeps the
        // tween at its start.
        EXPECT_NEAR(tween->value(), unscaled ? 5 : 0, 0.05f);
    }
}

}  // namespace
}  // namespace mobtown
