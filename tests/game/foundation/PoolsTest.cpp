// The scene-wide pool of several kinds of item, one stack per kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "game/foundation/EasyPool.h"
#include "game/foundation/Pool.h"
#include "game/foundation/Pools.h"

namespace mobtown {
namespace {

// Drives a pool that keeps one stack per kind, where a kind is the index of its template. An item
// carries its kind in Type, which decides the stack it returns to, so the tests check that number
// on filling, taking and handing back. Items that fit no stack are destroyed instead of kept. The
// last test puts the other two pool classes beside this one, as the three share the rule about
// being handed no item.
class BagModel : public PoolInstanceWithType {};
class Loose : public PoolInstance {};

// Three kinds, numbered 0 to 2 by their place in the list, with two idle items each. The settings
// are made in the constructor so that they are in place when the pool awakes, and Take and Clear
// open the calls the tests need.
class BagPools : public Pools<BagModel, BagPools> {
public:
    BagPools() {
        templates = {"Test/Bag_0", "Test/Bag_1", "Test/Bag_2"};
        defaultSize = 2;
    }
    BagModel* Take(int type) { return CreatePoolInstanceType(type); }
    void Clear(int type) { ForceClearTypePool(type); }
};

// A pool of a single kind with one idle item, for comparison in the last test.
class LoosePool : public Pool<Loose, LoosePool> {
public:
    LoosePool() {
        itemTemplate = "Test/Loose";
        defaultSize = 1;
    }
};

class PoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The index is captured by value, because the builder runs long after the loop has ended.
        // The scales are 1, 2 and 3, so for kinds 1 and 2 an item that was not reset would be
        // noticed.
        for (int i = 0; i < 3; ++i)
            Templates::Register("Test/Bag_" + std::to_string(i), [i](GameObject& root) {
                root.AddComponent<BagModel>();
                root.transform().SetLocalScale(Vec3::One() * float(i + 1));  // undone by Reset
            });
        Templates::Register("Test/Loose", [](GameObject& root) { root.AddComponent<Loose>(); });
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) Templates::Unregister("Test/Bag_" + std::to_string(i));
        Templates::Unregister("Test/Loose");
    }
    BagPools* MakePools(const std::string& name = "bags") {
        return scene.CreateGameObject(name)->AddComponent<BagPools>();
    }
    Scene scene;
};

TEST_F(PoolsTest, HoldsDefaultSizeIdleItemsOfEveryKindRightAfterCreation) {
    BagPools* pools = MakePools();
    EXPECT_EQ(BagPools::Instance(), pools);
    ASSERT_EQ(pools->TypeCount(), 3);
    ASSERT_EQ(pools->store.size(), 3u);
    for (int type = 0; type < 3; ++type) {
        ASSERT_EQ(pools->store[type].size(), 2u);
        // Items lie in the stacks already reset: the scale set by the template is back to one
        // before anybody takes them.
        for (const auto& ref : pools->store[type]) {
            ASSERT_NE(ref.Get(), nullptr);
            EXPECT_EQ(ref->Type, type);
            EXPECT_TRUE(ref->IsDestroyInPool);
            EXPECT_FALSE(ref->gameObject().activeSelf());
            EXPECT_EQ(ref->transform().localScale(), Vec3::One());
            EXPECT_EQ(ref->mPool(), pools);
        }
    }
}

TEST_F(PoolsTest, TakingAKindGivesAnItemOfThatKindAndAnIndexOutsideTheKindsGivesNone) {
    BagPools* pools = MakePools();
    // An order other than 0, 1, 2, so that the kind must come from the argument and not from the
    // order of the calls. Each stack goes from two items to one.
    for (int type : {2, 0, 1}) {
        BagModel* item = pools->Take(type);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Type, type);
        EXPECT_FALSE(item->IsDestroyInPool);
        EXPECT_TRUE(item->gameObject().activeInHierarchy());
        EXPECT_EQ(pools->store[type].size(), 1u);
    }
    // TypeCount() is 3, the first index past the last kind. Together with -1 it covers both ends
    // of the range.
    EXPECT_EQ(pools->Take(pools->TypeCount()), nullptr);
    EXPECT_EQ(pools->Take(-1), nullptr);
}

TEST_F(PoolsTest, AHandedBackItemGoesOnTheStackOfItsKindReset) {
    BagPools* pools = MakePools();
    BagModel* item = pools->Take(1);
    item->transform().SetLocalPosition({5, 5, 5});
    item->Destroy();
    EXPECT_TRUE(item->IsDestroyInPool);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(item->transform().localPosition(), Vec3::Zero());
    // The stack went from two to one on taking and is back at two. The item is at its end, and the
    // neighbouring stack is unchanged.
    EXPECT_EQ(pools->store[1].size(), 2u);
    EXPECT_EQ(pools->store[1].back().Get(), item);
    EXPECT_EQ(pools->store[0].size(), 2u);
}

