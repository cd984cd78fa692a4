// The frame's walks over the components: what a hook may start from inside a walk, and what it
// may not. Calls are recorded by a probe in the order they happen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace mobtown {
namespace {

using Calls = std::vector<std::string>;

/// Records its update and focus hooks; `onUpdate` runs inside its Update.
class Probe : public Component {
public:
    Probe(Calls& calls, std::string id) : calls_(calls), id_(std::move(id)) {}
    std::function<void()> onUpdate;
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnApplicationFocus(bool focused) override { Record(focused ? "Focus" : "Blur"); }

private:
    void Record(const char* hook) { calls_.push_back(id_ + "." + hook); }
    Calls& calls_;
    std::string id_;
};

/// Takes no part in the walks; records only its destruction.
class DestroyRecorder : public Component {
public:
    explicit DestroyRecorder(Calls& calls) : calls_(calls) {}
    bool WantsFrameUpdates() const override { return false; }
    void OnDestroy() override { calls_.push_back("doomed.OnDestroy"); }

private:
    Calls& calls_;
};

/// One update frame where `a` runs `inA` from its Update, then `b` and `c` update.
Calls FrameWith(const std::function<void(Scene&, GameObject& doomed)>& inA,
                const std::function<void(Scene&)>& inB = {}) {
    Calls calls;
    {
        Scene scene;
        GameObject* doomed = scene.CreateGameObject("doomed");
        doomed->AddComponent<DestroyRecorder>(calls);
        GameObject* go = scene.CreateGameObject("probes");
        auto* a = go->AddComponent<Probe>(calls, "a");
        auto* b = go->AddComponent<Probe>(calls, "b");
        go->AddComponent<Probe>(calls, "c");
        a->onUpdate = [&] { inA(scene, *doomed); };
        if (inB) b->onUpdate = [&] { inB(scene); };
        scene.RunUpdate();
        calls.push_back("walk over");
        scene.FlushDestroyed();
        calls.push_back("flushed");
    }
    return calls;
}

TEST(Walks, AFocusBroadcastFromInsideAnUpdateReachesEveryoneAndTheUpdateGoesOnWhereItWas) {
    Calls calls = FrameWith([](Scene& scene, GameObject&) { scene.BroadcastFocus(false); });
    EXPECT_EQ(calls, (Calls{"a.Update", "a.Blur", "b.Blur", "c.Blur", "b.Update", "c.Update", "walk over",
                            "flushed", "doomed.OnDestroy"}));
}

// A flush from inside a walk would delete objects under it. After a nested broadcast ended, the
// update walk still runs, so the flush is refused and the doomed object goes after the walk.
TEST(Walks, NoDeletionHappensInsideAWalkEvenAfterANestedBroadcastEnded) {
    auto frame = [] {
        return FrameWith(
            [](Scene& scene, GameObject& doomed) {
                scene.Destroy(&doomed);
                scene.BroadcastFocus(true);
            },
            [](Scene& scene) { scene.FlushDestroyed(); });
    };
    if constexpr (kChecksAreFatal) {
        EXPECT_DEATH(frame(), "FlushDestroyed called from inside a hook of a walk");
    } else {
        LogCapture log;
        Calls calls = frame();
        EXPECT_EQ(calls, (Calls{"a.Update", "a.Focus", "b.Focus", "c.Focus", "b.Update", "c.Update",
                                "walk over", "doomed.OnDestroy", "flushed"}));
        EXPECT_TRUE(log.Contains("check failed")) << log.Text();
    }
}

TEST(Walks, AFramePhaseAskedForFromInsideAWalkIsRefused) {
    auto frame = [] { return FrameWith([](Scene& scene, GameObject&) { scene.RunLateUpdate(); }); };
    if constexpr (kChecksAreFatal) {
        EXPECT_DEATH(frame(), "LateUpdate started from inside a hook of another walk");
    } else {
        LogCapture log;
        EXPECT_EQ(frame(),
                  (Calls{"a.Update", "b.Update", "c.Update", "walk over", "flushed", "doomed.OnDestroy"}));
        EXPECT_TRUE(log.Contains("LateUpdate started from inside a hook of another walk")) << log.Text();
    }
}

}  // namespace
}  // namespace mobtown
