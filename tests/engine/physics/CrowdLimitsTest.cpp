// What the crowd backend leaves out is one list, and each entry is refused loudly: meeting it
// logs an error that names it, and the world carries on.
#include <functional>
#include <iterator>

#include "engine/physics/CrowdLimits.h"
#include "support/PhysicsTestKit.h"

namespace mobtown::physics_test {
namespace {

// Cases and kLimits are walked by the same index, so the cases must stand in the list's order.
// Each gets its own scene and log capture, so an error logged for one entry cannot pass for the
// next.
TEST(CrowdLimitsTest, EveryLimitIsRefusedWithAnErrorNamingItAndTheWorldCarriesOn) {
    struct Case {
        const char* limit;
        std::function<void(Scene&)> meet;
    };
    const Case cases[] = {
        {physics::crowd::kLimitMovingBox,
         [](Scene& scene) {
             // With rotation frozen, the crate does not also bring in the turning that the next
             // case is about.
             GameObject* crate = scene.CreateGameObject("crate");
             crate->AddComponent<Rigidbody>()->SetFreezeRotation(true);
             crate->AddComponent<BoxCollider>();
         }},
        {physics::crowd::kLimitTurningFromContacts, [](Scene& scene) { MakeBall(scene, {}); }},
    };
    // This has to stop the test at once: the loop below indexes kLimits by the number of cases.
    ASSERT_EQ(std::size(cases), std::size(physics::crowd::kLimits)) << "a limit without a case here";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.limit);
        EXPECT_STREQ(c.limit, physics::crowd::kLimits[i].what);
        EXPECT_GT(std::string(physics::crowd::kLimits[i].reason).size(), 20u);
        BackendChoice crowd(PhysicsBackendKind::Crowd);
        Scene scene;
        PhysicsWorld& world = scene.Extension<PhysicsWorld>();
        // Capturing starts before the bodies are made, so a refusal counts whether it is logged on
        // adding the component or during the step.
        LogCapture log;
        c.meet(scene);
        world.Step(kDt);
        EXPECT_TRUE(log.Contains(c.limit));
        EXPECT_EQ(world.bodyCount(), 1);
    }
}

TEST(CrowdLimitsTest, Box2DMeetsNoneOfThem) {
    BackendChoice box2d(PhysicsBackendKind::Box2D);
    Scene scene;
    PhysicsWorld& world = scene.Extension<PhysicsWorld>();
    // On another backend the missing messages below would prove nothing about Box2D.
    ASSERT_EQ(world.backend(), PhysicsBackendKind::Box2D);
    LogCapture log;
    // A box with its rotation left free combines in one body what the two cases above set up
    // apart.
    GameObject* crate = scene.CreateGameObject("crate");
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    world.Step(kDt);
    for (const auto& limit : physics::crowd::kLimits) EXPECT_FALSE(log.Contains(limit.what));
}

}  // namespace
}  // namespace mobtown::physics_test