TEST_F(PoolsTest, AnItemThatIsNotOneOfItsKindsIsDestroyedOutright) {
    BagPools* pools = MakePools();
    // Two kinds of misfit: one item is of another class, the other has the right class but a kind
    // the pool does not have.
    GameObject* loose = Templates::Instantiate("Test/Loose", scene);
    BagModel* stranger =
        Templates::Instantiate("Test/Bag_0", scene)->GetComponent<BagModel>();  // no pool set
    // The stranger names this pool as its own, so its kind, 7 where 0 to 2 exist, is what rules it
    // out.
    stranger->SetPool(pools);
    stranger->Type = 7;
    // Taken before the hand-back, since only a weak reference can be asked once the objects are
    // gone.
    WeakRef<GameObject> looseRef(loose), strangerRef(&stranger->gameObject());
    pools->DestroyPoolInstance(loose->GetComponent<Loose>());
    pools->DestroyPoolInstance(stranger);
    // Destruction is carried out by the end of the frame, so the references are read after one has
    // run.
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(looseRef.Get(), nullptr);
    EXPECT_EQ(strangerRef.Get(), nullptr);
    for (const auto& stack : pools->store) EXPECT_EQ(stack.size(), 2u);
}

TEST_F(PoolsTest, ForceClearDestroysTheIdleItemsOfOneKindOnly) {
    BagPools* pools = MakePools();
    // Taking one leaves a single idle item in stack 0, and that is the one the clear must destroy.
    BagModel* inUse = pools->Take(0);
    WeakRef<BagModel> idle(pools->store[0].back().Get());
    pools->Clear(0);
    pools->Clear(3);  // not a kind: nothing happens
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_TRUE(pools->store[0].empty());
    EXPECT_EQ(idle.Get(), nullptr);
    EXPECT_EQ(pools->store[1].size(), 2u);
    EXPECT_EQ(pools->store[2].size(), 2u);
    // The item in use is not in the stack, so clearing its kind does not touch it.
    EXPECT_NE(WeakRef<BagModel>(inUse).Get(), nullptr);
    EXPECT_NE(pools->Take(0), nullptr);  // a new one is made
}

TEST_F(PoolsTest, AKindThatCannotBeMadeWarnsAndTheOtherKindsFill) {
    GameObject* holder = scene.CreateGameObject("bags");
    // Kept inactive while the templates are replaced, because the pool fills itself on awake. The
    // log capture is also in place before that.
    holder->SetActive(false);
    auto* pools = holder->AddComponent<BagPools>();
    pools->templates = {"Test/Bag_0", "Test/NoSuchBag"};
    LogCapture log;
    holder->SetActive(true);
    EXPECT_TRUE(log.Contains("Create instance failure")) << log.Text();
    // The failing kind is left with an empty stack, while the kind beside it still gets its two
    // items.
    EXPECT_EQ(pools->store[0].size(), 2u);
    EXPECT_TRUE(pools->store[1].empty());
    EXPECT_EQ(pools->Take(1), nullptr);
}

TEST_F(PoolsTest, ASecondPoolOfTheSameClassDestroysItselfAndTheFirstStays) {
    BagPools* first = MakePools("first");
    BagPools* second = MakePools("second");
    EXPECT_EQ(BagPools::Instance(), first);
    // The second pool is only marked here and goes away with the next frame. Having no children
    // shows that it did not fill itself before giving up.
    EXPECT_TRUE(second->IsPendingDestroy());
    EXPECT_EQ(second->gameObject().transform().childCount(), 0);
    scene.RunFrame(Time::kHeadlessDelta);
    EXPECT_EQ(BagPools::Instance(), first);
}

// Every pool is filled by our own code, so an item that is not there is a bug of ours: it stops
// a checked build and is logged and ignored elsewhere.
TEST_F(PoolsTest, HandingAPoolNoItemIsABugThatStopsACheckedBuild) {
    BagPools* pools = MakePools();
    auto* pool = scene.CreateGameObject("loose pool")->AddComponent<LoosePool>();
    EasyPool<Loose> easy;
    Transform* root = &scene.CreateGameObject("root")->transform();
    // Each call is wrapped in a function so that it can run either inside a death test or
    // directly, depending on the build.
    const struct {
        const char* what;
        std::function<void()> hand;
        const char* says;
    } cases[] = {
        {"a pool of several kinds", [&] { pools->DestroyPoolInstance(nullptr); },
         "BagPools was handed no item"},
        {"a pool of one kind", [&] { pool->DestroyPoolInstance(nullptr); }, "LoosePool was handed no item"},
        {"a plain pool", [&] { easy.AddInstance(nullptr); }, "a pool of Loose was handed no item"},
        {"a plain pool, under a root", [&] { easy.AddInstance(nullptr, root); },
         "a pool of Loose was handed no item"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // In a checked build the call ends the process, so EXPECT_DEATH runs it in a child process
        // and looks for the text in its error output. In other builds the call returns, and the
        // same text must be in the log.
        if constexpr (kChecksAreFatal) {
            EXPECT_DEATH(c.hand(), c.says);
        } else {
            LogCapture log;
            c.hand();
            EXPECT_TRUE(log.Contains(c.says)) << log.Text();
        }
    }
    // The refused calls stored nothing: the stacks hold their first fill of two, the single-kind
    // pool its one item and the plain pool none.
    for (const auto& stack : pools->store) EXPECT_EQ(stack.size(), 2u);
    EXPECT_EQ(pool->store.size(), 1u);
    EXPECT_TRUE(easy.IsEmpty());
}

}  // namespace
}  // namespace mobtown
