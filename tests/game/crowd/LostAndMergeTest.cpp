// Members that fall behind are dropped back into the pool; off-screen members close together
// share physics bodies, and bodies split again when a member comes into view.
#include <algorithm>

#include "CrowdFixture.h"
#include "engine/resources/Templates.h"

namespace mobtown {
namespace {

// Most of these tests call CheckLostLooter for one group directly, which keeps the frame loop and
// its turn order out of the result.
class LostMembers : public CrowdFixture {};

TEST_F(LostMembers, MembersBeyondAGapOfTenAreDroppedIntoThePoolWithTheirBodies) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 5);
    Settle();
    // Only the step from 9 to 25 is wider than ten, so the two members beyond it go, although they
    // stand just 2 apart. The member at 9 stays because the one at 3 is within reach.
    const float distances[] = {1, 3, 9, 25, 27};
    for (int i = 0; i < 5; ++i) Place(members(g)[i], {distances[i], 0, 0});
    // The pointers are taken before the check, since the dropped members are no longer in the list
    // afterwards.
    LooterAgent* far1 = members(g)[3];
    LooterAgent* far2 = members(g)[4];
    manager().CheckLostLooter(1);
    ASSERT_EQ(g.GroupSize(), 3);
    for (LooterAgent* m : members(g)) EXPECT_LT(At(m).x, 10.0f);
    EXPECT_FALSE(far1->gameObject().activeSelf());
    EXPECT_FALSE(far2->gameObject().activeSelf());
    EXPECT_EQ(far1->physicsHost, nullptr);
    EXPECT_EQ(manager().PooledAgentCount(), 2);
    // Each member has its own body here, so the body count, the group's body list and the culling
    // group must all fall from five to three along with the member list.
    EXPECT_EQ(manager().PhysicsMountPointCount, 3);
    EXPECT_EQ(manager().PhysicsMountPoints[1].size(), 3u);
    EXPECT_EQ(g.cullingCtl.itemCount(), 3);

    // The pool hands the dropped members out again.
    g.AddNewMember(false);
    EXPECT_EQ(manager().PooledAgentCount(), 1);
    EXPECT_EQ(g.GroupSize(), 4);
}

TEST_F(LostMembers, ALoneMemberFarFromItsLeaderIsNeverDropped) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 1);
    Settle();
    // At 40 this member is farther out than the ones dropped in the test above, yet losing it
    // would leave the leader with nobody.
    Place(members(g)[0], {40, 0, 0});
    manager().CheckLostLooter(1);
    EXPECT_EQ(g.GroupSize(), 1);
}

TEST_F(LostMembers, EveryTenthFrameTheNextLivingGroupIsExamined) {
    LooterBellWether& a = Group(0, {0, 0, 0}, 2);
    LooterBellWether& b = Group(1, {60, 0, 0}, 2);
    LooterBellWether& c = Group(2, {0, 0, 60}, 2);
    Settle();
    Game::SetState(GameState::Running);
    b.hasKilled = true;  // skipped by the turn
    // One member of each group goes 30 from its leader while the other stays near, so every group
    // has a straggler and a drop shows whose turn it was.
    for (LooterBellWether* g : {&a, &b, &c})
        Place(members(*g)[1], g->transform().position() + Vec3{30, 0, 0});
    crowd->RunFrames(1);  // loopCount 0: the turn moves from group 0 to group 2
    EXPECT_EQ(manager().checkGroupID, 2);
    EXPECT_EQ(c.GroupSize(), 1);
    EXPECT_EQ(a.GroupSize(), 2);
    // These frames have loopCount 1 to 9; the next one has 10, and the turn then wraps from group
    // 2 back to group 0.
    crowd->RunFrames(9);
    EXPECT_EQ(a.GroupSize(), 2) << "no check between the tenth frames";
    crowd->RunFrames(1);
    EXPECT_EQ(manager().checkGroupID, 0);
    EXPECT_EQ(a.GroupSize(), 1);
    // Its straggler is still 30 away, so the unchanged size shows that the turn passed over this
    // group both times.
    EXPECT_EQ(b.GroupSize(), 2) << "an eliminated group is never examined";
}

