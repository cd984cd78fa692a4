// The scene-wide pool of one kind of item.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "game/foundation/Pool.h"

namespace mobtown {
namespace {

// Follows pooled items from the fill on awake, through taking and handing back, to the end of
// their pool. Each template build adds one to this counter, which is how a test tells a reused
// item from a new one. An item that is taken leaves the store and becomes active; handing it back
// raises its notification, resets it and puts it back under the pool. The fixture registers the
// templates before a pool is made, because a pool on an active object fills itself as soon as it
// is added.
int gBuilds = 0;

// An item that counts its resets. It calls the base Reset first, so the ordinary clearing still
// takes place.
class Spark : public PoolInstance {
public:
    int resets = 0;
    void Reset() override {
        PoolInstance::Reset();
        ++resets;
    }
};

class SparkPool : public Pool<Spark, SparkPool> {
public:
    // Set in the constructor because the pool may awake, and fill itself, before AddComponent
    // returns.
    SparkPool() { itemTemplate = "Test/Spark"; }
    Spark* Take() { return CreatePoolInstance(); }
    int onAwakeCalls = 0;

protected:
    void OnAwake() override {
        ++onAwakeCalls;
        // Notes how full the store is at this moment, which shows the order of OnAwake and the
        // fill.
        awokeWithIdle = store.size();
    }

public:
    // Starts at a number that no test expects, so an OnAwake that never ran would not pass for an
    // empty store.
    size_t awokeWithIdle = 99;
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter and the template names are shared by the tests in this program, so each test
        // starts the count again and TearDown takes its names back.
        gBuilds = 0;
        Templates::Register("Test/Spark", [](GameObject& root) {
            ++gBuilds;
            root.AddComponent<Spark>();
        });
        // Builds an object without a Spark, for the case where a template exists but does not
        // yield the pool's item.
        Templates::Register("Test/Plain", [](GameObject& root) { ++gBuilds; });
    }
    void TearDown() override {
        Templates::Unregister("Test/Spark");
        Templates::Unregister("Test/Plain");
    }
    SparkPool* MakePool(const std::string& name = "pool") {
        return scene.CreateGameObject(name)->AddComponent<SparkPool>();
    }
    // What an idle item must look like: marked as handed back, switched off, under the pool's own
    // object and without leftover offset or scale.
    static void ExpectIdleIn(const Spark* item, const SparkPool* pool) {
        EXPECT_TRUE(item->IsDestroyInPool);
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_EQ(item->transform().parent(), &pool->transform());
        EXPECT_EQ(item->transform().localPosition(), Vec3::Zero());
        EXPECT_EQ(item->transform().localScale(), Vec3::One());
    }
    Scene scene;
};

TEST_F(PoolTest, HoldsDefaultSizeIdleItemsRightAfterCreation) {
    SparkPool* pool = MakePool();
    EXPECT_EQ(SparkPool::Instance(), pool);
    EXPECT_EQ(pool->onAwakeCalls, 1);
    EXPECT_EQ(pool->awokeWithIdle, 0u);  // OnAwake runs before the pool fills itself
    // The pool's own default size is 5, so creation alone builds five items.
    EXPECT_EQ(gBuilds, 5);
    ASSERT_EQ(pool->store.size(), 5u);
    for (const auto& ref : pool->store) {
        ASSERT_NE(ref.Get(), nullptr);
        ExpectIdleIn(ref.Get(), pool);
        EXPECT_EQ(ref->mPool(), pool);
    }
}

TEST_F(PoolTest, TakingSixFromFiveIdleItemsMakesExactlyOneNew) {
    SparkPool* pool = MakePool();
    // A set of pointers, so an item given out twice would leave fewer than six entries. Five come
    // from the store and the sixth has to be built, which gives six builds.
    std::set<Spark*> taken;
    for (int i = 0; i < 6; ++i) {
        Spark* item = pool->Take();
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->IsDestroyInPool);
        EXPECT_TRUE(item->gameObject().activeInHierarchy());
        EXPECT_EQ(item->transform().parent(), &pool->transform());
        taken.insert(item);
    }
    EXPECT_EQ(taken.size(), 6u);
    EXPECT_EQ(gBuilds, 6);
    EXPECT_TRUE(pool->store.empty());
}

