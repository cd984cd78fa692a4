// Destruction and deactivation when hooks change the tree while the engine walks it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace mobtown {
namespace {

/// Runs a callback from one of its hooks and counts the hooks it received.
struct Hooked : Component {
    // Either callback may stay empty. The hooks test for that first, since calling an empty
    // std::function throws.
    std::function<void(Hooked&)> onDisable, onDestroy;
    // Counted before the callback runs, so a callback already sees its own call included.
    int disables = 0, destroys = 0;
    void OnDisable() override {
        ++disables;
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        ++destroys;
        if (onDestroy) onDestroy(*this);
    }
};

TEST(DestructionEdges, AnObjectThatDestroysItselfWhileBeingDeletedIsDeletedOnce) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("self");
    // The hook asks for the destruction of the very object whose teardown called it; the second
    // request must not delete it again.
    go->AddComponent<Hooked>()->onDisable = [&scene](Hooked& h) { scene.Destroy(&h.gameObject()); };
    scene.Destroy(go);
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(DestructionEdges, AComponentDestroyedByItsParentsTeardownGoesWithItsObject) {
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* child = scene.CreateGameObject("child", &parent->transform());
    Hooked* helper = child->AddComponent<Hooked>();
    // The counter lives in the test, because the helper is gone by the time it is checked.
    int helperDestroys = 0;
    helper->onDestroy = [&helperDestroys](Hooked&) { ++helperDestroys; };
    // By the time the parent's hook names the helper, the helper's own object is already due to go
    // with the parent. Its OnDestroy must still run exactly once.
    parent->AddComponent<Hooked>()->onDestroy = [&scene, helper](Hooked&) { scene.Destroy(helper); };
    scene.Destroy(parent);
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(helperDestroys, 1);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(DestructionEdges, DeactivatingAParentReachesEveryChildEvenWhenOneLeavesFromItsHook) {
    Scene scene;
    GameObject* pool = scene.CreateGameObject("pool");
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* leaving = scene.CreateGameObject("leaving", &parent->transform());
    GameObject* staying = scene.CreateGameObject("staying", &parent->transform());
    // Moving to the pool takes this child out of the parent's child list during the walk over that
    // list. A walk by plain index would then step over the next child, which is why "staying" is
    // created second.
    leaving->AddComponent<Hooked>()->onDisable = [pool](Hooked& h) {
        h.transform().SetParent(&pool->transform());
    };
    Hooked* stay = staying->AddComponent<Hooked>();
    parent->SetActive(false);
    EXPECT_FALSE(staying->activeInHierarchy());
    EXPECT_EQ(stay->disables, 1);
}

TEST(DestructionEdges, AChildMovedOutOfADestroyedParentIsStillDestroyedAtTheEndOfTheFrame) {
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* child = scene.CreateGameObject("child", &parent->transform());
    child->AddComponent<Hooked>();
    // The weak reference turns false once the object is deleted, so it can be tested where the raw
    // pointer could not.
    WeakRef<GameObject> ref(child);
    scene.Destroy(parent);
    // A null parent makes the child a root. It was marked when its parent was destroyed, and
    // leaving the parent does not undo that.
    child->transform().SetParent(nullptr);
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(DestructionEdges, ScenesEndingInAnyOrderLeaveTheNewestLiveSceneActive) {
    auto a = std::make_unique<Scene>();
    auto b = std::make_unique<Scene>();
    EXPECT_EQ(Scene::Active(), b.get());
    // The older scene ends first here, which must not disturb the newer active one.
    a.reset();
    EXPECT_EQ(Scene::Active(), b.get());
    b.reset();
    EXPECT_EQ(Scene::Active(), nullptr);
}

}  // namespace
}  // namespace mobtown
