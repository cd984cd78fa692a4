// Crowds at the edges of a round: started before the stick or the start formation is done,
// eliminated in the same step as a theft, drawn from a very short scratch array.
#include "CrowdFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/Stolenable.h"

namespace mobtown {
namespace {

using RoundEdges = CrowdFixture;

TEST_F(RoundEdges, APlayerStartedBeforeTheStickIsTouchedStandsStill) {
    LooterBellWether& player = Group(0, {0, 0, 0}, 3);
    Settle();
    const Vec3 start = player.transform().position();
    Play(player);
    crowd->RunFrames(60);
    EXPECT_LT(Vec3::Distance(player.transform().position(), start), 0.1f);
}

TEST_F(RoundEdges, ACrowdStartedWhileItsFormationSettlesKeepsDynamicBodies) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 8);
    crowd->RunFrames(2);  // the formation settles for 0.2 s: six frames
    Play(g);
    crowd->RunFrames(10);
    ASSERT_FALSE(g.agentMountPoints().empty());
    for (AgentPhysicsMountPoint* body : g.agentMountPoints()) EXPECT_FALSE(body->rigidbody()->isKinematic());
}

TEST_F(RoundEdges, AnEliminatedLeaderTakesNothingFromALateTheft) {
    LooterBellWether& killer = Group(1, {0, 0, 0}, 5);
    LooterBellWether& lone = Group(2, {20, 0, 0}, 0);
    Settle();
    killer.KillPlayer(lone);
    Stolenable& car = crowd->AddStealable({40, 0, 0}, 1000.0f);
    lone.Steal(car.Value);
    EXPECT_EQ(lone.GroupSize(), 0);
}

TEST_F(RoundEdges, AScratchArrayOfTwoGrowsToHoldEveryMember) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 3);
    Settle();
    g.trsMat.assign(2, Mat4{});
    crowd->RunFrames(1);
    EXPECT_GE(g.trsMat.size(), 3u);
}

}  // namespace
}  // namespace mobtown
