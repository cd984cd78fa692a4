// Object templates: builders registered under resource paths and the objects made from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"

namespace mobtown {
namespace {

// Records what it saw when it awoke: a template's fields are set before any component awakes.
class Recorder : public Component {
public:
    int speed = 0;
    // Neither start value can come from awaking on a finished Test/Agent, so an Awake that never
    // ran, or ran too early, shows up in the checks.
    int speedAtAwake = -1;
    bool siblingAtAwake = false;
    void Awake() override;
};
class Sibling : public Component {};
// Takes copies at the moment of awaking, so later changes to the object cannot hide a wrong order.
// The body stands outside the class because the lookup needs Sibling to be defined.
void Recorder::Awake() {
    speedAtAwake = speed;
    siblingAtAwake = GetComponent<Sibling>() != nullptr;
}

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Templates::Register("Test/Agent", [](GameObject& root) {
            root.AddComponent<Recorder>()->speed = 7;
            root.AddComponent<Sibling>();
            // The child is made in the root's own scene, not in the active one. Otherwise building
            // into an inactive scene would put the bag elsewhere, and the objectCount check on the
            // active scene would fail.
            GameObject* bag = root.scene().CreateGameObject("Bag", &root.transform());
            bag->transform().SetLocalPosition({0, 1, -0.5f});
        });
        // A variant that extends another template on the same root.
        Templates::Register("Test/FastAgent", [](GameObject& root) {
            // The base builder is looked up when an instance is built, not at registration. It
            // adds the Recorder with speed 7 to the same root, which must happen before the next
            // line can find it and raise the speed to 12.
            Templates::Find("Test/Agent")(root);
            root.GetComponent<Recorder>()->speed = 12;
        });
    }
    // The registry outlives the fixture. Removal is by path, so it also clears a builder that a
    // test registered over the first one.
    void TearDown() override {
        Templates::Unregister("Test/Agent");
        Templates::Unregister("Test/FastAgent");
    }
};

TEST_F(TemplatesTest, AMissingPathLogsAWarningNamingItAndGivesNone) {
    Scene scene;
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Player/NoSuchThing"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Player/NoSuchThing", scene), nullptr);
    EXPECT_TRUE(log.Contains("Player/NoSuchThing")) << log.Text();
    // A failed Instantiate must not leave a half-made root in the scene.
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_FALSE(Templates::Find("Player/NoSuchThing"));
    EXPECT_FALSE(Templates::Contains("Player/NoSuchThing"));
}

TEST_F(TemplatesTest, AnInstanceIsNamedAfterThePathAndBuiltUnderItsParentInTheActiveScene) {
    Scene scene;
    GameObject* crowd = scene.CreateGameObject("Crowd");
    crowd->transform().SetPosition({5, 0, 5});
    GameObject* agent = Templates::Instantiate("Test/Agent", &crowd->transform());
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->name(), "Agent");
    EXPECT_EQ(&agent->scene(), &scene);
    EXPECT_EQ(agent->transform().parent(), &crowd->transform());
    // The builder does not move the root, so a zero offset from the parent puts it exactly where
    // the crowd stands.
    EXPECT_EQ(agent->transform().position(), (Vec3{5, 0, 5}));
    EXPECT_TRUE(agent->activeInHierarchy());
    ASSERT_EQ(agent->childCount(), 1);
    EXPECT_EQ(agent->childObject(0).name(), "Bag");
    GameObject* root = Templates::Instantiate("Test/Agent");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_NE(root, agent);
}

TEST_F(TemplatesTest, ComponentsAwakeOnlyAfterTheWholeObjectIsBuilt) {
    Scene scene;
    GameObject* agent = Templates::Instantiate("Test/Agent", scene);
    auto* recorder = agent->GetComponent<Recorder>();
    EXPECT_EQ(recorder->speedAtAwake, 7);
    EXPECT_TRUE(recorder->siblingAtAwake);
    GameObject* fast = Templates::Instantiate("Test/FastAgent", scene);
    EXPECT_EQ(fast->name(), "FastAgent");
    // 12 and not 7: both the base builder and the change made by the variant run before anything
    // awakes.
    EXPECT_EQ(fast->GetComponent<Recorder>()->speedAtAwake, 12);
}

TEST_F(TemplatesTest, AnInstanceGoesToTheGivenSceneNotTheActiveOne) {
    Scene loader;
    Scene game;  // constructed last: the active one
    ASSERT_EQ(Scene::Active(), &game);
    GameObject* agent = Templates::Instantiate("Test/Agent", loader);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(&agent->scene(), &loader);
    EXPECT_EQ(game.objectCount(), 0u);
    GameObject* holder = loader.CreateGameObject("holder");
    // With only a parent given, the parent decides the scene, although game is the active one.
    EXPECT_EQ(&Templates::Instantiate("Test/Agent", &holder->transform())->scene(),
              &loader);  // the parent's scene
    LogCapture log;
    // The scene asked for and the parent's scene disagree here. The call refuses and logs instead
    // of choosing one of them.
    EXPECT_EQ(Templates::Instantiate("Test/Agent", game, &holder->transform()), nullptr);
    EXPECT_TRUE(log.Contains("another scene")) << log.Text();
}

TEST_F(TemplatesTest, RegisteringAgainReplacesTheBuilderAndObjectTemplatesUseEitherSource) {
    Scene scene;
    Templates::Register("Test/Agent", [](GameObject& root) { root.AddComponent<Sibling>(); });
    // SetUp's builder would have added a Recorder, so its absence proves that the builders are
    // replaced and not chained.
    EXPECT_EQ(Templates::Instantiate("Test/Agent", scene)->GetComponent<Recorder>(), nullptr);

    const ObjectTemplate byPath = "Test/Agent";
    // With its own builder the path is not looked up; its last part still names the object, here
    // Burst.
    const ObjectTemplate own("Effects/Burst", [](GameObject& root) { root.AddComponent<Recorder>(); });
    const ObjectTemplate unset;
    EXPECT_TRUE(byPath.IsSet());
    EXPECT_FALSE(unset.IsSet());
    EXPECT_NE(byPath.Instantiate(scene)->GetComponent<Sibling>(), nullptr);
    GameObject* burst = own.Instantiate(scene);
    EXPECT_EQ(burst->name(), "Burst");
    EXPECT_NE(burst->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(Templates::Contains("Effects/Burst"));  // a builder of its own is not registered
}

}  // namespace
}  // namespace mobtown
