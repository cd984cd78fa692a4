// Contact and trigger reports: enter, stay and exit once per touch, normals pointing at the
// receiver, delivery after the step to the collider's and the rigid body's objects.
#include "engine/physics/StepProbe.h"
#include "support/PhysicsTestKit.h"

namespace mobtown::physics_test {
namespace {

using ContactReportsTest = PhysicsTest;

// The contact is driven through its whole life by hand: push in, hold, pull away. The probes on
// both sides record what they hear, so the two views of the same touch can be compared.
TEST_P(ContactReportsTest, BallAgainstWallReportsEnterStayExitWithNormalsPointingAtEachReceiver) {
    // Twice, side by side: the wall made first, and the ball made first (the order of the two
    // colliders must not turn the normals round).
    struct Setup {
        GameObject *wall, *ball;
        Probe *wallProbe, *ballProbe;
        Rigidbody* body;
    } setups[2];
    for (int i = 0; i < 2; ++i) {
        // The setups lie 20 m apart along z and each wall is only 4 m long (z from -2 to 2, and
        // from 18 to 22), so neither ball can touch the other's wall.
        const float z = 20.0f * static_cast<float>(i);
        Setup& s = setups[i];
        // The two ifs keep the same geometry and swap only the order of creation: wall then ball
        // for i = 0, ball then wall for i = 1.
        if (i == 0) s.wall = MakeWall(scene, {0, 0, z}, {1, 2, 4});
        s.ball = MakeBall(scene, {-2, 0, z});
        if (i == 1) s.wall = MakeWall(scene, {0, 0, z}, {1, 2, 4});
        s.wallProbe = s.wall->AddComponent<Probe>();
        s.ballProbe = s.ball->AddComponent<Probe>();
        s.body = s.ball->GetComponent<Rigidbody>();
    }

    // Pressed against the wall for a second.
    for (int i = 0; i < 30; ++i) {
        // Set again before every step, because the contact takes the speed away. Without the push
        // the ball might not stay against the wall, and the stays counted below depend on an
        // unbroken touch.
        for (Setup& s : setups) s.body->SetVelocity({4, 0, 0});
        world.Step(kDt);
    }
    for (const Setup& s : setups) {
        SCOPED_TRACE(&s == &setups[0] ? "wall made first" : "ball made first");
        // These two are ASSERT because the enter reports are dereferenced further down. Exactly
        // one enter in 30 steps also shows that the touch never broke and began again.
        ASSERT_EQ(s.ballProbe->Count("CollisionEnter"), 1);
        ASSERT_EQ(s.wallProbe->Count("CollisionEnter"), 1);
        EXPECT_GT(s.ballProbe->Count("CollisionStay"), 10);
        // One touch is told to both sides, so a step that gives the ball a stay must give the wall
        // one too.
        EXPECT_EQ(s.ballProbe->Count("CollisionStay"), s.wallProbe->Count("CollisionStay"));
        // The wall is 1 m thick, so its near face is at x = -0.5. A ball of radius 0.5 should stop
        // with its centre near -1, and -0.9 leaves room for a little overlap.
        EXPECT_LT(s.ball->transform().position().x, -0.9f);  // the wall blocks

        const Report& atBall = *s.ballProbe->First("CollisionEnter");
        ExpectNear(atBall.normal, {-1, 0, 0});                       // from the wall towards the ball
        // The ball is still pressed in the last step, so the newest report is a stay and not an
        // exit.
        ExpectNear(s.ballProbe->reports.back().normal, {-1, 0, 0});  // and so on every stay
        EXPECT_EQ(atBall.other, s.wall->GetComponent<Collider>());
        // The wall has no Rigidbody, so the ball is given a null body but still gets the wall's
        // collider and object. Hooks must be ready for that null.
        EXPECT_EQ(atBall.otherBody, nullptr);
        EXPECT_EQ(atBall.thisCollider, s.ball->GetComponent<Collider>());
        EXPECT_GE(atBall.contactCount, 1);
        const Report& atWall = *s.wallProbe->First("CollisionEnter");
        ExpectNear(atWall.normal, {1, 0, 0});  // from the ball towards the wall
        // In the other direction both are filled in, since the ball does carry a body.
        EXPECT_EQ(atWall.otherBody, s.body);
        EXPECT_EQ(atWall.otherObject, s.ball);
        EXPECT_EQ(atBall.otherObject, s.wall);
    }

    // Pulling away at 6 m/s opens a gap within the ten steps. The exit must then be the ball's
    // last report, so no stay may follow it.
    for (Setup& s : setups) s.body->SetVelocity({-6, 0, 0});
    StepFor(world, 10);
    for (const Setup& s : setups) {
        EXPECT_EQ(s.ballProbe->Count("CollisionExit"), 1);
        EXPECT_EQ(s.wallProbe->Count("CollisionExit"), 1);
        EXPECT_EQ(s.ballProbe->reports.back().kind, "CollisionExit");
    }
}

// Both receivers have a body here, so each must get its own view of one impact: normal and
// relative velocity change sign between the two sides.
TEST_P(ContactReportsTest, TwoBallsHeadOnEachGetTheNormalFromTheOtherTowardsItselfAndTheImpactSpeed) {
    GameObject* left = MakeBall(scene, {-1.5f, 0, 0}, 0.5f, "left");
    GameObject* right = MakeBall(scene, {1.5f, 0, 0}, 0.5f, "right");
    auto* leftProbe = left->AddComponent<Probe>();
    auto* rightProbe = right->AddComponent<Probe>();
    left->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    right->GetComponent<Rigidbody>()->SetVelocity({-3, 0, 0});
    // The centres start 3 m apart and the balls touch at 1 m, so they close a gap of 2 m at 6 m/s.
    // That takes a third of a second, well within the twenty steps.
    StepFor(world, 20);
    ASSERT_EQ(leftProbe->Count("CollisionEnter"), 1);
    ASSERT_EQ(rightProbe->Count("CollisionEnter"), 1);
    ExpectNear(leftProbe->First("CollisionEnter")->normal, {-1, 0, 0});
    ExpectNear(rightProbe->First("CollisionEnter")->normal, {1, 0, 0});
    // Measured at the impact, before the solver stopped them.
    ExpectNear(leftProbe->First("CollisionEnter")->relativeVelocity, {6, 0, 0}, 0.01f);
    // The value is the receiver's velocity minus the other's: 3 - (-3) = 6 for the left ball and
    // -3 - 3 = -6 for the right one. After the solver had acted, the difference would be far
    // smaller.
    ExpectNear(rightProbe->First("CollisionEnter")->relativeVelocity, {-6, 0, 0}, 0.01f);
    EXPECT_EQ(leftProbe->First("CollisionEnter")->otherBody, right->GetComponent<Rigidbody>());
}

// Two things are checked at once: a touch that began with no listener must still be reported to
// one added later, and a collider on a child object must report to the object that holds the body.
TEST_P(ContactReportsTest, AListenerAddedDuringATouchHearsItGoOnAndAListenerOnTheBodyHearsItsChild) {
    class HearsStay : public Component {
    public:
        int stays = 0;
        void OnCollisionStay(const Collision&) override { ++stays; }
    };
    MakeWall(scene, {0, 0, 0}, {1, 2, 4});
    GameObject* mount = scene.CreateGameObject("mount");
    // With its centre at -0.95 a sphere of radius 0.5 reaches x = -0.45, which is 0.05 m inside
    // the wall's face at -0.5. The touch therefore exists from the first step.
    mount->transform().SetPosition({-0.95f, 0, 0});
    mount->AddComponent<Rigidbody>();
    scene.CreateGameObject("member", &mount->transform())->AddComponent<SphereCollider>();
    StepFor(world, 2);  // touching, heard by nobody

    auto* listener = mount->AddComponent<HearsStay>();
    StepFor(world, 3);
    // Three steps give three stays, so the first step after the listener is added already counts.
    // The touch is old by then and goes on as a stay.
    EXPECT_EQ(listener->stays, 3);
}

TEST_P(ContactReportsTest, TriggerReportsEnterOnceStayOnEveryStepAndExitOnceWithoutBlocking) {
    GameObject* zone = MakeWall(scene, {0, 0, 0}, {4, 2, 4}, "zone");
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneProbe = zone->AddComponent<Probe>();
    // The ball starts inside the zone, which spans x from -2 to 2, so the first step already
    // brings the enter.
    GameObject* ball = MakeBall(scene, {0.5f, 0, 0});
    auto* ballProbe = ball->AddComponent<Probe>();

    StepFor(world, 5);
    EXPECT_EQ(zoneProbe->Count("TriggerEnter"), 1);
    // Five steps make one enter and four stays: the step that reports the enter does not report a
    // stay as well.
    EXPECT_EQ(zoneProbe->Count("TriggerStay"), 4);
    EXPECT_EQ(ballProbe->Count("TriggerEnter"), 1);
    EXPECT_EQ(ballProbe->Count("TriggerStay"), 4);
    // A trigger overlap must not also be reported as a collision.
    EXPECT_EQ(zoneProbe->Count("CollisionEnter"), 0);
    EXPECT_EQ(zoneProbe->First("TriggerEnter")->other, ball->GetComponent<Collider>());

    // Straight through and out: a trigger never blocks.
    ball->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    // The ball leaves the zone once its centre passes x = 2 + 0.5 = 2.5. The check for more than
    // 3.0 shows that it went clear through and was not held at the edge.
    StepFor(world, 15);
    EXPECT_GT(ball->transform().position().x, 3.0f);
    EXPECT_EQ(zoneProbe->Count("TriggerExit"), 1);
    EXPECT_EQ(ballProbe->Count("TriggerExit"), 1);
    EXPECT_EQ(zoneProbe->reports.back().kind, "TriggerExit");
}

// Switching a body between kinematic and dynamic could rebuild its contacts. The zone must not
// notice: no exit and no second enter while the overlap itself goes on.
TEST_P(ContactReportsTest, KinematicBodyEntersStaticTriggersAndKeepsTheTouchWhenItTurnsDynamic) {
    GameObject* zone = MakeWall(scene, {0, 0, 0}, {4, 2, 4}, "zone");
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneProbe = zone->AddComponent<Probe>();
    GameObject* ball = MakeBall(scene, {-5, 0, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    StepFor(world, 60);  // long enough for a still body to fall asleep
    for (int i = 1; i <= 5; ++i) {
        // The targets are x = -4, -3, -2, -1 and 0. The zone begins at x = -2 and the ball has
        // radius 0.5, so the overlap starts with the third target and the ball ends in the middle.
        body->MovePosition({-5.0f + i, 0, 0});
        world.Step(kDt);
    }
    EXPECT_EQ(zoneProbe->Count("TriggerEnter"), 1);
    // The number of stays up to here may differ between backends, so it is stored and only the
    // growth from this point is compared.
    const int staysBefore = zoneProbe->Count("TriggerStay");  // Box2D hears the enter a step later

    body->SetIsKinematic(false);  // the round starts
    world.Step(kDt);
    body->SetIsKinematic(true);  // and pauses
    StepFor(world, 2);
    EXPECT_EQ(zoneProbe->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneProbe->Count("TriggerExit"), 0);
    // One dynamic step and two kinematic ones make three stays. A touch dropped by either switch
    // would lose a stay or add an enter.
    EXPECT_EQ(zoneProbe->Count("TriggerStay"), staysBefore + 3);

    // At 3.5 the ball's near side is at x = 3, clear of the zone's face at x = 2.
    body->MovePosition({3.5f, 0, 0});
    world.Step(kDt);  // the move; the next step sees that it left
    world.Step(kDt);
    EXPECT_EQ(zoneProbe->Count("TriggerExit"), 1);
}

// A sleeping body may be skipped by the simulation, so a change made beside it has to reach it all
// the same. Each case changes only the trigger or the layer rules and never touches the ball.
TEST_P(ContactReportsTest, ATriggerMadeMovedRemovedOrLetInBesideASleepingBodyIsHeardByIt) {
    enum class Change { Made, MovedOnto, Removed, LetInByTheLayers };
    struct Case {
        const char* name;
        Change change;
        const char* heard;
    };
    const Case cases[] = {{"made over it", Change::Made, "TriggerEnter"},
                          {"moved onto it", Change::MovedOnto, "TriggerEnter"},
                          {"removed from round it", Change::Removed, "TriggerExit"},
                          {"let in by the layers", Change::LetInByTheLayers, "TriggerEnter"}};
    constexpr int kZoneLayer = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer rules are shared by all scenes, so they are reset for each case. Otherwise a
        // pair ignored in one case could carry over into the next.
        PhysicsLayers::ResetToDefaults();
        Scene s;
        PhysicsWorld& w = s.Extension<PhysicsWorld>();
        auto makeZone = [&](Vec3 at) {
            GameObject* zone = MakeWall(s, at, {2, 2, 2}, "zone");
            zone->GetComponent<Collider>()->SetIsTrigger(true);
            return zone;
        };
        makeZone({6, 0, 6});  // an old trigger a few metres off, asleep like the body
        GameObject* zone = nullptr;
        // For Made the pointer stays null, and the zone is first created in the switch below.
        // MovedOnto starts 8 m away; the other two start round the origin, where the ball will be.
        if (c.change != Change::Made)
            zone = makeZone(c.change == Change::MovedOnto ? Vec3{-8, 0, 0} : Vec3{});
        if (c.change == Change::LetInByTheLayers) {
            zone->SetLayer(kZoneLayer);
            // The pair is shut before the ball exists and before any step, so the ball cannot hear
            // the zone early, although the two overlap from the start.
            PhysicsLayers::IgnoreLayerCollision(kZoneLayer, 0, true);
        }
        auto* probe = MakeBall(s, {})->AddComponent<Probe>();
        StepFor(w, 60);  // long enough for the still body to fall asleep
        // In the Removed case the ball has already heard an enter and stays from the zone.
        // Clearing them leaves only what the change itself causes.
        probe->reports.clear();

        switch (c.change) {
            case Change::Made:
                makeZone({});
                break;
            case Change::MovedOnto:
                zone->transform().SetPosition({});
                break;
            case Change::Removed:
                s.Destroy(zone);
                // Destroy only marks the object, and the flush carries it out. Without it the zone
                // would still be there during the next steps.
                s.FlushDestroyed();
                break;
            case Change::LetInByTheLayers:
                PhysicsLayers::IgnoreLayerCollision(kZoneLayer, 0, false);
                break;
        }
        // Two steps leave room for a backend that hears a touch one step later, and the count of
        // exactly one still catches a repeated report.
        StepFor(w, 2);
        EXPECT_EQ(probe->Count(c.heard), 1);
    }
}

// The collider sits on a child and the body on its parent. Both objects have a probe, and both
// must hear the same trigger and collision.
TEST_P(ContactReportsTest, ReportsReachTheRigidBodysObjectAndTheChildColliderObject) {
    GameObject* mount = scene.CreateGameObject("mount");
    mount->AddComponent<Rigidbody>();
    auto* mountProbe = mount->AddComponent<Probe>();
    GameObject* member = scene.CreateGameObject("member", &mount->transform());
    auto* capsule = member->AddComponent<CapsuleCollider>();
    auto* memberProbe = member->AddComponent<Probe>();
    GameObject* zone = MakeWall(scene, {0, 0, 0}, {2, 2, 2}, "zone");
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    // The near face is at x = 2.5, out of reach in the first step, so that step can only bring the
    // trigger's enter.
    GameObject* wall = MakeWall(scene, {3, 0, 0}, {1, 2, 4});

    world.Step(kDt);
    EXPECT_EQ(mountProbe->Count("TriggerEnter"), 1);
    EXPECT_EQ(memberProbe->Count("TriggerEnter"), 1);

    mount->GetComponent<Rigidbody>()->SetVelocity({20, 0, 0});
    StepFor(world, 10);
    ASSERT_EQ(mountProbe->Count("CollisionEnter"), 1);
    EXPECT_EQ(memberProbe->Count("CollisionEnter"), 1);
    // The body names which of its colliders touched: the game finds the member through it.
    EXPECT_EQ(mountProbe->First("CollisionEnter")->thisCollider, capsule);
    EXPECT_EQ(mountProbe->First("CollisionEnter")->other, wall->GetComponent<Collider>());
}

// Looks at the world from inside its own report.
class StepWatcher : public Component {
public:
    // Starts as true so that a missing report fails the test: only a hook that runs outside the
    // step can set it to false.
    bool sawInsideStep = true;
    Vec3 positionSeen;
    void OnCollisionEnter(const Collision&) override {
        sawInsideStep = physics::InsideStep();
        positionSeen = transform().position();
    }
};

TEST_P(ContactReportsTest, ReportsArriveAfterTheStepWithTransformsAlreadyWritten) {
    MakeWall(scene, {0, 0, 0}, {1, 2, 4});
    GameObject* ball = MakeBall(scene, {-2, 0, 0});
    auto* watcher = ball->AddComponent<StepWatcher>();
    auto* body = ball->GetComponent<Rigidbody>();
    // The loop ends with the step that delivers the first enter. Further steps could move the body
    // and spoil the comparison with the position stored in the hook.
    for (int i = 0; i < 30 && watcher->sawInsideStep; ++i) {
        body->SetVelocity({4, 0, 0});
        world.Step(kDt);
    }
    EXPECT_FALSE(watcher->sawInsideStep);
    // Compared exactly, not nearly: the hook must have read the very position the body ended the
    // step with.
    EXPECT_EQ(watcher->positionSeen.x, body->position().x);
}

// Destroys what touched it and drops a new ball a little way back, from inside the report.
class Shredder : public Component {
public:
    int destroyed = 0;
    void OnCollisionEnter(const Collision& c) override {
        Scene& scene = gameObject().scene();
        // A collider without a body gives a null rigidbody, and such touches are ignored.
        GameObject* other = c.rigidbody ? &c.rigidbody->gameObject() : nullptr;
        if (!other) return;
        ++destroyed;
        // The collider is switched off at once, while the two Destroy calls only mark. This keeps
        // the doomed ball from touching the wall again in the steps before the flush.
        other->GetComponent<Collider>()->SetEnabled(false);
        scene.Destroy(other->GetComponent<Rigidbody>());
        scene.Destroy(other);
        // The marked object still exists until the flush, so its position can be read here. The
        // new ball starts 3 m back and moves only along z, so it never reaches the wall and sets
        // off another round.
        GameObject* fresh = MakeBall(scene, other->transform().position() + Vec3{-3, 0, 0}, 0.5f, "fresh");
        fresh->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    }
};

// Eight balls hit one wall at nearly the same time, so the hook removes and adds bodies while
// other reports may still be waiting to be delivered.
TEST_P(ContactReportsTest, HooksThatDestroyAndCreateBodiesDuringTheDispatchAreSafe) {
    GameObject* wall = MakeWall(scene, {0, 0, 0}, {1, 2, 40});
    auto* shredder = wall->AddComponent<Shredder>();
    std::vector<Probe*> probes;
    for (int i = 0; i < 8; ++i) {
        // The balls stand at z = -14, -10 and so on up to 14, within the wall's ends at -20 and
        // 20. They start 0.2 m short of touching, so all hit within the first steps.
        GameObject* ball = MakeBall(scene, {-1.2f, 0, -14.0f + 4.0f * i});
        ball->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
        probes.push_back(ball->AddComponent<Probe>());
    }
    StepFor(world, 10);
    // Flushed only after ten steps, so marked objects live through several of them. The second ten
    // run after the real deletion.
    scene.FlushDestroyed();
    StepFor(world, 10);
    // Exactly one per ball: none was reported again while it waited to be deleted, and no fresh
    // ball hit the wall.
    EXPECT_EQ(shredder->destroyed, 8);
    EXPECT_EQ(world.bodyCount(), 8);  // the fresh ones
    // Eight fresh balls and the wall.
    EXPECT_EQ(world.colliderCount(), 9);
    // The fresh balls live on: they move away along z.
    GameObject* fresh = scene.Find("fresh");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->GetComponent<Rigidbody>()->velocity().z, 0.0f);
}

// The hook asks for a new step while the reports of the current one are being handed out. The call
// must come back with an error in the log instead of starting a step within a step.
TEST_P(ContactReportsTest, StepCalledFromAReportIsRefusedWithAnError) {
    class Restepper : public Component {
    public:
        void OnTriggerEnter(Collider&) override { gameObject().scene().Extension<PhysicsWorld>().Step(kDt); }
    };
    GameObject* zone = MakeWall(scene, {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    zone->AddComponent<Restepper>();
    MakeBall(scene, {0, 0, 0});
    // Made before the step, since the message is logged while that step's reports are delivered.
    LogCapture log;
    world.Step(kDt);
    EXPECT_TRUE(log.Contains("Step called from a contact report"));
}

TEST_P(ContactReportsTest, ColliderThatLeavesTheSimulationInsideATriggerReportsExitToTheTrigger) {
    GameObject* zone = MakeWall(scene, {0, 0, 0}, {4, 2, 4}, "zone");
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneProbe = zone->AddComponent<Probe>();
    GameObject* ball = MakeBall(scene, {0, 0, 0});
    auto* ballProbe = ball->AddComponent<Probe>();
    world.Step(kDt);
    ASSERT_EQ(zoneProbe->Count("TriggerEnter"), 1);

    // The collider still exists but is no longer simulated. The zone must be told, or it would
    // count a pooled member as inside for good.
    ball->SetActive(false);  // a pooled member
    world.Step(kDt);
    EXPECT_EQ(zoneProbe->Count("TriggerExit"), 1);
    EXPECT_EQ(zoneProbe->reports.back().other, ball->GetComponent<Collider>());
    EXPECT_EQ(ballProbe->Count("TriggerExit"), 0);  // an inactive object hears nothing

    ball->SetActive(true);
    world.Step(kDt);
    // The exit closed the first touch, so coming back at the same place is a new touch with its
    // own enter.
    EXPECT_EQ(zoneProbe->Count("TriggerEnter"), 2);
}

// Here the exit cannot wait for the next step, because the collider would be gone by then. It has
// to be sent during the flush, while the pointer in it still names a living collider.
TEST_P(ContactReportsTest, ColliderDestroyedWhileTouchingReportsExitToTheOtherSideBeforeItIsDeleted) {
    struct Case {
        const char* name;
        bool trigger;      // the wall is a trigger volume
        bool wholeObject;  // the ball's object goes, or only its collider
        const char* exitKind;
    };
    const Case cases[] = {
        {"solid, object destroyed", false, true, "CollisionExit"},
        {"solid, collider destroyed", false, false, "CollisionExit"},
        {"trigger, object destroyed", true, true, "TriggerExit"},
        {"trigger, collider destroyed", true, false, "TriggerExit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene local;
        PhysicsWorld& w = local.Extension<PhysicsWorld>();
        GameObject* wall = MakeWall(local, {0, 0, 0}, {1, 2, 4});
        wall->GetComponent<Collider>()->SetIsTrigger(c.trigger);
        auto* wallProbe = wall->AddComponent<Probe>();
        // The trigger case puts the ball in the middle of the wall. A solid wall would push it out
        // from there, so the solid case overlaps by only 0.05 m.
        GameObject* ball = MakeBall(local, {c.trigger ? 0.0f : -0.95f, 0, 0});
        Collider* ballCollider = ball->GetComponent<Collider>();
        w.Step(kDt);
        // The single report is the enter. Fixing the number here lets the total of two at the end
        // mean one enter and one exit.
        ASSERT_EQ(wallProbe->reports.size(), 1u);

        if (c.wholeObject)
            local.Destroy(ball);
        else
            local.Destroy(ballCollider);
        local.FlushDestroyed();  // the end of the frame: the collider is deleted here
        // Checked before any further step, which proves that the flush itself sent the exit.
        ASSERT_EQ(wallProbe->Count(c.exitKind), 1);
        EXPECT_EQ(wallProbe->reports.back().other, ballCollider);  // compared, never read

        StepFor(w, 2);  // and nothing more comes of the deleted collider
        EXPECT_EQ(wallProbe->Count(c.exitKind), 1);
        // Two steps later the total is unchanged, so no late stay or second exit was made for the
        // deleted collider.
        EXPECT_EQ(wallProbe->reports.size(), 2u);
    }
}

TEST_P(ContactReportsTest, SolidColliderTurnedTriggerEndsTheContactAndEntersAsATrigger) {
    GameObject* wall = MakeWall(scene, {0, 0, 0}, {1, 2, 4});
    auto* wallProbe = wall->AddComponent<Probe>();
    GameObject* ball = MakeBall(scene, {-0.95f, 0, 0});
    world.Step(kDt);
    ASSERT_EQ(wallProbe->Count("CollisionEnter"), 1);

    // The overlap stays the same and only its kind changes, so the old touch must be closed as a
    // collision before a new one runs as a trigger.
    wall->GetComponent<Collider>()->SetIsTrigger(true);
    StepFor(world, 2);
    EXPECT_EQ(wallProbe->Count("CollisionExit"), 1);
    EXPECT_EQ(wallProbe->Count("TriggerEnter"), 1);
    // Of the two steps the first brings the trigger's enter, which leaves one stay for the second.
    EXPECT_EQ(wallProbe->Count("TriggerStay"), 1);
    EXPECT_EQ(wallProbe->First("TriggerEnter")->other, ball->GetComponent<Collider>());
}

TEST_P(ContactReportsTest, RemountingAColliderOnAnotherBodyKeepsItsTouchWithoutNewEnter) {
    GameObject* zone = MakeWall(scene, {0, 0, 0}, {6, 2, 6}, "zone");
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneProbe = zone->AddComponent<Probe>();
    GameObject* first = scene.CreateGameObject("first");
    first->AddComponent<Rigidbody>();
    GameObject* second = scene.CreateGameObject("second");
    second->transform().SetPosition({1, 0, 0});
    second->AddComponent<Rigidbody>();
    GameObject* member = scene.CreateGameObject("member", &first->transform());
    member->AddComponent<CapsuleCollider>();
    world.Step(kDt);

    // The zone spans x from -3 to 3, so the member is well inside it beside either body, at x = 0
    // or at x = 1. Only the owning body changes.
    member->transform().SetParent(&second->transform(), false);
    StepFor(world, 3);
    EXPECT_EQ(zoneProbe->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneProbe->Count("TriggerExit"), 0);
    // Three stays in three steps: not even the step right after the move may miss one.
    EXPECT_EQ(zoneProbe->Count("TriggerStay"), 3);
}

TEST_P(ContactReportsTest, AColliderRemountedOntoABodyThatHearsStaysIsHeardStayingFromThen) {
    // Nobody hears the stays of the touch until its collider moves to a body whose object does:
    // no object's hooks change, only which body the collider reports to.
    class HearsTriggerStay : public Component {
    public:
        int stays = 0;
        void OnTriggerStay(Collider&) override { ++stays; }
    };
    GameObject* zone = MakeWall(scene, {0, 0, 0}, {6, 2, 6}, "zone");
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* first = scene.CreateGameObject("first");
    first->AddComponent<Rigidbody>();
    GameObject* second = scene.CreateGameObject("second");
    second->transform().SetPosition({1, 0, 0});
    second->AddComponent<Rigidbody>();
    // The listener sits on the second body's object, while the member starts under the first. The
    // touch is therefore running but reported to nobody who wants stays.
    auto* listener = second->AddComponent<HearsTriggerStay>();
    GameObject* member = scene.CreateGameObject("member", &first->transform());
    member->AddComponent<CapsuleCollider>();
    StepFor(world, 3);
    EXPECT_EQ(listener->stays, 0);

    member->transform().SetParent(&second->transform(), false);
    StepFor(world, 4);
    // All four steps count, so the new receiver is taken into account from the first step after
    // the move.
    EXPECT_EQ(listener->stays, 4);
    member->transform().SetParent(&first->transform(), false);
    StepFor(world, 2);
    // Back on the first body the touch goes on, but the second object must hear no more of it, so
    // the count stays at four.
    EXPECT_EQ(listener->stays, 4);
}

// The TEST_P bodies above run only through this line, once for each backend. An expected count
// must therefore hold on both, even where one of them notices a touch a step later.
MOBTOWN_ON_BOTH_BACKENDS(ContactReportsTest);

}  // namespace
}  // namespace mobtown::physics_test
