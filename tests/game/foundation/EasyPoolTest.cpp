// The plain stack pool that its owner fills itself.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/foundation/EasyPool.h"

namespace mobtown {
namespace {

// Checks a last-in, first-out pool that holds only what AddInstance gives it. Adding switches an
// item off and may move it under a root; GetInstance switches the newest one on again, or answers
// null when the pool is empty. The pool is tried with game objects and with a component, whose
// game object is then the one switched. The scene can destroy an idle item without telling the
// pool.
class Member : public Component {};

TEST(EasyPool, HandsOutTheLastAddedItemFirstAndActivatesIt) {
    Scene scene;
    EasyPool<GameObject> pool;
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_EQ(pool.GetInstance(), nullptr);
    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b");
    pool.AddInstance(a);
    pool.AddInstance(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool.GetInstance(), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(pool.GetInstance(), a);
    EXPECT_TRUE(pool.IsEmpty());
}

TEST(EasyPool, AddingUnderARootKeepsTheWorldPlacement) {
    Scene scene;
    EasyPool<Member> pool;
    GameObject* root = scene.CreateGameObject("root");
    root->transform().SetPosition({10, 0, 0});
    Member* member = scene.CreateGameObject("member")->AddComponent<Member>();
    member->transform().SetPosition({3, 0, 4});
    pool.AddInstance(member, &root->transform());
    EXPECT_EQ(member->transform().parent(), &root->transform());
    // The root stands at x = 10, so a member that kept its local position instead would end up at
    // x = 13.
    EXPECT_EQ(member->transform().position(), (Vec3{3, 0, 4}));
    EXPECT_FALSE(member->gameObject().activeSelf());
    EXPECT_EQ(pool.GetInstance(), member);
    EXPECT_TRUE(member->gameObject().activeInHierarchy());
}

TEST(EasyPool, AnItemDestroyedWhileIdleIsNeverHandedOut) {
    Scene scene;
    EasyPool<Member> pool;
    Member* kept = scene.CreateGameObject("kept")->AddComponent<Member>();
    Member* lost = scene.CreateGameObject("lost")->AddComponent<Member>();
    pool.AddInstance(kept);
    pool.AddInstance(lost);
    scene.Destroy(&lost->gameObject());
    EXPECT_EQ(pool.GetInstance(), kept);  // pending destruction already counts as gone
    pool.AddInstance(kept);
    scene.Destroy(&kept->gameObject());
    // Running a frame carries the destruction out, so this covers an item that is really gone and
    // not just marked.
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_TRUE(pool.IsEmpty());
}

TEST(EasyPool, ClearDestroysEveryIdleObject) {
    Scene scene;
    EasyPool<Member> pool;
    GameObject* inUse = scene.CreateGameObject("in use");
    // Weak references can still be asked after the objects are destroyed, when plain pointers
    // would dangle.
    WeakRef<GameObject> a(scene.CreateGameObject("a")), b(scene.CreateGameObject("b"));
    pool.AddInstance(a->AddComponent<Member>());
    pool.AddInstance(b->AddComponent<Member>());
    pool.Clear();
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_TRUE(pool.IsEmpty());
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(b.Get(), nullptr);
    // An object that was never added to the pool must outlive Clear.
    EXPECT_EQ(scene.Find("in use"), inUse);
}

}  // namespace
}  // namespace mobtown
