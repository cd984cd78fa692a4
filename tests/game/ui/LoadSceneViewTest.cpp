// The loader's bar: its own pace, never ahead of what is loaded and never back, the scene let
// into life only near the first mark, the full bar starting the game, and the loader gone after.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/RoundControl.h"
#include "game/round/GameStatics.h"
#include "game/ui/LoadSceneView.h"

namespace mobtown {
namespace {

// A load the test moves on by hand: its progress rises by `step` each frame up to 0.9, and only
// goes on to done once the activation is allowed.
class StepLoad : public SceneLoadOperation {
public:
    // A stallAt below 1 caps the progress there, as a load that hangs would; 1 never holds it
    // back.
    float step = 0, stallAt = 1;
    float value = 0;
    bool allowed = false;
    int allowedFrame = -1;
    float progress() const override { return value; }
    bool isDone() const override { return value >= 1; }
    void AllowSceneActivation() override { allowed = true; }
    // The smallest of three limits wins. With a step of 1 the first call gives 0.9, and a call
    // after the activation is allowed gives 1; with stallAt at 0.3 the value stops at 0.3 whatever
    // the step.
    void Advance() { value = std::min({value + step, allowed ? 1.0f : 0.9f, stallAt}); }
};

// Stands in for the round so that the test can count how often the loader starts the game. The
// other calls do nothing.
class CountingRound : public RoundControl {
public:
    int realStarts = 0;
    void RealStartGame() override { ++realStarts; }
    void StartGame() override {}
    void StartBig() override {}
    void CreateNewGame() override {}
    void FinishIntermission() override {}
    void GainExtTime() override {}
    void GiveUpExtTime() override {}
    void ContinueAfterPause() override {}
    int GetStage() const override { return 1; }
};

class Loader : public ::testing::Test {
protected:
    void SetUp() override { Build(); }
    /// A fresh scene with the loader in it, as the game starts.
    void Build(uint64_t looksSeed = Random::kLooksSeed) {
        // The old scene goes first, while the round and the statics its objects may use are still
        // in place. The clock, the statics and the seed must then be ready before the new view is
        // made, as its marks are drawn from that seed.
        scene.reset();
        Time::Reset();
        ResetGameStatics();
        Random::Looks().Seed(looksSeed);
        RoundControl::SetCurrent(&round);
        round.realStarts = 0;
        scene = std::make_unique<Scene>();
        GameObject* root = scene->CreateGameObject("Loader");
        RectTransform* bar = RectTransform::Create(*scene, "Bar", &root->transform());
        logo = scene->CreateGameObject("Logo");
        view = root->AddComponent<LoadSceneView>();
        // The view is given its bar and logo before the first frame runs.
        view->LoadProgress = bar->gameObject().AddComponent<Slider>();
        view->logo = logo;
    }
    void TearDown() override {
        // The round is a member of the fixture, so the static pointer to it has to be cleared
        // before the fixture goes.
        RoundControl::SetCurrent(nullptr);
        scene.reset();
        ResetGameStatics();
    }
    /// Hands the view `load` when it starts loading; the test keeps a pointer.
    StepLoad* UseLoad(float step, float stallAt = 1) {
        auto load = std::make_unique<StepLoad>();
        load->step = step;
        load->stallAt = stallAt;
        // The raw pointer is taken before ownership moves on. It stays good only as long as the
        // view keeps the load.
        StepLoad* seen = load.get();
        // A std::function must be copyable and a unique_ptr is not, so the load travels inside a
        // shared holder. It can be handed out once; a second call would give null.
        auto holder = std::make_shared<std::unique_ptr<StepLoad>>(std::move(load));
        view->StartLoad = [holder]() -> std::unique_ptr<SceneLoadOperation> { return std::move(*holder); };
        return seen;
    }
    void Frame(StepLoad* load) {
        // The load moves only once the view has taken it, and before the scene's frame, so the
        // view sees this frame's progress.
        if (load && view->async()) load->Advance();
        scene->RunFrame(Time::kHeadlessDelta);
    }