TEST_F(PoolTest, AHandedBackItemIsRaisedResetAndIdleAndIsTheNextOneTaken) {
    SparkPool* pool = MakePool();
    GameObject* crowd = scene.CreateGameObject("crowd");
    crowd->transform().SetPosition({4, 0, 4});
    Spark* item = pool->Take();
    item->transform().SetParent(&crowd->transform(), false);
    // Parent, position, rotation and scale are all moved away from their resting values, so the
    // hand-back has something to undo in each.
    item->transform().SetLocalPlacement({1, 2, 3}, Quat::Yaw(45), {3, 3, 3});
    // Resets are counted from here, since filling or taking may have reset the item before.
    const int resetsBefore = item->resets;
    bool raisedWhileInUse = false;
    // The notification must come while the item still counts as in use, before it is marked idle.
    item->OnDestroyPoolInstance.Add([&] { raisedWhileInUse = !item->IsDestroyInPool; });

    item->Destroy();
    EXPECT_TRUE(raisedWhileInUse);
    EXPECT_EQ(item->resets, resetsBefore + 1);
    ExpectIdleIn(item, pool);
    EXPECT_EQ(item->transform().localRotation(), Quat::Identity());

    // A frame passes so that a real destruction, which is carried out later, would show. The item
    // must still be there and come out next.
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(pool->Take(), item);
    EXPECT_EQ(gBuilds, 5);
}

TEST_F(PoolTest, AnItemHandedBackTwiceIsKeptOnceAndRaisedOnce) {
    SparkPool* pool = MakePool();
    Spark* item = pool->Take();
    int raised = 0;
    item->OnDestroyPoolInstance.Add([&] { ++raised; });
    item->Destroy();
    item->Destroy();
    // The same hand-back directly through the pool, past the item's own Destroy. A second entry in
    // the store would make six and could give one item to two users.
    pool->DestroyPoolInstance(item);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(pool->store.size(), 5u);
    std::set<Spark*> taken;
    for (int i = 0; i < 5; ++i) taken.insert(pool->Take());
    EXPECT_EQ(taken.size(), 5u);
}

TEST_F(PoolTest, ASecondPoolOfTheSameClassDestroysItselfAndTheFirstStays) {
    SparkPool* first = MakePool("first");
    SparkPool* second = MakePool("second");
    EXPECT_EQ(SparkPool::Instance(), first);
    EXPECT_EQ(second->onAwakeCalls, 0);
    EXPECT_EQ(gBuilds, 5);  // the second made nothing
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(SparkPool::Instance(), first);
    EXPECT_EQ(scene.Find("second")->GetComponent<SparkPool>(), nullptr);
    EXPECT_EQ(first->store.size(), 5u);
}

TEST_F(PoolTest, AnItemWhosePoolIsGoneIsDestroyedWhenHandedBack) {
    SparkPool* pool = MakePool();
    Spark* item = pool->Take();
    GameObject* loose = scene.CreateGameObject("loose");
    // The item is moved out of the pool's object first, otherwise it would be destroyed along with
    // it.
    item->transform().SetParent(&loose->transform());
    scene.Destroy(&pool->gameObject());
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(SparkPool::Instance(), nullptr);
    // The plain pointer cannot be asked after the item is gone, but the weak reference then reads
    // as null.
    WeakRef<Spark> ref(item);
    item->Destroy();
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(PoolTest, ATemplateThatCannotBeMadeWarnsAndGivesNone) {
    struct Case {
        const char* path;
        const char* extraLine;
    } cases[] = {{"Test/Missing", "Test/Missing"}, {"Test/Plain", "has no Spark"}};
    for (const auto& c : cases) {
        // A fresh scene for each case, so the pool of the case before is gone and does not make
        // this one remove itself as a second instance.
        Scene local;
        GameObject* holder = local.CreateGameObject("pool");
        // On an inactive object the pool does not awake when added. That leaves time to change the
        // template and the size, and to start capturing the log, before the fill is set off.
        holder->SetActive(false);
        auto* pool = holder->AddComponent<SparkPool>();
        pool->itemTemplate = c.path;
        pool->defaultSize = 1;
        LogCapture log;
        holder->SetActive(true);
        EXPECT_TRUE(log.Contains("create instance failure")) << log.Text();
        EXPECT_TRUE(log.Contains(c.extraLine)) << log.Text();
        EXPECT_TRUE(pool->store.empty());
        // Taking from the empty store tries to build again and must fail the same way, without
        // leaving an object behind.
        EXPECT_EQ(pool->Take(), nullptr);
        local.RunFrame(Time::kHeadlessDelta);
        EXPECT_EQ(holder->transform().childCount(), 0) << c.path;  // a half-made item is not left behind
    }
}

}  // namespace
}  // namespace mobtown
