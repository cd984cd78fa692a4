// The frame's walks over the components: what a hook may start from inside a walk, and what it
// may not. Calls are recorded by a probe in the order they happen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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
    // The probe keeps a reference to the list, so the list must outlive the scene that owns the
    // probe.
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
    // Declared outside the inner block so that it outlives the scene. An object still alive at the
    // block's end records its OnDestroy while the scene goes, which puts that entry after
    // "flushed".
    Calls calls;
    {
        Scene scene;
        GameObject* doomed = scene.CreateGameObject("doomed");
        doomed->AddComponent<DestroyRecorder>(calls);
        GameObject* go = scene.CreateGameObject("probes");
        // The three probes share one object, and the order in which they are added here is the
        // order the expected traces rely on.
        auto* a = go->AddComponent<Probe>(calls, "a");
        auto* b = go->AddComponent<Probe>(calls, "b");
        go->AddComponent<Probe>(calls, "c");
        // Captures by reference are enough because the hook runs within RunUpdate below, while the
        // scene and the arguments are still alive.
        a->onUpdate = [&] { inA(scene, *doomed); };
        // An empty `inB` is left out because calling an empty std::function throws.
        if (inB) b->onUpdate = [&] { inB(scene); };
        // Runs the update phase alone, so a LateUpdate entry in the trace could come only from a
        // hook that started that phase itself.
        scene.RunUpdate();
        // The two markers tell apart a deletion inside the walk, one made by the flush between
        // them, and one made by the end of the scene.
        calls.push_back("walk over");
        scene.FlushDestroyed();
        calls.push_back("flushed");
    }
    return calls;
}

TEST(Walks, AFocusBroadcastFromInsideAnUpdateReachesEveryoneAndTheUpdateGoesOnWhereItWas) {
    // The broadcast starts while the update walk stands at `a`. All three blurs come before
    // "b.Update", so the inner walk runs to its end first, and the outer one then neither skips
    // `b` nor updates `a` again.
    Calls calls = FrameWith([](Scene& scene, GameObject&) { scene.BroadcastFocus(false); });
    EXPECT_EQ(calls, (Calls{"a.Update", "a.Blur", "b.Blur", "c.Blur", "b.Update", "c.Update", "walk over",
                            "flushed", "doomed.OnDestroy"}));
}

// A flush from inside a walk would delete objects under it. After a nested broadcast ended, the
// update walk still runs, so the flush is refused and the doomed object goes after the walk.
TEST(Walks, NoDeletionHappensInsideAWalkEvenAfterANestedBroadcastEnded) {
    // Wrapped in a lambda so that either branch below can run the whole scenario, including inside
    // the death test's child process.
    auto frame = [] {
        return FrameWith(
            [](Scene& scene, GameObject& doomed) {
                // The object now waits for a flush; its OnDestroy must stay out of the trace until
                // FrameWith flushes after the walk.
                scene.Destroy(&doomed);
                // This inner walk begins and ends within `a`'s Update. The flush from `b` comes
                // later, so a guard that the end of any walk cleared would wrongly let it through.
                scene.BroadcastFocus(true);
            },
            [](Scene& scene) { scene.FlushDestroyed(); });
    };
    if constexpr (kChecksAreFatal) {
        EXPECT_DEATH(frame(), "FlushDestroyed called from inside a hook of a walk");
    } else {
        LogCapture log;
        Calls calls = frame();
        // "doomed.OnDestroy" stands between the two markers: the refused flush lost nothing, and
        // the next one, outside the walk, deletes the object.
        EXPECT_EQ(calls, (Calls{"a.Update", "a.Focus", "b.Focus", "c.Focus", "b.Update", "c.Update",
                                "walk over", "doomed.OnDestroy", "flushed"}));
        EXPECT_TRUE(log.Contains("check failed")) << log.Text();
    }
}

