// Walls and rooms: a crowd member pressed against a wall slides along it towards its leader at
// full speed; a room tells the looters inside that they are in it and where its doors are.
#include "WorldFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/crowd/AgentPhysicsMountPoint.h"
#include "game/crowd/LooterController.h"
#include "game/world/Obstacle.h"
#include "game/world/RoomField.h"

namespace mobtown {
namespace {

// The first test lets the physics push a member against a wall and measures how fast it slides.
// The second hands the obstacle contacts built by hand, so that collider, body and normal can each
// be changed alone.
class Walls : public WorldFixture {
protected:
    // A wall 40 m long across the member's way, its near face at z = 4.5.
    void Wall(bool obstacle) {
        GameObject* go = scene->CreateGameObject("Wall");
        go->SetTag("Obstacle");
        go->transform().SetPosition({0, 0, 5});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({40, 3, 1});
        box->SetCenter({0, 1.5f, 0});
        // The same tagged box can be built with or without the component, so a difference between
        // two runs comes from Obstacle itself.
        if (obstacle) go->AddComponent<Obstacle>();
    }
};

TEST_F(Walls, AMemberPressedAgainstAWallSlidesAlongItTowardsItsLeaderAtFullSpeed) {
    // Index 0 holds the run with the bare wall and index 1 the run with the obstacle.
    float slid[2] = {};
    float speed = 0;
    for (bool obstacle : {false, true}) {
        Restart();
        Wall(obstacle);
        // The leader stands beyond the wall, ahead and to the side; the member is just short of it.
        LooterBellWether& g = Group(1, {12, 0, 12}, 1);
        Game::SetState(GameState::Running);
        g.controller->StartPlay();
        AgentPhysicsMountPoint& body = *Members(g)[0]->physicsHost;
        // The start is 2 m short of the wall's near face, which leaves room to get up to speed
        // before the contact.
        body.transform().SetPosition({0, 0, 2.5f});
        Frames(45);  // off, and at the wall
        // Measuring too early would record the approach and not the slide, so the test stops
        // unless the member has reached the wall.
        ASSERT_GT(body.transform().position().z, 3.7f) << "pressed against the wall";
        speed = g.controller->MoveSpeed();
        const float x0 = body.transform().position().x;
        Frames(15);  // half a second
        EXPECT_LT(body.transform().position().z, 4.5f) << "the wall holds";
        slid[obstacle ? 1 : 0] = (body.transform().position().x - x0) / 0.5f;
    }
    EXPECT_GT(slid[1], 0.95f * speed) << "with the obstacle: " << slid[1] << " m/s of " << speed;
    // A member at (0, 4) heading straight for (12, 12) has 12 / sqrt(12² + 8²), about 0.83, of its
    // speed along the wall. That share shrinks as it slides closer to the leader's x, so a bare
    // wall stays under 0.9.
    EXPECT_LT(slid[0], 0.9f * speed) << "a bare wall eats the part of the speed into it: " << slid[0];
}

TEST_F(Walls, OnlyAMemberPushingIntoTheWallIsRedirected) {
    Wall(true);
    LooterBellWether& g = Group(1, {12, 0, 12}, 1);
    AgentPhysicsMountPoint& body = *Members(g)[0]->physicsHost;
    body.transform().SetPosition({0, 0, 4});
    // The body moves straight at the wall, so taking out the part into the wall would leave
    // nothing. The redirect has to turn the whole 3 m/s sideways, to about (3, 0, 0).
    body.rigidbody()->SetVelocity({0, 0, 3});
    Obstacle* wall = scene->roots()[0]->GetComponentInChildren<Obstacle>();
    for (GameObject* root : scene->roots())
        if (root->name() == "Wall") wall = root->GetComponent<Obstacle>();
    ASSERT_TRUE(wall);
    Collision c;
    c.collider = Members(g)[0]->AgentCollider;
    c.rigidbody = body.rigidbody();
    c.gameObject = &body.gameObject();
    c.contactCount = 1;
    c.contacts[0].normal = {0, 0, 1};  // from the member into the wall

    wall->OnCollisionEnter(c);
    // The value is optional and is read below, so the test must stop if none was set.
    ASSERT_TRUE(body.velocityModify);
    EXPECT_NEAR(body.velocityModify->z, 0, 1e-4f) << "nothing left into the wall";
    EXPECT_NEAR(body.velocityModify->Length(), 3, 1e-3f) << "at the body's speed";
    EXPECT_GT(body.velocityModify->x, 0) << "towards the leader's side";

    // Cleared so that the earlier redirect cannot pass for one made by the next contact.
    body.velocityModify.reset();
    c.contacts[0].normal = {0, 0, -1};  // the leader lies away from this wall
    wall->OnCollisionStay(c);
    EXPECT_FALSE(body.velocityModify);

    c.contacts[0].normal = {0, 0, 1};
    // The rigid body in the contact is still the member's, so it is the collider alone that rules
    // this contact out.
    c.collider = g.GetComponent<CapsuleCollider>();  // the leader's own body
    wall->OnCollisionEnter(c);
    EXPECT_FALSE(body.velocityModify) << "only members slide";

    LogCapture log;
    c.collider = Members(g)[0]->AgentCollider;
    // The collider is a member's again, which gets past the check above and on to the search for
    // the mount point on the body.
    c.rigidbody = g.GetComponent<Rigidbody>();  // a body that carries no members
    wall->OnCollisionEnter(c);
    EXPECT_TRUE(log.Contains("can't find physics mount point"));
}

class Rooms : public WorldFixture {
protected:
    // Builds a trigger box 10 m square around the origin, with one child object for each door
    // position given.
    RoomField& Room(const std::vector<Vec3>& enter, const std::vector<Vec3>& exit) {
        GameObject* go = scene->CreateGameObject("Room");
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({10, 3, 10});
        box->SetIsTrigger(true);
        auto* room = go->AddComponent<RoomField>();
        for (const Vec3& p : enter) {
            GameObject* door = scene->CreateGameObject("In", &go->transform());
            door->transform().SetPosition(p);
            room->EnterRoomTrans.push_back(&door->transform());
        }
        for (const Vec3& p : exit) {
            GameObject* door = scene->CreateGameObject("Out", &go->transform());
            door->transform().SetPosition(p);
            room->ExitRoomTrans.push_back(&door->transform());
        }
        // The points are taken from the door transforms, so this must come after both lists are
        // filled.
        room->TakeDoorPoints();
        return *room;
    }
};

TEST_F(Rooms, TheDoorsNearestAndTowardsTheLeaderWithTiesToTheFirst) {
    RoomField& room = Room({{0, 1, 4}, {4, 0, 0}, {-4, 0, 0}}, {{0, 0, 6}, {6, 0, 0}, {-6, 0, 0}});
    EXPECT_EQ(room.EnterRoomPoints[0], (Vec3{0, 0, 4})) << "on the ground";
    LooterBellWether& g = Group(1, {-30, 0, 0}, 1);
    Transform& agent = Members(g)[0]->transform();
    // From (3, 0, 1) the way in at (4, 0, 0) is 1.4 m off and the next nearest 4.2 m. The nearest
    // way out is at (6, 0, 0), but the leader stands at x = -30, so ExitPos picks the far side.
    agent.SetPosition({3, 0, 1});
    EXPECT_EQ(room.EnterPos(agent), (Vec3{4, 0, 0}));
    EXPECT_EQ(room.NearbyDoorPos(agent), (Vec3{6, 0, 0}));
    EXPECT_EQ(room.ExitPos(agent, g), (Vec3{-6, 0, 0})) << "the door on the leader's side";
    agent.SetPosition({0, 0, 0});
    EXPECT_EQ(room.EnterPos(agent), (Vec3{0, 0, 4})) << "three at 4 m: the first";
    EXPECT_EQ(room.NearbyDoorPos(agent), (Vec3{0, 0, 6})) << "three at 6 m: the first";

    // A room without doors has no point to offer, and each of the three queries answers with zero.
    RoomField& bare = Room({}, {});
    EXPECT_EQ(bare.EnterPos(agent), Vec3::Zero());
    EXPECT_EQ(bare.NearbyDoorPos(agent), Vec3::Zero());
    EXPECT_EQ(bare.ExitPos(agent, g), Vec3::Zero());
    // This holds because no other room is created between the two.
    EXPECT_EQ(bare.RoomFieldID(), room.RoomFieldID() + 1) << "ids count up";
}

TEST_F(Rooms, ALooterWalkingInKnowsItsRoomUntilItWalksOut) {
    RoomField& room = Room({{0, 0, 4}}, {{0, 0, 6}});
    LooterBellWether& g = Group(1, {-30, 0, 0}, 1);
    Game::SetState(GameState::Running);
    LooterAgent& member = *Members(g)[0];
    AgentPhysicsMountPoint& body = *member.physicsHost;
    body.transform().SetPosition({0, 0, 0});
    // Moving the body reports nothing by itself; the room learns of it when the physics steps.
    Frames(2);
    EXPECT_EQ(member.CurrentRoomField, &room);
    EXPECT_GE(room.looterCount, 1);
    // The box ends at z = 5, so the member is now 15 m outside it.
    body.transform().SetPosition({0, 0, 20});
    Frames(2);
    EXPECT_EQ(member.CurrentRoomField, nullptr);
    EXPECT_EQ(room.looterCount, 0);
}

}  // namespace
}  // namespace mobtown
