// Rigid bodies and their colliders: dynamic and kinematic motion, the sync with transforms,
// fixtures that follow their colliders, and leaving and rejoining the simulation.
#include <cmath>

#include "support/PhysicsTestKit.h"

namespace mobtown::physics_test {
namespace {

using BodiesTest = PhysicsTest;

// The nearest collider that a downward ray finds at (x, z), or null.
Collider* ColliderAt(PhysicsWorld& world, float x, float z) {
    RaycastHit hit;
    return world.Raycast({x, 10, z}, {0, -1, 0}, hit, 20) ? hit.collider : nullptr;
}

TEST_P(BodiesTest, DynamicBodyMovesByItsVelocityAndWritesPositionAndYawKeepingHeight) {
    GameObject* ball = MakeBall(scene, {0, 1.5f, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetAngularDrag(0);
    body->SetVelocity({3, 7, -1.5f});  // the height part is dropped
    body->SetAngularVelocity({0, kPi / 2, 0});
    StepFor(world, 30);
    ExpectNear(ball->transform().position(), {3, 1.5f, -1.5f}, 0.02f);
    ExpectNear(body->velocity(), {3, 0, -1.5f});
    // A quarter turn about y in one second: +z now points to +x.
    ExpectNear(ball->transform().forward(), {1, 0, 0}, 0.02f);
    ExpectNear(body->position(), ball->transform().position());
}

TEST_P(BodiesTest, DragSlowsADynamicBody) {
    struct Case {
        float drag;
        bool slows;
    };
    for (Case c : {Case{0.0f, false}, Case{10.0f, true}}) {
        Scene s;
        PhysicsWorld& w = s.Extension<PhysicsWorld>();
        auto* body = MakeBall(s, {})->GetComponent<Rigidbody>();
        body->SetDrag(c.drag);
        body->SetVelocity({4, 0, 0});
        StepFor(w, 15);
        if (c.slows)
            EXPECT_LT(body->velocity().x, 1.0f) << "drag " << c.drag;
        else
            EXPECT_FLOAT_EQ(body->velocity().x, 4.0f) << "drag " << c.drag;
    }
}

TEST_P(BodiesTest, DragTakesItsShareOfTheVelocityOnEveryStepThroughChangesOfDragAndOfStepLength) {
    auto* body = MakeBall(scene, {})->GetComponent<Rigidbody>();
    body->SetVelocity({4, 0, 0});
    float expected = 4.0f;
    // Each step keeps 1 / (1 + dt * drag) of the velocity, whatever came before.
    struct Leg {
        float drag, dt;
    };
    for (Leg leg : {Leg{2.0f, kDt}, Leg{5.0f, kDt}, Leg{5.0f, kDt / 2}, Leg{0.5f, kDt * 2}}) {
        body->SetDrag(leg.drag);
        for (int i = 0; i < 3; ++i) {
            world.Step(leg.dt);
            expected *= 1.0f / (1.0f + leg.dt * leg.drag);
        }
        EXPECT_FLOAT_EQ(body->velocity().x, expected) << "drag " << leg.drag << ", step " << leg.dt;
    }
}

TEST_P(BodiesTest, MovedTransformOfADynamicBodyTeleportsIt) {
    GameObject* ball = MakeBall(scene, {0, 0, 0});
    world.Step(kDt);
    ball->transform().SetPosition({5, 0, 5});
    world.Step(kDt);
    ExpectNear(ball->GetComponent<Rigidbody>()->position(), {5, 0, 5});
    EXPECT_EQ(ColliderAt(world, 5, 5), ball->GetComponent<Collider>());
}

TEST_P(BodiesTest, KinematicBodyIgnoresVelocityAndPushesDynamicOnesWithMovePosition) {
    GameObject* pusher = MakeBall(scene, {-2, 0, 0}, 0.5f, "pusher");
    auto* kinematic = pusher->GetComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    kinematic->SetVelocity({5, 0, 0});
    world.Step(kDt);
    ExpectNear(pusher->transform().position(), {-2, 0, 0});
    EXPECT_EQ(kinematic->velocity().x, 5.0f);  // kept for when it turns dynamic

    GameObject* ball = MakeBall(scene, {0, 0, 0});
    for (int i = 1; i <= 30; ++i) {
        kinematic->MovePosition({-2.0f + 0.1f * i, 0, 0});
        world.Step(kDt);
    }
    ExpectNear(pusher->transform().position(), {1, 0, 0});
    EXPECT_GT(ball->transform().position().x, 1.9f);  // shoved ahead, not passed through

    kinematic->SetIsKinematic(false);
    EXPECT_EQ(kinematic->velocity().x, 5.0f);
    world.Step(kDt);
    EXPECT_GT(pusher->transform().position().x, 1.0f);
}

TEST_P(BodiesTest, KinematicMoveLandsOnItsTargetEvenWhenFartherThanOneStepCanSweep) {
    GameObject* mover = MakeBall(scene, {0, 0, 0});
    auto* body = mover->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->MovePosition({8, 0, -3});
    body->MoveRotation(Quat::Yaw(-90));
    world.Step(kDt);
    ExpectNear(mover->transform().position(), {8, 0, -3});
    ExpectNear(mover->transform().forward(), {-1, 0, 0});
    world.Step(kDt);
    ExpectNear(mover->transform().position(), {8, 0, -3});  // the sweep's velocity is gone
}

TEST_P(BodiesTest, ADynamicBodyTurnedInPlaceCarriesItsShapesAndSpinsOnFromTheTurn) {
    // A yaw of 90 degrees takes the body's local +z to world +x. A crowd body is turned like
    // this, in place, every few frames; what it carries must end up where the turn puts it.
    enum class Member { None, OnBodyWhileItTurns, AddedAfterTheTurn };
    struct Case {
        const char* name;
        Member member;
        float spin;            // set after the turn, in radians per second about y
        bool trigger = false;  // a member without mass: the body's centre stays on its origin
    };
    const Case cases[] = {{"member on the body while it turns", Member::OnBodyWhileItTurns, 0.0f},
                          {"trigger on the body while it turns", Member::OnBodyWhileItTurns, 0.0f, true},
                          {"member added after the turn", Member::AddedAfterTheTurn, 0.0f},
                          {"spun on after the turn", Member::None, kPi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        PhysicsWorld& w = s.Extension<PhysicsWorld>();
        GameObject* mount = MakeBall(s, {});
        auto* body = mount->GetComponent<Rigidbody>();
        body->SetAngularDrag(0);
        auto addMember = [&] {
            GameObject* member = s.CreateGameObject("member", &mount->transform());
            member->transform().SetLocalPosition({0, 0, 3});
            auto* sphere = member->AddComponent<SphereCollider>();
            sphere->SetIsTrigger(c.trigger);
            return sphere;
        };
        SphereCollider* member = c.member == Member::OnBodyWhileItTurns ? addMember() : nullptr;
        w.Step(kDt);
        body->MoveRotation(Quat::Yaw(90));
        w.Step(kDt);
        ExpectNear(mount->transform().forward(), {1, 0, 0});
        if (c.member == Member::AddedAfterTheTurn) member = addMember();
        body->SetAngularVelocity({0, c.spin, 0});
        StepFor(w, 15);  // half a second: a spin of pi turns the body a further quarter
        ExpectNear(mount->transform().forward(), c.spin != 0.0f ? Vec3{0, 0, -1} : Vec3{1, 0, 0}, 0.02f);
        if (!member) continue;
        EXPECT_EQ(ColliderAt(w, 3, 0), member);
        ExpectNear(member->transform().position(), {3, 0, 0}, 0.01f);
    }
}

TEST_P(BodiesTest, DynamicBodyCannotMoveAKinematicOne) {
    GameObject* post = MakeBall(scene, {0, 0, 0}, 0.5f, "post");
    post->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* ball = MakeBall(scene, {-2, 0, 0});
    ball->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    StepFor(world, 20);
    ExpectNear(post->transform().position(), {0, 0, 0});
    EXPECT_LT(ball->transform().position().x, -0.9f);
}

TEST_P(BodiesTest, HeavierBodyWinsAHeadOnPush) {
    GameObject* heavy = MakeBall(scene, {-1.5f, 0, 0}, 0.5f, "heavy");
    GameObject* light = MakeBall(scene, {1.5f, 0, 0}, 0.5f, "light");
    heavy->GetComponent<Rigidbody>()->SetMass(20);
    heavy->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    light->GetComponent<Rigidbody>()->SetVelocity({-3, 0, 0});
    StepFor(world, 20);
    EXPECT_GT(heavy->GetComponent<Rigidbody>()->velocity().x, 1.0f);
    EXPECT_GT(light->GetComponent<Rigidbody>()->velocity().x, 1.0f);
}

TEST_P(BodiesTest, ABodyRubbingPastAnotherDragsItAlongTheTouch) {
    // The runner comes in at 45 degrees: half its speed is along the touch, which friction
    // passes on to the standing body; without friction it would only be pushed straight away.
    GameObject* standing = MakeBall(scene, {0, 0, 0}, 0.5f, "standing");
    GameObject* runner = MakeBall(scene, {-1.05f, 0, -0.1f}, 0.5f, "runner");
    for (GameObject* go : {standing, runner}) go->GetComponent<Rigidbody>()->SetFreezeRotation(true);
    runner->GetComponent<Rigidbody>()->SetVelocity({3, 0, 3});
    StepFor(world, 3);
    const Vec3 dragged = standing->GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(dragged.x, 0.5f) << "pushed away";
    EXPECT_GT(dragged.z, 0.3f) << "dragged along";
    EXPECT_LT(dragged.z, runner->GetComponent<Rigidbody>()->velocity().z + 1e-3f) << "never past the runner";
}

TEST_P(BodiesTest, NonPositiveMassIsRefusedWithAnError) {
    auto* body = MakeBall(scene, {})->GetComponent<Rigidbody>();
    LogCapture log;
    body->SetMass(0);
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_TRUE(log.Contains("mass 0 is not positive"));
}

TEST_P(BodiesTest, ValuesThatAreNotFiniteAreRefusedWithAnErrorAndTheBodyCarriesOn) {
    GameObject* ball = MakeBall(scene, {0, 0, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity({3, 0, 0});
    const float nan = std::nanf("");
    LogCapture log;
    body->SetVelocity({nan, 0, 0});
    body->SetAngularVelocity({0, INFINITY, 0});
    body->MovePosition({0, 0, nan});
    EXPECT_TRUE(log.Contains("velocity (nan, 0, 0) is not finite"));
    EXPECT_TRUE(log.Contains("angular velocity"));
    EXPECT_TRUE(log.Contains("MovePosition target"));
    StepFor(world, 30);
    ExpectNear(ball->transform().position(), {3, 0, 0}, 0.02f);

    ball->transform().SetPosition({nan, 0, 0});
    world.Step(kDt);
    EXPECT_TRUE(log.Contains("not finite or too far out; the body stays where it was"));
    EXPECT_TRUE(std::isfinite(body->position().x));
    EXPECT_TRUE(std::isfinite(ball->transform().position().x));  // the moving body wrote itself back
}

TEST_P(BodiesTest, ABodyPlacedOffThePlaneStartsAtTheOriginAndSaysSo) {
    // Box2D asserts on such a body; a huge but finite spot overflows its bounding boxes.
    for (Vec3 spot :
         {Vec3{3e38f, 0, 0}, Vec3{0, 0, -INFINITY}, Vec3{std::nanf(""), 0, 0}, Vec3{2e6f, 0, 0}}) {
        Scene s;
        PhysicsWorld& w = s.Extension<PhysicsWorld>();
        LogCapture log;
        GameObject* ball = MakeBall(s, spot);
        ball->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
        StepFor(w, 30);
        EXPECT_TRUE(log.Contains("the origin used")) << spot.x << ", " << spot.z;
        ExpectNear(ball->transform().position(), {3, 0, 0}, 0.02f);

        ball->transform().SetPosition({3e38f, 0, 0});
        w.Step(kDt);
        EXPECT_TRUE(log.Contains("the body stays where it was"));
        EXPECT_LT(std::fabs(ball->GetComponent<Rigidbody>()->position().x), 10.0f);
    }
}

TEST_P(BodiesTest, FrozenRotationIgnoresContactsButKeepsASetSpin) {
    if (OnCrowd()) GTEST_SKIP() << "contacts do not turn bodies on the crowd backend (CrowdLimits.h)";
    struct Case {
        bool frozen;
        bool turnsFromHit;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        Scene s;
        PhysicsWorld& w = s.Extension<PhysicsWorld>();
        GameObject* plank = s.CreateGameObject("plank");
        auto* body = plank->AddComponent<Rigidbody>();
        plank->AddComponent<BoxCollider>()->SetSize({4, 1, 0.5f});
        body->SetFreezeRotation(c.frozen);
        // A ball hits the plank's end: a free plank starts to spin.
        MakeBall(s, {1.8f, 0, -2})->GetComponent<Rigidbody>()->SetVelocity({0, 0, 8});
        StepFor(w, 15);
        EXPECT_EQ(std::fabs(body->angularVelocity().y) > 0.1f, c.turnsFromHit) << "frozen " << c.frozen;
    }
    GameObject* spinner = MakeBall(scene, {});
    auto* body = spinner->GetComponent<Rigidbody>();
    body->SetFreezeRotation(true);
    body->SetAngularDrag(0);
    body->SetAngularVelocity({0, kPi, 0});
    StepFor(world, 15);
    ExpectNear(spinner->transform().forward(), {1, 0, 0}, 0.02f);
}

TEST_P(BodiesTest, ContinuousDetectionStopsAFastBodyThatDiscreteLetsThrough) {
    struct Case {
        CollisionDetectionMode mode;
        bool passes;
    };
    for (Case c :
         {Case{CollisionDetectionMode::Discrete, true}, Case{CollisionDetectionMode::Continuous, false}}) {
        Scene s;
        PhysicsWorld& w = s.Extension<PhysicsWorld>();
        MakeWall(s, {0, 0, 0}, {0.1f, 2, 4});
        GameObject* ball = MakeBall(s, {-3, 0, 0}, 0.2f);
        auto* body = ball->GetComponent<Rigidbody>();
        body->SetCollisionDetectionMode(c.mode);
        body->SetVelocity({120, 0, 0});
        StepFor(w, 3);
        // The crowd backend sweeps every fast body against the static world.
        EXPECT_EQ(ball->transform().position().x > 0.0f, c.passes && !OnCrowd())
            << "continuous " << (c.mode == CollisionDetectionMode::Continuous);
    }
}

TEST_P(BodiesTest, AWallTakenAwayStopsNothingAlsoOnceABodyTakesItsPlaceInTheWorld) {
    // A fast ball (swept against the static world on either backend) flies where a wall stood,
    // after the wall left and a new body somewhere else was made in its stead.
    GameObject* wall = MakeWall(scene, {0, 0, 0}, {0.4f, 2, 4});
    GameObject* ball = MakeBall(scene, {-6, 0, 0}, 0.2f);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    world.Step(kDt);
    wall->GetComponent<Collider>()->SetEnabled(false);
    GameObject* newcomer = MakeBall(scene, {0, 0, 30}, 0.5f, "newcomer");
    body->SetVelocity({45, 0, 0});
    StepFor(world, 8);
    EXPECT_NEAR(ball->transform().position().x, -6.0f + 8 * 1.5f, 1e-3f) << "held up on its way";
    ExpectNear(newcomer->transform().position(), Vec3{0, 0, 30}, 1e-4f);
}

TEST_P(BodiesTest, ReparentedColliderBecomesAFixtureOfTheNewBodyAtItsOffset) {
    GameObject* a = MakeBall(scene, {0, 0, 0}, 0.5f, "a");
    GameObject* b = MakeBall(scene, {10, 0, 0}, 0.5f, "b");
    GameObject* member = scene.CreateGameObject("member", &a->transform());
    member->transform().SetLocalPosition({0, 0, 3});
    auto* capsule = member->AddComponent<CapsuleCollider>();
    world.Step(kDt);
    EXPECT_EQ(ColliderAt(world, 0, 3), capsule);
    EXPECT_EQ(capsule->attachedRigidbody(), a->GetComponent<Rigidbody>());

    member->transform().SetParent(&b->transform(), false);  // same local offset, under b
    b->GetComponent<Rigidbody>()->SetVelocity({0, 0, 6});
    StepFor(world, 15);  // b moves 3 m along z and carries the member
    EXPECT_EQ(ColliderAt(world, 0, 3), nullptr);
    EXPECT_EQ(ColliderAt(world, 10, 6), capsule);
    EXPECT_EQ(capsule->attachedRigidbody(), b->GetComponent<Rigidbody>());
}

TEST_P(BodiesTest, ACollidersPoseOnAMovingBodyIsFollowedWhenTheGameChangesIt) {
    // The step moves the bodies; the game moves the member on its body, grows the body, or moves
    // a collider that hangs two levels down (on a bag under the member) or the member above it.
    enum class Change { MoveMember, ScaleBody, MoveMemberAboveBag, MoveBag };
    struct Case {
        const char* name;
        Change change;
        Vec3 probe;  // a point that only the changed shape covers
    };
    const Case cases[] = {
        {"member moved on its body", Change::MoveMember, {0, 0, 3.5f}},
        {"body scaled", Change::ScaleBody, {1.6f, 0, 0.5f}},
        {"collider two levels down, the member above it moved", Change::MoveMemberAboveBag, {0, 0, 3.5f}},
        {"collider two levels down, moved on the member", Change::MoveBag, {0, 0, 3.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene local;
        PhysicsWorld& w = local.Extension<PhysicsWorld>();
        GameObject* mount = local.CreateGameObject("mount");
        auto* body = mount->AddComponent<Rigidbody>();
        GameObject* member = local.CreateGameObject("member", &mount->transform());
        const bool onBag = c.change == Change::MoveMemberAboveBag || c.change == Change::MoveBag;
        GameObject* holder = onBag ? local.CreateGameObject("bag", &member->transform()) : member;
        auto* sphere = holder->AddComponent<SphereCollider>();
        body->SetVelocity({0, 0, 3});
        StepFor(w, 5);  // 0.5 m along z
        EXPECT_EQ(ColliderAt(w, c.probe.x, c.probe.z), nullptr);

        if (c.change == Change::ScaleBody)
            mount->transform().SetLocalScale({4, 1, 4});  // a radius of 2
        else if (c.change == Change::MoveBag)
            holder->transform().SetLocalPosition({0, 0, 3});
        else
            member->transform().SetLocalPosition({0, 0, 3});
        body->SetVelocity({0, 0, 0});
        w.Step(kDt);
        EXPECT_EQ(ColliderAt(w, c.probe.x, c.probe.z), sphere);
    }
}

TEST_P(BodiesTest, ColliderWithoutABodyJoinsTheNearestBodyAddedAboveIt) {
    GameObject* root = scene.CreateGameObject("root");
    GameObject* child = scene.CreateGameObject("child", &root->transform());
    child->transform().SetLocalPosition({2, 0, 0});
    auto* sphere = child->AddComponent<SphereCollider>();
    world.Step(kDt);
    EXPECT_EQ(sphere->attachedRigidbody(), nullptr);

    auto* body = root->AddComponent<Rigidbody>();
    body->SetVelocity({0, 0, 3});
    StepFor(world, 10);
    EXPECT_EQ(sphere->attachedRigidbody(), body);
    EXPECT_EQ(ColliderAt(world, 2, 1), sphere);
    ExpectNear(child->transform().position(), {2, 0, 1}, 0.01f);
}

TEST_P(BodiesTest, MovingAStaticColliderMovesItsShape) {
    GameObject* wall = MakeWall(scene, {0, 0, 0}, {3, 2, 0.4f});
    world.Step(kDt);
    wall->transform().SetPosition({4, 0, -4});
    wall->transform().SetRotation(Quat::Yaw(45));
    EXPECT_NE(ColliderAt(world, 0, 0), nullptr);  // queries see the world as the last step left it
    world.SyncTransforms();
    EXPECT_EQ(ColliderAt(world, 0, 0), nullptr);
    EXPECT_EQ(ColliderAt(world, 4, -4), wall->GetComponent<Collider>());
    // A yaw of 45 degrees turns the long local x axis towards (1, 0, -1).
    EXPECT_EQ(ColliderAt(world, 4.7f, -4.7f), wall->GetComponent<Collider>());
    EXPECT_EQ(ColliderAt(world, 4.7f, -3.3f), nullptr);
}

TEST_P(BodiesTest, DeactivationTakesBodiesAndCollidersOutOfTheSimulationAndBackAgain) {
    GameObject* ball = MakeBall(scene, {0, 0, 0});
    GameObject* other = MakeBall(scene, {-3, 0, 0}, 0.5f, "other");
    world.Step(kDt);
    ASSERT_EQ(world.bodyCount(), 2);

    ball->SetActive(false);
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_EQ(world.colliderCount(), 1);
    EXPECT_FALSE(ball->GetComponent<Rigidbody>()->isSimulated());
    EXPECT_EQ(ColliderAt(world, 0, 0), nullptr);
    other->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    StepFor(world, 30);
    EXPECT_GT(other->transform().position().x, 2.5f);  // straight through the empty place

    ball->SetActive(true);
    EXPECT_EQ(world.bodyCount(), 2);
    EXPECT_EQ(ColliderAt(world, 0, 0), ball->GetComponent<Collider>());
}

TEST_P(BodiesTest, DisabledColliderOrBodyComponentLeavesTheSimulation) {
    GameObject* ball = MakeBall(scene, {0, 0, 0});
    auto* sphere = ball->GetComponent<Collider>();
    auto* body = ball->GetComponent<Rigidbody>();
    world.Step(kDt);

    sphere->SetEnabled(false);
    EXPECT_EQ(ColliderAt(world, 0, 0), nullptr);
    sphere->SetEnabled(true);
    EXPECT_EQ(ColliderAt(world, 0, 0), sphere);

    // Without its body the collider stays, as part of the static world.
    body->SetEnabled(false);
    EXPECT_EQ(ColliderAt(world, 0, 0), sphere);
    EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
    EXPECT_EQ(world.bodyCount(), 0);
}

TEST_P(BodiesTest, DestroyedObjectsLeaveNothingBehind) {
    for (int i = 0; i < 5; ++i) MakeBall(scene, {2.0f * i, 0, 0});
    world.Step(kDt);
    for (GameObject* go : std::vector<GameObject*>(scene.roots())) scene.Destroy(go);
    scene.FlushDestroyed();
    world.Step(kDt);
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.colliderCount(), 0);
}

MOBTOWN_ON_BOTH_BACKENDS(BodiesTest);

}  // namespace
}  // namespace mobtown::physics_test
