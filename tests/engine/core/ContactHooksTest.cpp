// Which contact hooks an object's components override: the physics skips the reports that no
// component of the receiving objects would hear.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace mobtown {
namespace {

// Small component classes override different sets of contact hooks, and the tests check how those
// overrides are seen at three levels. ContactHooksOf answers for a class, contactHooks and
// contactReceivers for a game object, and StayListeners for all live components together. The bits
// are fixed by type, whereas the object's list and the global count follow components as they are
// added and deleted.
class HearsEnter : public Component {
public:
    void OnCollisionEnter(const Collision&) override {}
};
// Only the trigger hook is written here; the collision hook comes from the base class and must
// still be found.
class HearsEnterAndTriggerStay : public HearsEnter {
public:
    void OnTriggerStay(Collider&) override {}
};
// Update is an override too, but not of a contact hook, so this class must report 0.
class HearsNothing : public Component {
public:
    void Update() override {}
};
class HearsAll : public Component {
public:
    void OnCollisionEnter(const Collision&) override {}
    void OnCollisionStay(const Collision&) override {}
    void OnCollisionExit(const Collision&) override {}
    void OnTriggerEnter(Collider&) override {}
    void OnTriggerStay(Collider&) override {}
    void OnTriggerExit(Collider&) override {}
};

TEST(ContactHooksTest, EachClassNamesTheHooksItOrABaseBetweenOverrides) {
    EXPECT_EQ(ContactHooksOf<HearsNothing>(), 0);
    EXPECT_EQ(ContactHooksOf<HearsEnter>(), ContactHooks::kCollisionEnter);
    EXPECT_EQ(ContactHooksOf<HearsEnterAndTriggerStay>(),
              ContactHooks::kCollisionEnter | ContactHooks::kTriggerStay);
    EXPECT_EQ(ContactHooksOf<HearsAll>(), ContactHooks::kAll);
}

TEST(ContactHooksTest, AnObjectHearsWhatAnyOfItsComponentsHearsAndItsTransformAddsNothing) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("listener");
    EXPECT_EQ(go->contactHooks(), 0);
    go->AddComponent<HearsNothing>();
    EXPECT_EQ(go->contactHooks(), 0);
    go->AddComponent<HearsEnterAndTriggerStay>();
    go->AddComponent<HearsEnter>();
    // The bits are joined with OR, so the second component that hears OnCollisionEnter changes
    // nothing.
    EXPECT_EQ(go->contactHooks(), ContactHooks::kCollisionEnter | ContactHooks::kTriggerStay);
}

TEST(ContactHooksTest, AnObjectsReceiversAreItsComponentsThatHearSomethingInOrderUntilEachIsDeleted) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("listener");
    EXPECT_TRUE(go->contactReceivers().empty()) << "the transform hears nothing";
    auto* first = go->AddComponent<HearsEnter>();
    go->AddComponent<HearsNothing>();
    auto* second = go->AddComponent<HearsAll>();
    auto* third = go->AddComponent<HearsEnterAndTriggerStay>();
    // The order is that in which the components were added, with the deaf one left out.
    EXPECT_EQ(go->contactReceivers(), (std::vector<Component*>{first, second, third}));
    scene.Destroy(second);
    EXPECT_EQ(go->contactReceivers().size(), 3u) << "listed until deleted, at the end of the frame";
    scene.RunFrame(0.0f);
    EXPECT_EQ(go->contactReceivers(), (std::vector<Component*>{first, third}));
}

TEST(ContactHooksTest, StayListenersCountTheLiveComponentsThatOverrideAStayHook) {
    // The count is static and shared by all scenes, so the test compares with its value at the
    // start instead of with zero.
    const int before = Component::StayListeners();
    {
        Scene scene;
        GameObject* go = scene.CreateGameObject("listener");
        go->AddComponent<HearsEnter>();
        go->AddComponent<HearsNothing>();
        EXPECT_EQ(Component::StayListeners(), before) << "enters and frame hooks are not stays";
        auto* stays = go->AddComponent<HearsEnterAndTriggerStay>();
        scene.CreateGameObject("other")->AddComponent<HearsAll>();
        // HearsAll overrides two stay hooks but counts once: the count is of components, not of
        // hooks.
        EXPECT_EQ(Component::StayListeners(), before + 2);
        scene.Destroy(stays);
        scene.RunFrame(0.0f);  // the destroyed component is deleted
        EXPECT_EQ(Component::StayListeners(), before + 1);
    }
    EXPECT_EQ(Component::StayListeners(), before) << "the scene's end takes the rest";
}

}  // namespace
}  // namespace mobtown
