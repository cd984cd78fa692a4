// The computer behaviour: the growing search and its wander fallback, the flee, chase and
// collect draws, the look-ahead, bouncing off walls, the catch-up growth and the second stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ComputerFixture.h"
#include "engine/physics/Collision.h"
#include "game/world/Stolenable.h"

namespace mobtown {
namespace {

using Decisions = ComputerFixture;

// Puts computer crowds into small scenes and checks the decision, heading and timer their
// controller ends with. Tests that move or search add their groups first and call Settle() so that
// the physics has seen the bodies. StartPlay() then decides at once, so chances meant for that
// first decision are set before it, while a heading or timer forced by a test is written after it.
// From there a test calls CheckEnemy() or OnCollisionStay() itself or lets frames run. Headings
// are compared by this cosine: 0.999 is about 2.6 degrees off, 0.95 about 18.
float Along(Vec3 heading, Vec3 expected) { return Vec3::Dot(heading.Normalized(), expected.Normalized()); }

// The distances fall to different passes: 15 m to the first, 105 m to the one of 110 m, 199 m to
// the last of 200 m. At 215 m the stealable is out of reach and the outcome is the same wander as
// in an empty scene.
TEST_F(Decisions, TheSearchGrowsTenMetresAPassTo200MetresThenTheCrowdWanders) {
    struct Case {
        float stealableAt;  // metres ahead of the leader, 0: none
        DecisionType expected;
    };
    const Case cases[] = {{15, DecisionType::Collect},
                          {105, DecisionType::Collect},
                          {199, DecisionType::Collect},
                          {215, DecisionType::Random},
                          {0, DecisionType::Random}};
    for (const Case& c : cases) {
        Restart();
        LooterBellWether& g = Group(1, {0, 0, 0}, 2);
        if (c.stealableAt > 0) crowd->AddStealable({c.stealableAt, 0, 0}, 10);
        Settle();
        Computer& computer = ComputerOf(g);
        computer.StartPlay();
        EXPECT_EQ(computer.Decision(), c.expected) << "stealable at " << c.stealableAt << " m";
        if (c.expected == DecisionType::Collect) {
            EXPECT_GT(Along(computer.CurrentDirection, {1, 0, 0}), 0.999f) << "heads for it";
            EXPECT_FLOAT_EQ(computer.decisionTimer, computer.collectActionDuration);
        } else {
            // A wander lasts a drawn 2 to 6 seconds, so a range is checked instead of one value,
            // and its heading has to be flat and of unit length.
            EXPECT_GE(computer.decisionTimer, 2.0f);
            EXPECT_LE(computer.decisionTimer, 6.0f);
            EXPECT_NEAR(computer.CurrentDirection.Length(), 1.0f, 1e-4f);
            EXPECT_EQ(computer.CurrentDirection.y, 0.0f);
        }
    }
}

// Meeting a larger crowd does not end the search; the stealable does, in the pass of 100 m because
// 95 m is beyond that of 90 m. Repeats are not weeded out, so the four looters of the larger crowd
// stand in the list eight times, 32 entries.
TEST_F(Decisions, ACrowdSeenByEveryPassOfTheSearchIsListedOncePerPass) {
    LooterBellWether& me = Group(1, {0, 0, 0}, 1);
    LooterBellWether& big = Group(2, {0, 0, -25}, 3);  // 25 to 29 m away: in every pass from 30 m
    crowd->AddStealable({95, 0, 0}, 10);               // found by the pass of 100 m
    Settle();
    Computer& computer = ComputerOf(me);
    // With a flee chance of 0 the filled hunter list cannot turn the outcome into Runaway.
    computer.DefenseProb = 0;
    computer.StartPlay();
    EXPECT_EQ(computer.Decision(), DecisionType::Collect);
    // Passes of 30, 40, ..., 100 m: eight of them, each listing the leader and its three members.
    EXPECT_EQ(computer.hunter.size(), 8u * static_cast<size_t>(big.TotalSize()));
    EXPECT_TRUE(computer.preys.empty());
    EXPECT_EQ(computer.stolenables.size(), 1u);
}

// Both kinds of crowd are in reach in each case, so the first one also fixes the order: fleeing
// wins over chasing when both chances are 1, and collecting is what remains when both are 0.
TEST_F(Decisions, FleeChaseOrCollectAsThePresetsChancesSay) {
    struct Case {
        const char* what;
        float defense, attack;
        DecisionType expected;
    };
    const Case cases[] = {{"flees a larger crowd", 1, 1, DecisionType::Runaway},
                          {"chases a smaller crowd", 0, 1, DecisionType::Hunter},
                          {"collects when it neither flees nor chases", 0, 0, DecisionType::Collect}};
    for (const Case& c : cases) {
        Restart();
        LooterBellWether& me = Group(1, {0, 0, 0}, 4);
        LooterBellWether& big = Group(2, {-8, 0, 0}, 9);
        LooterBellWether& small = Group(3, {0, 0, -12}, 1);
        crowd->AddStealable({10, 0, 0}, 10);
        Settle();
        Computer& computer = ComputerOf(me);
        computer.DefenseProb = c.defense;
        computer.AttackProb = c.attack;
        computer.StartPlay();
        ASSERT_EQ(computer.Decision(), c.expected) << c.what;
        const Vec3 at = me.transform().position();
        const float speed = computer.MoveSpeed();
        if (c.expected == DecisionType::Runaway) {
            const Vec3 away = at - big.transform().position();
            EXPECT_GT(Along(computer.CurrentDirection, away), 0.9999f) << "straight away from its leader";
            // The flight lasts as long as the distance to the other leader takes to run, at most 2
            // s: 8 m at 5 m/s gives 1.6 s, while at 3 m/s the 2.67 s are cut to 2.
            EXPECT_NEAR(computer.decisionTimer, std::min(2.0f, away.Length() / speed), 1e-4f);
        } else if (c.expected == DecisionType::Hunter) {
            // Towards one of the smaller crowd's looters: the leader or a member right behind it.
            EXPECT_GT(Along(computer.CurrentDirection, small.transform().position() - at), 0.95f);
            EXPECT_LE(computer.decisionTimer, 2.0f);
            EXPECT_GT(computer.decisionTimer, 1.0f);
        } else {
            EXPECT_GT(Along(computer.CurrentDirection, {1, 0, 0}), 0.999f);
        }
    }
}

TEST_F(Decisions, TheFleeChanceIsADrawPerDecision) {
    LooterBellWether& me = Group(1, {0, 0, 0}, 2);
    Group(2, {-8, 0, 0}, 6);
    crowd->AddStealable({10, 0, 0}, 10);
    Settle();
    Computer& computer = ComputerOf(me);
    computer.DefenseProb = 0.25f;
    computer.AttackProb = 0;
    computer.StartPlay();
    // About 200 of 800 decisions should flee. The band of 40 either way is a little over three
    // standard deviations (12.2 each), and it would still expose a draw made once and then kept.
    constexpr int kDecisions = 800;
    int fled = 0;
    for (int i = 0; i < kDecisions; ++i) {
        computer.MakeDecision();
        fled += computer.Decision() == DecisionType::Runaway;
    }
    EXPECT_NEAR(fled, kDecisions / 4.0, kDecisions * 0.05);
}

// The look-ahead follows the way the leader faces, not CurrentDirection. No frame runs between the
// two calls, so the body still faces -z, the second call meets the same crowd and +z is turned
// back into -z.
TEST_F(Decisions, ALargerCrowdAheadFlipsTheHeadingEveryTimeTheLookAheadSeesIt) {
    for (float radius : {1.0f, 0.0f}) {  // a box sweep, and a thin ray
        Restart();
        LooterBellWether& me = Group(1, {0, 0, 0}, 2);
        Group(2, {0, 0, -9}, 6);  // ahead: the leader faces -z
        Settle();
        Computer& computer = ComputerOf(me);
        computer.fixDetectRadius = radius;
        computer.StartPlay();
        computer.CurrentDirection = {0, 0, -1};
        // Any value but 2 would do here: it lets the check below show that the flight set the
        // timer.
        computer.decisionTimer = 5;
        computer.CheckEnemy();
        EXPECT_EQ(computer.Decision(), DecisionType::Runaway) << "radius " << radius;
        EXPECT_GT(Along(computer.CurrentDirection, {0, 0, 1}), 0.9999f) << "radius " << radius;
        EXPECT_FLOAT_EQ(computer.decisionTimer, 2.0f);
        computer.CheckEnemy();  // the leader has not turned yet: still ahead
        EXPECT_GT(Along(computer.CurrentDirection, {0, 0, -1}), 0.9999f) << "flipped again";
    }
}

TEST_F(Decisions, TheLookAheadChasesASmallerCrowdOrHeadsForAStealableWithoutTouchingTheTimer) {
    LooterBellWether& me = Group(1, {0, 0, 0}, 4);
    LooterBellWether& small = Group(2, {0.5f, 0, -10}, 1);
    Settle();
    Computer& computer = ComputerOf(me);
    computer.StartPlay();
    computer.AttackProb = 1;
    computer.CurrentDirection = {0, 0, -1};
    computer.CheckEnemy();
    EXPECT_EQ(computer.Decision(), DecisionType::Hunter);
    EXPECT_GT(Along(computer.CurrentDirection, small.transform().position() - me.transform().position()),
              0.95f);

    Restart();
    // Restart() destroyed the scene behind the references above, so the second half needs its own.
    LooterBellWether& alone = Group(1, {0, 0, 0}, 1);
    crowd->AddStealable({1, 0, -6}, 10);
    Settle();
    Computer& collector = ComputerOf(alone);
    collector.StartPlay();
    collector.CurrentDirection = {0, 0, -1};
    collector.decisionTimer = 4.5f;
    collector.CheckEnemy();
    EXPECT_EQ(collector.Decision(), DecisionType::Collect);
    // The old heading would score 6 / sqrt(37), about 0.986, against this target, so passing 0.999
    // shows that CheckEnemy() turned it.
    EXPECT_GT(Along(collector.CurrentDirection, {1, 0, -6}), 0.999f);
    EXPECT_FLOAT_EQ(collector.decisionTimer, 4.5f);
}

// Builds a contact by hand, so OnCollisionStay() can be tried with exact normals and without a
// physics step. The object is kept by pointer and must outlive the result.
Collision WallContact(GameObject& wall, Vec3 normal) {
    Collision c;
    c.gameObject = &wall;
    c.contactCount = 1;
    c.contacts[0].normal = normal;
    c.normal = normal;
    return c;
}

// A bounce mirrors the heading, d - 2 (d . n) n, and sets the timer to 1, but only while d . n is
// negative, that is, while the crowd moves into the wall. Without a bounce the heading and the
// timer of 7 stay as they were.
TEST_F(Decisions, AWallReflectsTheHeadingUnlessTheCrowdAlreadyMovesAway) {
    LooterBellWether& me = Group(1, {0, 0, 0}, 1);
    GameObject& wall = Wall({0, 0, -5}, {10, 3, 1});
    GameObject& fence = *scene->CreateGameObject("Fence");  // not a wall
    Settle();
    Computer& computer = ComputerOf(me);
    struct Case {
        const char* what;
        GameObject* other;
        Vec3 heading, normal, expected;
        float timer;
    };
    const float h = std::sqrt(0.5f);
    // In the last case d . n is -0.8 and the full mirror image is (0, 0.96, 0.28), which points
    // upwards; with its height dropped, +z is left.
    const Case cases[] = {
        {"head-on reverses", &wall, {0, 0, -1}, {0, 0, 1}, {0, 0, 1}, 1},
        {"at an angle reflects", &wall, {h, 0, -h}, {0, 0, 1}, {h, 0, h}, 1},
        {"moving away changes nothing", &wall, {h, 0, h}, {0, 0, 1}, {h, 0, h}, 7},
        {"only walls bounce", &fence, {0, 0, -1}, {0, 0, 1}, {0, 0, -1}, 7},
        {"the height is dropped", &wall, {0, 0, -1}, {0, 0.6f, 0.8f}, {0, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        computer.CurrentDirection = c.heading;
        computer.decisionTimer = 7;
        computer.OnCollisionStay(WallContact(*c.other, c.normal));
        EXPECT_GT(Along(computer.CurrentDirection, c.expected), 0.9999f) << c.what;
        EXPECT_EQ(computer.CurrentDirection.y, 0.0f) << c.what;
        EXPECT_FLOAT_EQ(computer.decisionTimer, c.timer) << c.what;
    }
}

TEST_F(Decisions, ACrowdRunningIntoAWallTurnsBackAndDecidesWithinASecond) {
    LooterBellWether& me = Group(1, {0, 0, 0}, 1);
    Wall({0, 0, -6}, {20, 3, 1});
    Settle();
    Computer& computer = ComputerOf(me);
    computer.StartPlay();
    computer.CurrentDirection = {0, 0, -1};
    me.transform().SetRotation(Quat::Yaw(180));
    // A timer of 100 s outlasts the 90 frames, so a turn within them has to come from the wall and
    // not from a new decision.
    computer.decisionTimer = 100;
    computer.checkStep = 10000;  // no look-ahead in the way
    bool bounced = false;
    // Ninety frames are three seconds, enough for 9 m at 3 m/s, and the wall's face is 5.5 m away.
    // Stopping at the first turned heading means the timer and position are read right after the
    // bounce.
    for (int i = 0; i < 90 && !bounced; ++i) {
        Frames(1);
        bounced = computer.CurrentDirection.z > 0.9f;
    }
    ASSERT_TRUE(bounced) << "the leader reached the wall at z -5.5";
    EXPECT_LE(computer.decisionTimer, 1.0f);
    EXPECT_GT(me.transform().position().z, -5.6f) << "and did not pass through it";
}

TEST_F(Decisions, ALeaderThatKeepsHeadingIntoAWallIsStoppedByItAsThePlayersIs) {
    // The heading is forced back into the wall every frame (as a decision for something behind
    // the wall would), so only the physics keeps the leader out: its body is dynamic while it
    // plays, and a kinematic one would pass through.
    LooterBellWether& me = Group(1, {0, 0, 0}, 0);
    Wall({0, 0, -4}, {20, 3, 0.4f});  // its near face at z -3.8
    Settle();
    Computer& computer = ComputerOf(me);
    computer.StartPlay();
    computer.checkStep = 10000;
    me.transform().SetRotation(Quat::Yaw(180));
    float nearest = 0;
    for (int i = 0; i < 120; ++i) {
        // Written again before each frame, since a bounce in the previous one may have turned the
        // heading and shortened the timer.
        computer.CurrentDirection = {0, 0, -1};
        computer.decisionTimer = 100;
        Frames(1);
        nearest = std::min(nearest, me.transform().position().z);
    }
    // With the near face at -3.8 and this radius the leader should stop around z -3.2; the bounds
    // allow -3.35 to -2.9. The second check fails if it never got as far as the wall.
    const float radius = 0.6f;
    EXPECT_GT(nearest, -3.8f + radius - 0.15f) << "the leader's body stayed on its side of the wall";
    EXPECT_LT(nearest, -3.8f + radius + 0.3f) << "and reached it";
}

// The discount takes incentiveFix off the crowd's own threshold, 30 - 3 = 27, but the player's
// threshold is the floor, so 28.5 there gives 28.5. No frame runs, so the ranks written by hand
// stay as set.
TEST_F(Decisions, TheSecondAndThirdCrowdsGrowCheaperWhileTheyTrailALeadingPlayer) {
    LooterBellWether& player = Group(0, {0, 0, 0}, 60);
    LooterBellWether& me = Group(1, {40, 0, 0}, 30);
    Computer& computer = ComputerOf(me);
    computer.growThreshold = 30;
    computer.incentiveFix = 3;
    computer.incentiveThreshold = 20;
    player.controller->growThreshold = 25;
    struct Case {
        const char* what;
        int playerRank, myRank;
        float playerThreshold;
        float expected;
    };
    const Case cases[] = {
        {"second, 30 behind a first-placed player", 1, 2, 25, 27},
        {"third likewise", 1, 3, 25, 27},
        {"never cheaper than the player", 1, 2, 28.5f, 28.5f},
        {"fourth place", 1, 4, 25, 30},
        {"the player is not first", 2, 1, 25, 30},
    };
    for (const Case& c : cases) {
        player.realTimeRank = c.playerRank;
        me.realTimeRank = c.myRank;
        player.controller->growThreshold = c.playerThreshold;
        EXPECT_FLOAT_EQ(computer.GrowThreshold(), c.expected) << c.what;
    }
    // Within 20 members of the player there is no catch-up.
    Restart();
    // A gap of 15 members is under the limit of 20, so being second is not enough for the
    // discount.
    LooterBellWether& p2 = Group(0, {0, 0, 0}, 45);
    LooterBellWether& m2 = Group(1, {40, 0, 0}, 30);
    p2.realTimeRank = 1;
    m2.realTimeRank = 2;
    Computer& c2 = ComputerOf(m2);
    c2.growThreshold = 30;
    c2.incentiveFix = 3;
    c2.incentiveThreshold = 20;
    EXPECT_FLOAT_EQ(c2.GrowThreshold(), 30) << "player 45, this crowd 30 + 20";
}

// The grade supplies speeds and growth, the sensitive preset the look-ahead and the collect
// interval. The chances and the search range are what the second stage changes: chasing goes from
// 0.5 to 0.8 and the range from 20 to 40 m.
TEST_F(Decisions, TheRoundsChoicesSetTheControllerAndTheSecondStageMakesItBolder) {
    LooterBellWether& me = Group(1, {0, 0, 0}, 1);
    Computer& computer = ComputerOf(me);
    ComputerDifficultyInfo grade;
    grade.RotateSpeed = 4;
    grade.GrowThreshold = 33;
    grade.IncentiveFix = 5;
    grade.IncentiveThreshold = 12;
    grade.MoveSpeedRange = {4, 7};
    AIAttrDecision decision;  // the default preset
    AIAttrSensitive sensitive;
    sensitive.FixFrameInterval = 6;
    sensitive.CollectReDecisionInterval = 1.5f;
    sensitive.FixDetectDistance = 12;
    sensitive.FixDetectRadius = 0.005f;
    computer.SetDifficulty(grade);
    computer.SetAIPresetBehavior({&decision, &sensitive});
    EXPECT_EQ(computer.difficulty, &grade);
    EXPECT_FLOAT_EQ(computer.RotateSpeed, 4);
    EXPECT_FLOAT_EQ(computer.growThreshold, 33);
    EXPECT_FLOAT_EQ(computer.incentiveFix, 5);
    EXPECT_FLOAT_EQ(computer.incentiveThreshold, 12);
    EXPECT_FLOAT_EQ(computer.MoveSpeedRange.end, 7);
    EXPECT_EQ(computer.checkStep, 6);
    EXPECT_FLOAT_EQ(computer.collectActionDuration, 1.5f);
    EXPECT_FLOAT_EQ(computer.fixDetectDistance, 12);
    EXPECT_FLOAT_EQ(computer.fixDetectRadius, 0.005f);
    EXPECT_FLOAT_EQ(computer.AttackProb, 0.5f);
    EXPECT_FLOAT_EQ(computer.startDetectRange, 20);
    computer.EnterSecondStage();
    EXPECT_FLOAT_EQ(computer.AttackProb, 0.8f);
    EXPECT_FLOAT_EQ(computer.DefenseProb, 0.5f);
    EXPECT_FLOAT_EQ(computer.startDetectRange, 40);
}

TEST_F(Decisions, TheControllerSteersOnlyWhileItPlaysAndLooksAheadOnItsOwnFrameOfThePeriod) {
    LooterBellWether& me = Group(1, {0, 0, 0}, 1);
    Settle();
    Computer& computer = ComputerOf(me);
    const Vec3 before = me.transform().position();
    Frames(10);
    EXPECT_FALSE(computer.CanMove());
    EXPECT_LT(Vec3::Distance(me.transform().position(), before), 1e-3f) << "stands until the round starts it";
    computer.StartPlay();
    EXPECT_TRUE(computer.CanMove());
    // This is the crowd's own place in the look-ahead period, so it has to lie between 0 and
    // checkStep - 1 or its turn would never come.
    EXPECT_GE(computer.luckyFrame, 0);
    EXPECT_LT(computer.luckyFrame, computer.checkStep);
    Frames(30);
    EXPECT_GT(Vec3::Distance(me.transform().position(), before), 1.5f) << "one second at 3 m/s or more";
    // One count per frame played: the ten idle frames before StartPlay() are not in it.
    EXPECT_EQ(computer.frameCount, 30);
    computer.frameCount = 10001;
    Frames(1);
    EXPECT_EQ(computer.frameCount, 0) << "the frame count wraps after 10001";
    computer.StopPlay();
    EXPECT_FALSE(computer.CanMove());
    EXPECT_TRUE(computer.mRigidbody()->isKinematic());
}

}  // namespace
}  // namespace mobtown