    // Declared before the scene, so the round is destroyed after it.
    CountingRound round;
    std::unique_ptr<Scene> scene;
    LoadSceneView* view = nullptr;
    // A weak reference, which turns false when the logo is destroyed; the first test relies on
    // that.
    WeakRef<GameObject> logo;
};

TEST_F(Loader, TheBarNeverPassesItsMarkOrTheLoadNeverGoesBackAndStartsTheGameOnceWhenFull) {
    struct Case {
        const char* what;
        float step;
    };
    const Case cases[] = {{"a scene built at once", 1}, {"a quick load", 0.05f}, {"a slow load", 0.004f}};
    for (const Case& c : cases) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            Build(seed);
            StepLoad* load = UseLoad(c.step);
            float last = 0;
            bool activatedEarly = false;
            int frames = 0;
            // The limit of 900 frames is 30 s of game time, so a loader that never finishes fails
            // the count below instead of hanging the test.
            while (round.realStarts == 0 && frames < 30 * 30) {
                const bool wasAllowed = load->allowed;
                Frame(load);
                ++frames;
                const float shown = view->LoadProgress->value() * 100;
                EXPECT_GE(shown, last - 1e-4f) << c.what << ": never back";
                last = shown;
                if (view->isLoading) {
                    EXPECT_LE(shown, float(view->fakeTargetMax) + 1e-3f) << c.what << ": not past the mark";
                    if (!load->isDone()) {
                        // The bar may run at most 20 points ahead of the load: at a progress of
                        // 0.3 it may show up to 50.
                        EXPECT_LE(shown, load->progress() * 100 + 20 + 1e-3f) << c.what << ": not far ahead";
                    }
                }
                // This is true in just one frame, the one in which the view allows the activation,
                // because wasAllowed was read before it. The bar must show at least 60 by then,
                // the lowest value the first mark can have.
                if (!wasAllowed && load->allowed) activatedEarly = shown < 60 - 1e-3f;
            }
            EXPECT_EQ(round.realStarts, 1) << c.what;
            EXPECT_FALSE(activatedEarly) << c.what << ": let in near the first mark only";
            EXPECT_NEAR(view->LoadProgress->value(), 1.0f, 1e-5f) << c.what;
            EXPECT_TRUE(view->gameObject().activeSelf()) << c.what << ": the loader stays a moment";
            // Twelve frames are 0.4 s, enough for the 0.3 s the loader stays.
            for (int i = 0; i < 12; ++i) Frame(load);
            EXPECT_EQ(round.realStarts, 1) << c.what;
            EXPECT_FALSE(view->gameObject().activeSelf()) << c.what << ": gone 0.3 s later";
            EXPECT_FALSE(logo) << c.what << ": the splash is gone with it";
        }
    }
}

TEST_F(Loader, AStalledLoadHoldsTheBarTwentyPointsAheadAndTheGameWaits) {
    StepLoad* load = UseLoad(0.05f, 0.3f);
    // At 30 % loaded the bar stops at 30 + 20 = 50, below the lowest first mark of 60. The
    // activation is therefore not allowed, however long this runs.
    for (int i = 0; i < 30 * 10; ++i) Frame(load);
    EXPECT_EQ(round.realStarts, 0);
    EXPECT_FALSE(load->allowed);
    EXPECT_NEAR(view->LoadProgress->value() * 100, 50, 1e-3f) << "30 % loaded: the bar waits at 50 %";
    load->stallAt = 1;
    for (int i = 0; i < 30 * 10 && round.realStarts == 0; ++i) Frame(load);
    EXPECT_EQ(round.realStarts, 1) << "goes on when the load does";
}

TEST_F(Loader, TheFirstMarkIsDrawnFrom60To79AndTheSecondFrom85To94) {
    std::vector<int> first, second;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Build(seed);
        StepLoad* load = UseLoad(1);
        // Eight frames are enough for the view to start loading and draw its mark, and too few for
        // the bar to reach it, so the first mark is still in place.
        for (int i = 0; i < 8; ++i) Frame(load);
        first.push_back(view->fakeTargetMax);
        // Runs until the first section is over, for at most 10 s. The second mark is in place from
        // then on.
        for (int i = 0; i < 30 * 10 && (view->isFirstSection || !view->async()); ++i) Frame(load);
        ASSERT_FALSE(view->isFirstSection);
        second.push_back(view->fakeTargetMax);
    }
    EXPECT_GE(*std::min_element(first.begin(), first.end()), 60);
    EXPECT_LE(*std::max_element(first.begin(), first.end()), 79);
    EXPECT_GE(*std::min_element(second.begin(), second.end()), 85);
    EXPECT_LE(*std::max_element(second.begin(), second.end()), 94);
    // Of the 20 values from 60 to 79 more than five must turn up over the 40 seeds.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 5u) << "drawn, not fixed";
}

}  // namespace
}  // namespace mobtown
