// The scene's one manager of a class, and the base component's cached look-ups.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {
namespace {

// Covers how the one instance of a scene manager is set and cleared, and how AdvanceComponent
// remembers its transform and rigid body. A manager becomes the instance when it awakes, not when
// it is created, and gives the place up when it is destroyed or its scene closes. Instance()
// belongs to the class and not to a scene, so each test relies on the one before having left it
// empty. The two manager classes show that the place is kept per class.
class RoundManager : public SingletonScene<RoundManager> {};
class OtherManager : public SingletonScene<OtherManager> {};

TEST(SingletonScene, TheFirstComponentToAwakeIsTheInstance) {
    Scene scene;
    EXPECT_EQ(RoundManager::Instance(), nullptr);
    auto* first = scene.CreateGameObject("first")->AddComponent<RoundManager>();
    EXPECT_EQ(RoundManager::Instance(), first);
    EXPECT_EQ(OtherManager::Instance(), nullptr);  // one instance per class
}

TEST(SingletonScene, ASecondInstanceWarnsAndRemovesItselfButNotItsObject) {
    Scene scene;
    auto* first = scene.CreateGameObject("first")->AddComponent<RoundManager>();
    GameObject* secondObject = scene.CreateGameObject("second");
    // The capture has to be running before the component is added, since the warning comes while
    // it awakes.
    LogCapture log;
    auto* second = secondObject->AddComponent<RoundManager>();
    EXPECT_TRUE(log.Contains("Two Instance RoundManager")) << log.Text();
    EXPECT_EQ(RoundManager::Instance(), first);
    // At this point the second one is only marked. It disappears with the next frame, and the
    // object it sat on stays in the scene.
    EXPECT_TRUE(second->IsPendingDestroy());
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(RoundManager::Instance(), first);
    EXPECT_EQ(secondObject->GetComponent<RoundManager>(), nullptr);
    EXPECT_EQ(scene.Find("second"), secondObject);
}

TEST(SingletonScene, DestroyingTheInstanceClearsItAndTheNextOneTakesOver) {
    Scene scene;
    auto* first = scene.CreateGameObject("first")->AddComponent<RoundManager>();
    scene.Destroy(&first->gameObject());
    // Carries out the destruction now instead of waiting for a frame. The instance must read null
    // afterwards, or the next manager would take itself for a second one.
    scene.FlushDestroyed();
    EXPECT_EQ(RoundManager::Instance(), nullptr);
    auto* next = scene.CreateGameObject("next")->AddComponent<RoundManager>();
    EXPECT_EQ(RoundManager::Instance(), next);
}

TEST(SingletonScene, AComponentOnAnInactiveObjectBecomesTheInstanceWhenItAwakes) {
    Scene scene;
    GameObject* holder = scene.CreateGameObject("holder");
    // An inactive object does not awake its components, so adding the manager leaves the place
    // free until the object is switched on.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<RoundManager>();
    EXPECT_EQ(RoundManager::Instance(), nullptr);
    holder->SetActive(true);
    EXPECT_EQ(RoundManager::Instance(), manager);
}

TEST(SingletonScene, ClosingTheSceneClearsTheInstance) {
    {
        // The scene lives in a block of its own so that it is closed before the last check. The
        // instance outlives the scene and would otherwise point to a destroyed component.
        Scene scene;
        scene.CreateGameObject("first")->AddComponent<RoundManager>();
        // Makes sure there was an instance to clear, as the final check would pass without one.
        ASSERT_NE(RoundManager::Instance(), nullptr);
    }
    EXPECT_EQ(RoundManager::Instance(), nullptr);
}

class Mover : public AdvanceComponent {};

TEST(AdvanceComponent, PositionReadsAndWritesTheWorldPositionThroughTheCachedTransform) {
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    auto* mover = scene.CreateGameObject("mover", &parent->transform())->AddComponent<Mover>();
    EXPECT_EQ(mover->mTransform(), &mover->transform());
    EXPECT_EQ(mover->Position(), (Vec3{10, 0, 0}));
    // The value is a world position. With the parent at x = 10, a world x of 12 leaves a local x
    // of 2.
    mover->SetPosition({12, 1, 3});
    EXPECT_EQ(mover->transform().position(), (Vec3{12, 1, 3}));
    EXPECT_EQ(mover->transform().localPosition(), (Vec3{2, 1, 3}));
}

TEST(AdvanceComponent, TheRigidBodyIsFoundOnTheFirstRead) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("body");
    auto* body = go->AddComponent<Rigidbody>();
    auto* mover = go->AddComponent<Mover>();
    EXPECT_EQ(mover->mRigidbody(), body);
    // The second read must give the same answer as the look-up that the first one made.
    EXPECT_EQ(mover->mRigidbody(), body);
}

TEST(AdvanceComponent, ARigidBodyMissingAtTheFirstReadIsNeverLookedUpAgain) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("no body");
    auto* mover = go->AddComponent<Mover>();
    EXPECT_EQ(mover->mRigidbody(), nullptr);
    // The first read settles the answer even when it finds nothing, so a body added later stays
    // unseen. Code that adds a Rigidbody itself has to do so before mRigidbody() is first read.
    go->AddComponent<Rigidbody>();
    EXPECT_EQ(mover->mRigidbody(), nullptr);
}

TEST(AdvanceComponent, ADestroyedRigidBodyReadsAsNone) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("body");
    auto* body = go->AddComponent<Rigidbody>();
    auto* mover = go->AddComponent<Mover>();
    // Fills the cache first, otherwise the last read would merely be a look-up that finds nothing.
    ASSERT_EQ(mover->mRigidbody(), body);
    scene.Destroy(body);
    scene.FlushDestroyed();
    // The remembered body must not be returned as a stale pointer once it has been destroyed.
    EXPECT_EQ(mover->mRigidbody(), nullptr);
}

}  // namespace
}  // namespace mobtown
