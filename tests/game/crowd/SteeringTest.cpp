// The crowd manager's frame: the physics steps while the simulation is on, bodies are steered
// towards their leader one in `spread` per frame, a body just ahead of its leader waits, and
// nothing is steered in the Ready state.
#include "CrowdFixture.h"

namespace mobtown {
namespace {

class Steering : public CrowdFixture {
protected:
    /// True when the body's velocity is the steering velocity towards the leader (at the
    /// leader's speed) or, with `stopped`, zero.
    static bool SteeredTowards(const AgentPhysicsMountPoint& body, const LooterBellWether& leader) {
        Vec3 v = body.rigidbody()->velocity();
        Vec3 to = leader.transform().position() - body.transform().position();
        to.y = 0;
        Vec3 expected = to.Normalized() * leader.MoveSpeed();
        return (v - expected).Length() < 1e-3f;
    }
};

TEST_F(Steering, EachFrameSteersOnlyTheBodiesWhoseTurnItIs) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 16);
    Settle();
    Play(g);
    Game::SetState(GameState::Running);
    // Spread the bodies far behind the leader, out of each other's way.
    for (int i = 0; i < 16; ++i) Place(members(g)[i], {static_cast<float>(i) * 3.0f - 24.0f, 0, 30});
    const int spread = manager().GetCurrentSpread();
    ASSERT_EQ(spread, 8);
    for (int frame = 0; frame < 3; ++frame) {
        const int phase = manager().loopCount % spread;
        crowd->RunFrames(1);
        const auto& bodies = manager().PhysicsMountPoints[1];
        for (int k = 0; k < static_cast<int>(bodies.size()); ++k) {
            if (k % spread == phase) {
                EXPECT_TRUE(SteeredTowards(*bodies[k], g)) << "frame " << frame << " body " << k;
            } else if (frame == 0) {
                EXPECT_LT(bodies[k]->rigidbody()->velocity().Length(), 1e-3f)
                    << "body " << k << " waits its turn";
            }
        }
    }
}

TEST_F(Steering, ABodyJustAheadOfItsLeaderWaitsAndAFarOneRunsBack) {
    struct Case {
        float ahead;
        bool runs;
    };
    for (const Case c : {Case{4.0f, false}, Case{12.0f, true}, Case{-4.0f, true}}) {
        Restart();
        LooterBellWether& g = Group(1, {0, 0, 0}, 1);
        Settle();
        Play(g);
        Game::SetState(GameState::Running);
        Place(members(g)[0], g.transform().position() + g.transform().forward() * c.ahead);
        crowd->RunFrames(1);
        const float speed = members(g)[0]->physicsHost->rigidbody()->velocity().Length();
        if (c.runs) {
            EXPECT_NEAR(speed, g.MoveSpeed(), 1e-3f) << c.ahead << " units ahead";
        } else {
            EXPECT_LT(speed, 1e-3f) << c.ahead << " units ahead";
        }
    }
}

TEST_F(Steering, InTheReadyStateThePhysicsStepsButNothingIsSteered) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 4);
    Settle();
    Play(g);
    Place(members(g)[0], {0, 0, 30});
    crowd->RunFrames(3);
    EXPECT_EQ(manager().loopCount, 0);
    EXPECT_LT(members(g)[0]->physicsHost->rigidbody()->velocity().Length(), 1e-3f);

    // A dynamic body dropped onto another is pushed out by the step, even in Ready.
    Place(members(g)[1], At(members(g)[2]) + Vec3{0.1f, 0, 0});
    const float before = Vec3::Distance(At(members(g)[1]), At(members(g)[2]));
    crowd->RunFrames(2);
    EXPECT_GT(Vec3::Distance(At(members(g)[1]), At(members(g)[2])), before);
}

TEST_F(Steering, NothingMovesWhileTheSimulationIsOff) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 2);
    Settle();
    Play(g);
    Game::SetState(GameState::Running);
    Place(members(g)[0], {0, 0, 30});
    manager().StopSimulate();
    crowd->RunFrames(5);
    EXPECT_EQ(manager().loopCount, 0);
    EXPECT_FLOAT_EQ(At(members(g)[0]).z, 30.0f);
}

TEST_F(Steering, AStartFormationSettlesAndThenStandsStill) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 12);
    EXPECT_GT(g.SettleTimeLeft(), 0.0f);
    for (auto* body : manager().PhysicsMountPoints[1]) EXPECT_FALSE(body->rigidbody()->isKinematic());
    Settle();
    EXPECT_LT(g.SettleTimeLeft(), 0.0f);
    for (auto* body : manager().PhysicsMountPoints[1]) {
        EXPECT_TRUE(body->rigidbody()->isKinematic());
        EXPECT_NEAR(body->transform().forward().z, -1.0f, 1e-4f) << "facing the world's back";
        EXPECT_GT(body->transform().position().z, 0.5f) << "the rows stand behind the leader's back";
    }
}

}  // namespace
}  // namespace mobtown
