// Crowd member culling: each crowd's members sit in slots of one visibility query; removal
// swaps the last member in, arrays grow by a fifth, a member coming into view splits its
// shared body, and a hidden crowd is not drawn even in view.
#include "PresentationFixture.h"
#include "game/crowd/AgentCulling.h"

namespace mobtown {
namespace {

class MemberCulling : public PresentationFixture {
protected:
    /// A group of `n` members far from any camera, their formation settled.
    LooterBellWether& Group(int n, Vec3 at = {200, 0, 200}) {
        LooterBellWether& g = Crowd().AddGroup(1, at, n);
        Crowd().manager().StartSimulate();
        Frames(8);
        return g;
    }
    static AgentCulling* C(LooterAgent* m) { return m->agentCulling; }
    /// Members' bodies stand still where the test puts them.
    static void Place(LooterAgent* m, Vec3 p) { m->physicsHost->transform().SetPosition(p); }
};

TEST_F(MemberCulling, RemovingTheLastMemberOnlyShrinksTheCount) {
    LooterBellWether& g = Group(3);
    AgentCullingGroup& slots = g.cullingCtl;
    ASSERT_EQ(slots.itemCount(), 3);
    AgentCulling* first = slots.At(0);
    AgentCulling* second = slots.At(1);
    AgentCulling* last = slots.At(2);
    slots.RemoveCullingObject(last);
    EXPECT_EQ(slots.itemCount(), 2);
    EXPECT_EQ(slots.At(0), first);
    EXPECT_EQ(slots.At(1), second);
    EXPECT_EQ(last->index, -1);
    EXPECT_EQ(last->hostGroup, nullptr);
    // A member that is no longer registered is ignored.
    slots.RemoveCullingObject(last);
    EXPECT_EQ(slots.itemCount(), 2);
}

TEST_F(MemberCulling, RemovingFromTheMiddleMovesTheLastMemberWhoseReportsStillReachIt) {
    LooterBellWether& g = Group(4);
    Camera* cam = CameraAbove({0, 0, 0});
    AgentCullingGroup& slots = g.cullingCtl;
    AgentCulling* gone = slots.At(1);
    AgentCulling* moved = slots.At(3);
    slots.RemoveCullingObject(gone);
    ASSERT_EQ(slots.itemCount(), 3);
    EXPECT_EQ(slots.At(1), moved);
    EXPECT_EQ(moved->index, 1);

    Place(moved->host, {0, 0, 0});
    Frames(1);
    EXPECT_TRUE(CullingGroup::SphereInView(*cam, moved->GetBoundingSphere()));
    EXPECT_TRUE(moved->isVisible());
    EXPECT_FALSE(slots.At(0)->isVisible());
    Place(moved->host, {200, 0, 200});
    Frames(1);
    EXPECT_FALSE(moved->isVisible());
}

TEST_F(MemberCulling, RemovingASetFillsTheFreedSlotsFromTheBack) {
    LooterBellWether& g = Group(6);
    AgentCullingGroup& slots = g.cullingCtl;
    std::vector<AgentCulling*> before(6);
    for (int i = 0; i < 6; ++i) before[i] = slots.At(i);
    slots.RemoveCullingObjects({before[0], before[2], before[5]});
    ASSERT_EQ(slots.itemCount(), 3);
    // Slot 0 takes the last remaining member (4), slot 2 the next from the back (3).
    EXPECT_EQ(slots.At(0), before[4]);
    EXPECT_EQ(slots.At(1), before[1]);
    EXPECT_EQ(slots.At(2), before[3]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots.At(i)->index, i);
}

TEST_F(MemberCulling, AfterAClearTheArraysRestartFromOneSlotAndGrowByAFifth) {
    LooterBellWether& g = Group(7);
    AgentCullingGroup& slots = g.cullingCtl;
    EXPECT_EQ(slots.slotCount(), AgentCullingGroup::kInitialSlots);
    std::vector<AgentCulling*> members(7);
    for (int i = 0; i < 7; ++i) members[i] = slots.At(i);
    slots.ClearCullingObjects();
    EXPECT_EQ(slots.itemCount(), 0);
    EXPECT_EQ(slots.slotCount(), 0);
    EXPECT_EQ(members[0]->index, -1);
    // round(1.2 × needed) whenever an addition does not fit.
    const int expected[] = {1, 2, 4, 4, 6, 6, 8};
    for (int n = 1; n <= 7; ++n) {
        slots.AddCullingObject(members[static_cast<size_t>(n - 1)]);
        EXPECT_EQ(slots.slotCount(), expected[n - 1]) << n << " added";
    }
}

TEST_F(MemberCulling, AMemberWalkingIntoViewWhileSharingABodySplitsIt) {
    QualityManager::SetCurrentQuality(Quality::Medium);  // up to 3 on a body within 2 m
    LooterBellWether& g = Group(2, {100, 0, 100});
    LooterManager& m = Crowd().manager();
    for (int i = 0; i < 2; ++i) Place(Members(g)[static_cast<size_t>(i)], {100.0f + i * 0.8f, 0, 110});
    m.MergeNearbyPhysicsBody(1);
    ASSERT_EQ(m.PhysicsMountPoints[1].size(), 1u) << "off screen, the two share one body";
    ASSERT_EQ(m.PhysicsMountPoints[1][0]->MountAgentCount(), 2);

    CameraAbove({100, 0, 110});
    Frames(1);
    EXPECT_EQ(m.PhysicsMountPoints[1].size(), 2u);
    for (LooterAgent* member : Members(g)) {
        EXPECT_TRUE(member->agentCulling->isVisible());
        EXPECT_EQ(member->physicsHost->MountAgentCount(), 1);
    }
}

TEST_F(MemberCulling, AHiddenCrowdIsNotDrawnEvenInView) {
    LooterBellWether& g = Group(2, {0, 0, 0});
    CameraAbove({0, 0, 0});
    Frames(1);
    AgentCulling* c = Members(g)[0]->agentCulling;
    ASSERT_TRUE(c->isVisible());
    EXPECT_TRUE(c->ShouldDraw());
    c->canShow = false;
    EXPECT_FALSE(c->ShouldDraw());
    // Shown again when the member becomes active.
    c->gameObject().SetActive(false);
    c->gameObject().SetActive(true);
    EXPECT_TRUE(c->ShouldDraw());
}

}  // namespace
}  // namespace mobtown