class BodyMerge : public CrowdFixture {
protected:
    // Two members whose distance is exactly `gap`. They are placed after Settle, so no settling
    // frame can shift them before the test acts.
    LooterBellWether& TwoApart(float gap) {
        LooterBellWether& g = Group(1, {0, 0, 0}, 2);
        Settle();
        Place(members(g)[0], {10, 0, 0});
        Place(members(g)[1], {10 + gap, 0, 0});
        return g;
    }
    /// Three off-screen members at `spots`, merged onto one body by two passes (Medium tier).
    LooterBellWether& ThreeOnOneBody() {
        QualityManager::SetCurrentQuality(Quality::Medium);
        LooterBellWether& g = Group(1, {0, 0, 0}, 3);
        Settle();
        for (int i = 0; i < 3; ++i) Place(members(g)[i], spots[i]);
        // One pass joins bodies in pairs, so the first leaves a body of two and a single one, and
        // the second joins those. Two is still below the Medium limit of 3, so the shared body may
        // take the third member.
        manager().MergeNearbyPhysicsBody(1);
        manager().MergeNearbyPhysicsBody(1);
        return g;
    }
    // The longest distance between two spots is about 1.12, well inside the Medium reach of 2, so
    // it does not matter which pair merges first. The split test also compares the new bodies with
    // these positions.
    const Vec3 spots[3] = {{10, 0, 0}, {11, 0, 0}, {10.5f, 0, 1}};
};

TEST_F(BodyMerge, OffScreenMembersShareABodyWithinTheTiersReach) {
    struct Case {
        Quality tier;
        float gap;
        bool merged;
    };
    // Medium: limit 3, reach 2. High: limit 1 (never). Low: reach 2.5.
    const Case cases[] = {{Quality::Medium, 1.5f, true},
                          {Quality::Medium, 2.5f, false},
                          {Quality::Low, 2.4f, true},
                          {Quality::High, 0.5f, false}};
    for (const auto& c : cases) {
        Restart();
        QualityManager::SetCurrentQuality(c.tier);
        LooterBellWether& g = TwoApart(c.gap);
        // Merging changes which body carries a member, not where the member stands, so the
        // positions are kept for comparison.
        const Vec3 before0 = At(members(g)[0]), before1 = At(members(g)[1]);
        manager().MergeNearbyPhysicsBody(1);
        const bool shared = members(g)[0]->physicsHost == members(g)[1]->physicsHost;
        EXPECT_EQ(shared, c.merged) << "gap " << c.gap;
        EXPECT_EQ(manager().PhysicsMountPoints[1].size(), c.merged ? 1u : 2u);
        EXPECT_EQ(manager().PhysicsMountPointCount, c.merged ? 1 : 2);
        EXPECT_LT(Vec3::Distance(At(members(g)[0]), before0), 1e-4f) << "members keep their place";
        EXPECT_LT(Vec3::Distance(At(members(g)[1]), before1), 1e-4f);
    }
}

TEST_F(BodyMerge, TheMergeRunsEveryTwoSecondsBelowTheHighestTier) {
    QualityManager::SetCurrentQuality(Quality::Medium);
    LooterBellWether& g = TwoApart(1.0f);
    Game::SetState(GameState::Running);
    // 59 frames are about 1.97 s, just short of the interval, and the two that follow bring it to
    // about 2.03 s.
    crowd->RunFrames(59);
    EXPECT_EQ(manager().PhysicsMountPoints[1].size(), 2u);
    crowd->RunFrames(2);
    EXPECT_EQ(manager().PhysicsMountPoints[1].size(), 1u);
    EXPECT_EQ(members(g)[0]->physicsHost->MountAgentCount(), 2);
}

