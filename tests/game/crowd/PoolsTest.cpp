// Members and bodies live in the crowd manager's pools: a cleared round gives everything back,
// and pools made in advance let crowds grow without making new objects.
#include "CrowdFixture.h"

namespace mobtown {
namespace {

class CrowdPools : public CrowdFixture {};

TEST_F(CrowdPools, ClearingTheCrowdsReturnsEveryMemberAndBodyAndTheNextRoundReusesThem) {
    LooterBellWether& a = Group(1, {0, 0, 0}, 6);
    LooterBellWether& b = Group(2, {40, 0, 0}, 4);
    Settle();
    members(b)[0]->Enroll(&a);  // moves to a new body; its old one waits in the pool
    const int bodiesMade = manager().PhysicsMountPointCount + manager().PooledMountPointCount();
    manager().RecycleAllAgent();
    manager().RecycleAllPhysicsMountPoint();
    EXPECT_EQ(a.GroupSize() + b.GroupSize(), 0);
    EXPECT_EQ(manager().LooterAgentCount, 0);
    EXPECT_EQ(manager().PhysicsMountPointCount, 0);
    EXPECT_EQ(manager().PooledAgentCount(), 10);
    EXPECT_EQ(manager().PooledMountPointCount(), bodiesMade);
    EXPECT_TRUE(manager().PhysicsMountPoints[1].empty());
    EXPECT_EQ(a.cullingCtl.itemCount(), 0);

    scene->FlushDestroyed();
    const size_t objects = scene->objectCount();
    a.CreateLooterForStart(10, false);
    EXPECT_EQ(a.GroupSize(), 10);
    EXPECT_EQ(scene->objectCount(), objects) << "all ten came from the pools";
    EXPECT_EQ(manager().PooledAgentCount(), 0);
    EXPECT_EQ(manager().MadeAgentCount(), 10) << "members reused are not made again";
}

TEST_F(CrowdPools, PoolsMadeInAdvanceLetCrowdsGrowWithoutNewObjects) {
    manager().Prewarm(40, 40);
    EXPECT_EQ(manager().PooledAgentCount(), 40);
    EXPECT_EQ(manager().PooledMountPointCount(), 40);
    crowd->AddGroup(1, {0, 0, 0}, 0);
    scene->FlushDestroyed();
    const size_t objects = scene->objectCount();
    LooterBellWether& g = *manager().BellWethers[1];
    g.AddNewMember(25, false);
    g.CreateLooterForStart(15, false);
    EXPECT_EQ(g.GroupSize(), 40);
    EXPECT_EQ(scene->objectCount(), objects);
    g.AddNewMember(false);
    EXPECT_EQ(scene->objectCount(), objects + 2) << "the forty-first needs a new member and a new body";
}

}  // namespace
}  // namespace mobtown