TEST(Walks, AFramePhaseAskedForFromInsideAWalkIsRefused) {
    // `a` asks for the late phase while the update walk is still under way. Every probe records
    // LateUpdate, so a call that got through would show in the trace.
    auto frame = [] { return FrameWith([](Scene& scene, GameObject&) { scene.RunLateUpdate(); }); };
    if constexpr (kChecksAreFatal) {
        EXPECT_DEATH(frame(), "LateUpdate started from inside a hook of another walk");
    } else {
        LogCapture log;
        // The update walk carries on to `b` and `c` after the refusal. Nothing destroys the doomed
        // object here, so it goes with the scene, after "flushed".
        EXPECT_EQ(frame(),
                  (Calls{"a.Update", "b.Update", "c.Update", "walk over", "flushed", "doomed.OnDestroy"}));
        EXPECT_TRUE(log.Contains("LateUpdate started from inside a hook of another walk")) << log.Text();
    }
}

// --- The active lists: only components that take part are walked, in creation order.

/// Records Start, Update and focus; `onUpdate` and `onFocus` run inside those hooks.
class Walker : public Component {
public:
    Walker(Calls& calls, std::string id) : calls_(calls), id_(std::move(id)) {}
    std::function<void()> onUpdate, onFocus;
    void Start() override { Record("Start"); }
    void Update() override {
        Record("Update");
        // The exchange empties the member before the call, so the callback runs in one update only
        // and may set a new one while it runs.
        if (onUpdate) std::exchange(onUpdate, {})();  // once
    }
    void OnApplicationFocus(bool) override {
        Record("Focus");
        if (onFocus) std::exchange(onFocus, {})();
    }

private:
    void Record(const char* hook) { calls_.push_back(id_ + "." + hook); }
    Calls& calls_;
    std::string id_;
};

// These classes differ in which hooks they override and how, which decides the walks they are
// counted on. OnlyAwake should add nothing to any walk length.
struct OnlyAwake : Component {
    void Awake() override {}
};
struct OnlyLate : Component {
    void LateUpdate() override {}
};
// Overrides nothing itself; the LateUpdate it inherits must still put it on that walk.
struct LateSubclass : OnlyLate {};
// The override is private, so code outside the class cannot name it, yet the component must still
// be counted on the update walk.
class PrivateUpdate : public Component {
    void Update() override {}
};

TEST(ActiveLists, IdleComponentsAndHooksAClassDoesNotOverrideAreOnNoWalk) {
    Scene scene;
    Calls calls;
    for (int i = 0; i < 1000; ++i) {  // a pool of inactive members
        GameObject* member = scene.CreateGameObject("member");
        // Added while the member is still active, so the deactivation that follows has to keep it
        // off the walks.
        member->AddComponent<Walker>(calls, "pooled");
        member->SetActive(false);
    }
    GameObject* go = scene.CreateGameObject("active");
    // Disabled before any frame has run, so its Start is still due when it is enabled further
    // down.
    go->AddComponent<Walker>(calls, "w")->SetEnabled(false);
    go->AddComponent<OnlyAwake>();
    go->AddComponent<OnlyLate>();
    go->AddComponent<LateSubclass>();
    go->AddComponent<PrivateUpdate>();
    EXPECT_EQ(scene.WalkLength(WalkHook::Update), 1u) << "the one whose Update is out of reach";
    EXPECT_EQ(scene.WalkLength(WalkHook::LateUpdate), 2u) << "the late updater and its subclass";
    EXPECT_EQ(scene.WalkLength(WalkHook::FixedUpdate), 0u);
    EXPECT_EQ(scene.WalkLength(WalkHook::ApplicationFocus), 0u);

    // Until Start has run, the walker counts even for FixedUpdate, which it does not override.
    // Once started, it stays only on the walks of its own hooks.
    go->GetComponent<Walker>()->SetEnabled(true);  // waits for its Start: on every walk
    EXPECT_EQ(scene.WalkLength(WalkHook::FixedUpdate), 1u);
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(calls, (Calls{"w.Start", "w.Update"}));
    EXPECT_EQ(scene.WalkLength(WalkHook::FixedUpdate), 0u) << "started, and it has no fixed update";
    // The walker and PrivateUpdate make two; the focus walk below has the walker alone.
    EXPECT_EQ(scene.WalkLength(WalkHook::Update), 2u);
    EXPECT_EQ(scene.WalkLength(WalkHook::ApplicationFocus), 1u);

    // No flush follows, so the zero lengths come from the call to Destroy itself and not from the
    // deletion.
    scene.Destroy(go);
    EXPECT_EQ(scene.WalkLength(WalkHook::Update), 0u) << "a destroyed object leaves the walks at once";
    EXPECT_EQ(scene.WalkLength(WalkHook::LateUpdate), 0u);
}

