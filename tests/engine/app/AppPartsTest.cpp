// The app's pieces that run without a window: the scene registry, the headless runner and the
// conversion of window points to screen pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/SceneRegistry.h"
#include "engine/app/ScreenPoints.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace mobtown {
namespace {

// Registers builders by name and calls the one it looks up, drives a scene holding a FrameProbe
// through RunHeadless to compare the returned summary with what the probe saw, and sends window
// and touch coordinates through the conversions to pixels. The registry, the clock and the quit
// request are shared by the whole process. So the registry is cleared before and after its test,
// and the fixture resets the clock and the quit request before a scene runs.
TEST(SceneRegistry, FindsScenesByNameListsThemSortedAndReplacesARegisteredName) {
    SceneRegistry::Clear();
    std::string built;
    SceneRegistry::Register("render", "first", [&](Scene&, const AppOptions&) { built = "render 1"; });
    SceneRegistry::Register("crowds", "crowds", [&](Scene&, const AppOptions&) { built = "crowds"; });
    SceneRegistry::Register("render", "second", [&](Scene&, const AppOptions&) { built = "render 2"; });

    EXPECT_EQ(SceneRegistry::Find("nowhere"), nullptr);
    const SceneBuilder* render = SceneRegistry::Find("render");
    ASSERT_NE(render, nullptr);
    Scene scene;
    (*render)(scene, AppOptions{});
    EXPECT_EQ(built, "render 2");

    auto list = SceneRegistry::List();
    ASSERT_EQ(list.size(), 2u);
    // List sorts by name: "crowds" was registered after "render" yet comes first, and the repeated
    // "render" fills one entry, not two.
    EXPECT_EQ(list[0].first, "crowds");
    EXPECT_EQ(list[1].second, "second");
    SceneRegistry::Clear();
}

// Counts frames and remembers the frame's delta and whether the quit hook ran.
class FrameProbe : public Component {
public:
    void Update() override {
        ++updates;
        deltas.push_back(Time::unscaledDeltaTime());
        // Zero means never ask. The request is made inside the frame, which still finishes and
        // counts, so 42 here gives 42 frames and not 41.
        if (quitAfter > 0 && updates == quitAfter) App::RequestQuit();
    }
    void OnApplicationQuit() override { quitHeard = true; }
    int updates = 0;
    int quitAfter = 0;
    bool quitHeard = false;
    std::vector<float> deltas;
};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    HeadlessRunnerTest() {
        Time::Reset();
        App::ClearQuitRequest();
        probe_ = scene_.CreateGameObject("probe")->AddComponent<FrameProbe>();
    }
    ~HeadlessRunnerTest() override { App::ClearQuitRequest(); }
    Scene scene_;
    FrameProbe* probe_ = nullptr;
};

TEST_F(HeadlessRunnerTest, RunsTheAskedFramesAtExactlyAThirtiethOfASecondThenTheQuitHook) {
    RunSummary summary = RunHeadless(scene_, 300);
    EXPECT_EQ(summary.frames, 300);
    EXPECT_EQ(probe_->updates, 300);
    EXPECT_EQ(Time::frameCount(), 300);
    // An exact comparison on purpose: the runner must pass the constant itself, not a measured
    // time. ASSERT stops at the first wrong frame instead of printing up to 300 failures.
    for (float d : probe_->deltas) ASSERT_EQ(d, Time::kHeadlessDelta);
    EXPECT_NEAR(summary.gameSeconds, 10.0, 1e-4);
    EXPECT_TRUE(probe_->quitHeard);
}

TEST_F(HeadlessRunnerTest, FramesABuilderRanBeforeTheRunAreNotCounted) {
    // These 8 frames reach the probe but not the summary: 8 + 30 = 38 updates, against 30 frames
    // and one game second reported.
    for (int i = 0; i < 8; ++i) scene_.RunFrame(Time::kHeadlessDelta);  // a scenario settling in
    RunSummary summary = RunHeadless(scene_, 30);
    EXPECT_EQ(summary.frames, 30);
    EXPECT_NEAR(summary.gameSeconds, 1.0, 1e-5);
    EXPECT_EQ(probe_->updates, 38);
}

TEST_F(HeadlessRunnerTest, AQuitRequestEndsTheRunAfterThatFrame) {
    probe_->quitAfter = 42;
    // No frame limit is given, so the probe's request is what ends this run.
    RunSummary summary = RunHeadless(scene_, std::nullopt);
    EXPECT_EQ(summary.frames, 42);
    EXPECT_TRUE(probe_->quitHeard);
}

TEST(ScreenPoints, WindowPointsBecomeScreenPixelsFromTheBottomLeftOnHiDpiScreens) {
    struct Case {
        Vec2 point;
        int ww, wh, dw, dh;
        Vec2 pixels;
    };
    const Case cases[] = {
        {{0, 0}, 540, 960, 540, 960, {0, 960}},          // top-left corner
        {{540, 960}, 540, 960, 540, 960, {540, 0}},      // bottom-right corner
        {{270, 480}, 540, 960, 1080, 1920, {540, 960}},  // HiDPI: two pixels per point
        {{100, 900}, 540, 960, 1080, 1920, {200, 120}},
    };
    for (const Case& c : cases) {
        // Window y counts down from the top and screen y up from the bottom. For {100, 900} on the
        // 2x screen, x = 100 * 2 = 200 and y = (960 - 900) * 2 = 120.
        Vec2 p = WindowPointToPixels(c.point.x, c.point.y, c.ww, c.wh, c.dw, c.dh);
        EXPECT_FLOAT_EQ(p.x, c.pixels.x);
        EXPECT_FLOAT_EQ(p.y, c.pixels.y);
    }
    // Touch fractions count from the top as well: x = 0.25 * 1080 = 270 and y = (1 - 0.75) * 1920
    // = 480.
    Vec2 touch = TouchFractionToPixels(0.25f, 0.75f, 1080, 1920);
    EXPECT_FLOAT_EQ(touch.x, 270);
    EXPECT_FLOAT_EQ(touch.y, 480);
}

}  // namespace
}  // namespace mobtown
