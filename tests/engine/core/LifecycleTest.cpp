// The component lifecycle as a component author sees it, recorded by a probe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace mobtown {
namespace {

// A probe component writes "id.hook" into a shared list each time the engine calls one of its
// hooks, and the tests compare that list with the exact order expected. This pointer leads from
// the probes to the running test's list: the fixture sets it before each test and clears it
// afterwards. Tests empty the list midway to leave out the hooks of the setup.
std::vector<std::string>* gCalls = nullptr;

class Probe : public Component {
public:
    explicit Probe(std::string id) : id_(std::move(id)) {}
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    // The pointer is not checked, so probes may live only between SetUp and TearDown. The scenes
    // are locals of the test bodies and so end before TearDown.
    void Record(const char* hook) { gCalls->push_back(id_ + "." + hook); }
    std::string id_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls = &calls;
        // The clock is static and would otherwise carry its time over from an earlier test.
        Time::Reset();
    }
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableRunAtOnceThenStartBeforeTheFirstUpdate) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
    calls.clear();
    scene.RunFrame(Time::kHeadlessDelta);
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(calls, (Calls{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentOfAnInactiveObjectAwakesOnlyWhenFirstActive) {
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    // The parent is switched off before the child exists, so the probe is added to an object that
    // has never been active.
    parent->SetActive(false);
    GameObject* child = scene.CreateGameObject("child", &parent->transform());
    child->AddComponent<Probe>("c");
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake comes once, at the first activation, while OnEnable and OnDisable follow each later
    // switch.
    EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
    Scene scene;
    GameObject* b = scene.CreateGameObject("b");
    GameObject* a = scene.CreateGameObject("a", &b->transform());
    // The probes are added alternately to two objects. Going object by object would give first,
    // third, second, so the expected order shows that the creation of the components decides.
    b->AddComponent<Probe>("first");
    a->AddComponent<Probe>("second");
    b->AddComponent<Probe>("third");
    calls.clear();
    // RunUpdate alone brings no LateUpdate. Each Start comes right before that component's own
    // first Update, not in a separate pass ahead of all updates.
    scene.RunUpdate();
    EXPECT_EQ(calls, (Calls{"first.Start", "first.Update", "second.Start", "second.Update", "third.Start",
                            "third.Update"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    Scene scene;
    GameObject* parent = scene.CreateGameObject("p");
    GameObject* child = scene.CreateGameObject("c", &parent->transform());
    child->AddComponent<Probe>("c");
    WeakRef<GameObject> ref(child);
    scene.RunFrame(Time::kHeadlessDelta);
    calls.clear();
    scene.Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the frame ends
    // Only the parent was passed to Destroy, but the mark reaches its children at once.
    EXPECT_TRUE(child->IsPendingDestroy());
    EXPECT_EQ(scene.objectCount(), 2u) << "destroyed objects count until the frame ends";
    scene.RunFrame(Time::kHeadlessDelta);
    // No Update appears, although a whole frame ran: a component waiting for deletion gets no more
    // of them.
    EXPECT_EQ(calls, (Calls{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("a");
    auto* p = go->AddComponent<Probe>("a");
    calls.clear();
    scene.Destroy(p);
    // Look-ups stop finding the component at once, even though its deletion waits for the frame's
    // end.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 1u);
}

}  // namespace
}  // namespace mobtown