/// Components a..e in creation order on one object; z is created first and starts disabled.
struct Lineup {
    Calls calls;
    Scene scene;
    std::vector<Walker*> w;  // z, a, b, c, d, e
    Lineup() {
        GameObject* go = scene.CreateGameObject("lineup");
        for (const char* id : {"z", "a", "b", "c", "d", "e"})
            w.push_back(go->AddComponent<Walker>(calls, id));
        // `z` and `d` are switched off before the first update and so have not started. That is
        // why the cases below expect "z.Start" or "d.Start" when one of them joins.
        w[0]->SetEnabled(false);
        w[4]->SetEnabled(false);
        scene.RunUpdate();  // everyone started
        // Drops the records of the setup update, so each trace begins with the case itself.
        calls.clear();
    }
    // The letter's place in the string is its index in `w`: "c" is at 3, so it gives w[3]. The
    // order must match the constructor's list, and a letter not in it would index out of range.
    Walker& operator[](const char* id) { return *w[std::string("zabcde").find(id[0])]; }
};

TEST(ActiveLists, ComponentsJoiningOrLeavingDuringAWalkKeepCreationOrderWithoutSkipsOrRepeats) {
    // `inAUpdate` runs inside the Update of `a`, so `z` is behind the walk and `b` to `e` are
    // ahead of it. `nextFrame` shows the order once the change has settled.
    struct Case {
        const char* name;
        std::function<void(Lineup&)> inAUpdate;
        Calls thisFrame, nextFrame;
    };
    const Case cases[] = {
        {"one ahead leaves and comes back before its turn",
         [](Lineup& l) {
             l["c"].SetEnabled(false);
             l["c"].SetEnabled(true);
         },
         {"a.Update", "b.Update", "c.Update", "e.Update"},
         {"a.Update", "b.Update", "c.Update", "e.Update"}},
        {"one ahead joins and is reached in this walk",
         [](Lineup& l) { l["d"].SetEnabled(true); },
         {"a.Update", "b.Update", "c.Update", "d.Start", "d.Update", "e.Update"},
         {"a.Update", "b.Update", "c.Update", "d.Update", "e.Update"}},
        {"one behind joins from the next walk, in its place",
         [](Lineup& l) { l["z"].SetEnabled(true); },
         {"a.Update", "b.Update", "c.Update", "e.Update"},
         {"z.Start", "z.Update", "a.Update", "b.Update", "c.Update", "e.Update"}},
        {"one ahead leaves and is not reached",
         [](Lineup& l) { l["b"].SetEnabled(false); },
         {"a.Update", "c.Update", "e.Update"},
         {"a.Update", "c.Update", "e.Update"}},
        {"a new one joins from the next walk, after the others",
         [](Lineup& l) { l.scene.CreateGameObject("late")->AddComponent<Walker>(l.calls, "n"); },
         {"a.Update", "b.Update", "c.Update", "e.Update"},
         {"a.Update", "b.Update", "c.Update", "e.Update", "n.Start", "n.Update"}},
        {"one behind joins from inside a nested broadcast: both walks go on where they were",
         [](Lineup& l) {
             // When `b` gets its focus call, the broadcast stands at `b` and the update walk at
             // `a`. `z` lies before both, so its insertion shifts both positions, and neither walk
             // may repeat or skip a component.
             l["b"].onFocus = [&l] { l["z"].SetEnabled(true); };
             l.scene.BroadcastFocus(true);
         },
         {"a.Update", "a.Focus", "b.Focus", "c.Focus", "e.Focus", "b.Update", "c.Update", "e.Update"},
         {"z.Start", "z.Update", "a.Update", "b.Update", "c.Update", "e.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh lineup for each case, so no change carries over to the next one.
        Lineup l;
        l["a"].onUpdate = [&] { c.inAUpdate(l); };
        l.scene.RunUpdate();
        EXPECT_EQ(l.calls, c.thisFrame);
        l.calls.clear();
        // The callback on `a` was used up in the first update, so this one shows the lists without
        // another change.
        l.scene.RunUpdate();
        EXPECT_EQ(l.calls, c.nextFrame);
    }
}

}  // namespace
}  // namespace mobtown
