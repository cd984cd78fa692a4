// The player's controller: the leader stands until the stick is first touched, then turns
// towards the stick at its turning rate and runs forward; releasing the stick keeps heading
// and speed; stopped input reads zero even with a finger held.
#include <cmath>

#include "ControllerFixture.h"
#include "content/scenarios/CrowdScenario.h"
#include "game/data/DataManager.h"

namespace mobtown {
namespace {

// Tests of how the player's leader turns stick input into movement. A test makes a group through
// the fixture, pushes or releases the stick, advances a number of frames, and then reads the
// leader's heading, velocity and kinematic flag. Playing and standing show up in the body: a
// standing leader is kinematic, while a playing one is dynamic and has no drag. Input has to be
// set before the frames that should react to it.
class PlayerSteering : public ControllerFixture {};

TEST_F(PlayerSteering, BeforeTheFirstTouchThePlayerStandsWhileTheComputersMove) {
    Player& player = PlayerGroup();
    // The computer group is the control: it shares the scene and the frames with the player, so
    // its movement shows that time and physics ran and that the player stood still for lack of a
    // touch.
    LooterBellWether& computer = crowd->AddGroup(1, {20, 0, 0}, 2);
    computer.gameObject().AddComponent<ScenarioWanderer>();
    computer.controller->StartPlay();
    const Vec3 playerAt = player.transform().position(), computerAt = computer.transform().position();
    Frames(30);
    EXPECT_FALSE(player.IsStartPlay());
    EXPECT_TRUE(player.mRigidbody()->isKinematic());
    EXPECT_LT(Vec3::Distance(player.transform().position(), playerAt), 1e-3f);
    EXPECT_GT(Vec3::Distance(computer.transform().position(), computerAt), 1.0f);
}

TEST_F(PlayerSteering, TheStickTurnsTheLeaderOverSeveralFramesThenDrivesItForward) {
    struct Case {
        Vec2 push;
        float heading;  ///< degrees about the vertical axis: +z is 0, +x is 90
        const char* where;
    };
    // The leader starts facing the world's back (180); the stick's vertical axis is world +z.
    const Case cases[] = {{{50, 0}, 90, "right"},
                          {{0, 50}, 0, "up"},
                          {{-50, 0}, -90, "left"},
                          {{400, 0}, 90, "far right (clamped)"}};
    for (const Case& c : cases) {
        // A leader keeps its heading, so a second case in the same scene would start from the
        // first one's result. The test framework still tears down once more at the end, hence
        // SetUp must follow here.
        TearDown();
        SetUp();
        Player& player = PlayerGroup();
        Push(c.push);
        Frames(1);
        ASSERT_TRUE(player.IsStartPlay()) << c.where;
        EXPECT_FALSE(player.mRigidbody()->isKinematic());
        EXPECT_FLOAT_EQ(player.mRigidbody()->drag(), 0);
        // The remainder folds the difference into -180 to 180, so equal directions written
        // differently agree: 270 against -90 differs by 360, which gives 0. From the starting 180,
        // the way to "up" is 180 degrees and to either side 90.
        const float afterOne = std::abs(std::remainder(Heading(player) - c.heading, 360.0f));
        EXPECT_GT(afterOne, 5.0f) << c.where << ": one frame does not finish the turn";
        // The turn is finished by now, so what remains is compared with the target itself, within
        // half a degree.
        Frames(60);
        EXPECT_NEAR(std::remainder(Heading(player) - c.heading, 360.0f), 0, 0.5f) << c.where;
        const Vec3 v = player.mRigidbody()->velocity();
        // Subtracting the vectors checks direction and speed together: a leader sliding sideways
        // at the right speed would fail as surely as one running forward too slowly.
        EXPECT_NEAR((v - player.transform().forward() * player.MoveSpeed()).Length(), 0, 1e-3f) << c.where;
        // The stored direction has length 1 whatever the push, so the push of 400 must not yield a
        // longer direction than the push of 50.
        EXPECT_NEAR(player.CurrentDirection.Length(), 1, 1e-5f);
    }
}

TEST_F(PlayerSteering, TheTurnTakesLongerWithASlowerTurningRate) {
    float afterTenFrames[2];
    // Both runs have the same 90 degrees to turn. After ten frames the rate of 2 must have at
    // least 5 degrees more left than the rate of 8, a margin that rounding cannot produce.
    const float rates[2] = {2, 8};
    for (int i = 0; i < 2; ++i) {
        TearDown();
        SetUp();
        Player& player = PlayerGroup();
        // Set before the push, so that the first turning frame already uses this rate.
        player.RotateSpeed = rates[i];
        Push({50, 0});
        Frames(10);
        afterTenFrames[i] = std::abs(std::remainder(Heading(player) - 90, 360.0f));
    }
    EXPECT_GT(afterTenFrames[0], afterTenFrames[1] + 5);
}

TEST_F(PlayerSteering, ReleasingTheStickKeepsTheHeadingAndTheSpeed) {
    Player& player = PlayerGroup();
    Push({50, 0});
    // Long enough for the turn to end. Released in mid-turn, the leader would offer no settled
    // heading to compare with.
    Frames(60);
    const float heading = Heading(player);
    const float speed = player.mRigidbody()->velocity().Length();
    Release();
    Frames(30);
    EXPECT_TRUE(player.IsStartPlay());
    EXPECT_NEAR(Heading(player), heading, 1e-3f);
    EXPECT_NEAR(player.mRigidbody()->velocity().Length(), speed, 1e-3f);
    // Without this a leader that had not moved at all would pass, since zero speed before equals
    // zero speed after.
    EXPECT_GT(speed, 0);
}

TEST_F(PlayerSteering, StoppedInputReadsZeroAndDoesNotStartTheLeader) {
    Player& player = PlayerGroup();
    // Input is stopped before the finger goes down, so the push of the next line arrives while the
    // stick is off.
    Stick().StopInput();
    Push({50, 0});
    Frames(5);
    EXPECT_EQ(Stick().Movement(), Vec3::Zero());
    EXPECT_FALSE(player.IsStartPlay());
    Stick().StartInput();
    // The old finger is lifted and a frame passes before the next push, which makes that push a
    // new touch and not the rest of the one made while input was stopped.
    Release();
    Frames(1);
    Push({0, 50});
    Frames(1);
    EXPECT_TRUE(player.IsStartPlay()) << "input started again";
}

TEST_F(PlayerSteering, StopPlayStandsTheGroupAndTheNextTouchStartsItAgain) {
    Player& player = PlayerGroup(4);
    Push({50, 0});
    Frames(5);
    player.StopPlay();
    EXPECT_FALSE(player.IsStartPlay());
    EXPECT_TRUE(player.mRigidbody()->isKinematic());
    // Standing goes with a drag of 10, running with 0, as the steering test checks after the first
    // touch.
    EXPECT_FLOAT_EQ(player.mRigidbody()->drag(), 10);
    for (AgentPhysicsMountPoint* body : player.agentMountPoints())
        EXPECT_TRUE(body->rigidbody()->isKinematic());
    Frames(1);  // the finger is still down: it starts again
    EXPECT_TRUE(player.IsStartPlay());
    for (AgentPhysicsMountPoint* body : player.agentMountPoints())
        EXPECT_FALSE(body->rigidbody()->isKinematic());
}

TEST_F(PlayerSteering, SetSkillCopiesThePlayersDataSet) {
    Player& player = PlayerGroup();
    const PlayerSkillInfo* data = DataManager::PlayerData();
    ASSERT_NE(data, nullptr) << "the shipped Data/Player";
    // Values of -1 are written first so that the later comparison proves a copy; otherwise the
    // leader might simply have held the data set's values from its creation.
    player.MoveSpeedRange = {-1, -1};
    player.RotateSpeed = -1;
    player.growThreshold = -1;
    player.SetSkill();
    EXPECT_FLOAT_EQ(player.MoveSpeedRange.start, data->MoveSpeedRange.start);
    EXPECT_FLOAT_EQ(player.MoveSpeedRange.end, data->MoveSpeedRange.end);
    EXPECT_FLOAT_EQ(player.RotateSpeed, data->RotateSpeed);
    EXPECT_FLOAT_EQ(player.GrowThreshold(), data->GrowThreshold);
}

TEST_F(PlayerSteering, TheComputerControllerMayMoveExactlyWhileItPlays) {
    // Set before the group is added, because the test then expects the group to carry a Computer
    // component as its controller.
    crowd->computersDecide = true;
    LooterBellWether& g = crowd->AddGroup(3, {10, 0, 10}, 2);
    auto* computer = g.gameObject().GetComponent<Computer>();
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(g.controller, computer);
    EXPECT_FALSE(computer->CanMove());
    computer->StartPlay();
    EXPECT_TRUE(computer->CanMove());
    EXPECT_FALSE(computer->mRigidbody()->isKinematic());
    // Reset has to undo all that StartPlay changed: the permission to move, the playing flag and
    // the dynamic body.
    computer->Reset();
    EXPECT_FALSE(computer->CanMove());
    EXPECT_FALSE(computer->IsStartPlay());
    EXPECT_TRUE(computer->mRigidbody()->isKinematic());
}

}  // namespace
}  // namespace mobtown