TEST_F(BodyMerge, TheLimitIsTestedBeforeAMergeSoABodyMayEndAboveItButAFullOneTakesNoMore) {
    QualityManager::SetCurrentQuality(Quality::Medium);  // limit 3, reach 2
    LooterBellWether& g = Group(1, {0, 0, 0}, 5);
    Settle();
    // The five stand within 1.2 of each other, inside the reach of 2, so distance never stops a
    // merge here and only the limit can.
    for (int i = 0; i < 5; ++i) Place(members(g)[i], {10 + 0.3f * static_cast<float>(i), 0, 0});
    // Pass 1 pairs (0,1) and (2,3); pass 2 joins the two pairs (2 + 2); then nothing changes.
    for (int pass = 0; pass < 4; ++pass) manager().MergeNearbyPhysicsBody(1);
    std::vector<int> loads;
    for (auto* body : manager().PhysicsMountPoints[1]) loads.push_back(body->MountAgentCount());
    // Two bodies of 2 are each below the limit of 3, so they may join into one of 4. That body is
    // then full, and the fifth member stays alone even though it is near enough.
    EXPECT_EQ(loads, (std::vector<int>{4, 1}));
}

TEST_F(BodyMerge, ASharedBodySplitsWhenOneOfItsMembersComesIntoView) {
    LooterBellWether& g = ThreeOnOneBody();
    ASSERT_EQ(manager().PhysicsMountPoints[1].size(), 1u) << "three members on one body";

    LooterAgent* seen = members(g)[2];
    // The change goes through the culling group by the member's index there, so the split is
    // reached by way of the visibility report and not by a direct call.
    g.cullingCtl.SetVisible(seen->agentCulling->index, true);
    EXPECT_EQ(manager().PhysicsMountPoints[1].size(), 3u);
    // All three members get a body of their own, not only the one in view, and each body must
    // stand at its member's spot and not where the shared one was.
    for (int i = 0; i < 3; ++i) {
        LooterAgent* m = members(g)[i];
        EXPECT_EQ(m->physicsHost->MountAgentCount(), 1);
        EXPECT_LT(Vec3::Distance(m->physicsHost->transform().position(), spots[i]), 1e-4f);
    }
    // In view, it keeps its own body at later passes.
    manager().MergeNearbyPhysicsBody(1);
    EXPECT_EQ(seen->physicsHost->MountAgentCount(), 1);
}

TEST_F(BodyMerge, AMergePassSplitsTheBodiesOfVisibleMembers) {
    QualityManager::SetCurrentQuality(Quality::Medium);
    LooterBellWether& g = TwoApart(1.0f);
    manager().MergeNearbyPhysicsBody(1);
    ASSERT_EQ(manager().PhysicsMountPoints[1].size(), 1u);
    // Visible without a report (the flag set as the culling query leaves it), then a pass.
    members(g)[0]->agentCulling->BecameVisible();
    EXPECT_EQ(manager().PhysicsMountPoints[1].size(), 2u);
    // The two are 1 apart with a reach of 2, so only their visibility can keep the next pass from
    // merging them.
    members(g)[1]->agentCulling->BecameVisible();
    manager().MergeNearbyPhysicsBody(1);
    EXPECT_EQ(manager().PhysicsMountPoints[1].size(), 2u) << "visible members are not merged";
}

TEST_F(BodyMerge, ASplitThatGetsNoBodyKeepsItsMembersOnTheSharedOne) {
    LooterBellWether& g = ThreeOnOneBody();
    ASSERT_EQ(manager().PhysicsMountPoints[1].size(), 1u) << "three members on one body";
    // Kept from before the split, so the members can be checked against the very body they shared.
    AgentPhysicsMountPoint* shared = members(g)[0]->physicsHost;

    // No body can be made: none pooled, and no template to make one from.
    Templates::Unregister("Player/PhysicsMountPoint");
    while (manager().PooledMountPointCount() > 0) manager().CreateNewPhysicsMountPoint(g);
    // With the pool drained and the template gone, Split cannot get a body for anyone, so it has
    // to leave the members where they are.
    shared->Split();
    for (LooterAgent* m : members(g)) {
        ASSERT_EQ(m->physicsHost, shared);
        // The link runs both ways: a member points to its body and the body lists its members.
        // Both sides are checked, because a split that fails halfway could undo just one of them.
        const auto& carried = shared->mountAgents;
        EXPECT_NE(std::find(carried.begin(), carried.end(), m), carried.end())
            << "a member is carried by the body it points to";
    }
    EXPECT_EQ(shared->MountAgentCount(), 3);
}

}  // namespace
}  // namespace mobtown
