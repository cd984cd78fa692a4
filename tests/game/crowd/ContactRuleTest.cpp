// Contacts between crowds on the real physics: the larger group takes a member, equal groups
// keep theirs, a leader left alone is eliminated and pays ten members to the killer, newly won
// members are protected, and only bodies tagged "Fight" take part.
#include "CrowdFixture.h"
#include "game/progression/GameStatistics.h"

namespace mobtown {
namespace {

// Tests of what happens when bodies of two groups meet in the physics step. A test builds groups
// far apart, lets their formations settle, starts their controllers, and moves one body next to
// another. The frames run afterwards deliver the contact, and the test then reads group sizes,
// owners and elimination flags. Settling comes before playing, and playing before the move, so
// that the bodies are dynamic when they touch.
class ContactRule : public CrowdFixture {
protected:
    /// Two standing groups far apart, both playing (dynamic bodies, no steering in Ready).
    void TwoGroups(int sizeA, int sizeB) {
        a = &Group(1, {0, 0, 0}, sizeA);
        b = &Group(2, {40, 0, 0}, sizeB);
        Settle();
        Play(*a);
        Play(*b);
    }
    /// Puts b's first member right against a's first member and lets one step report it.
    void TouchMembers() {
        // Kept before the contact because a conversion takes the member out of b's list;
        // afterwards index 0 would be somebody else.
        touchedB = members(*b)[0];
        Place(touchedB, At(members(*a)[0]) + Vec3{0.7f, 0, 0});
        crowd->RunFrames(2);
    }
    // Both pointers refer to groups in the current scene. Restart destroys that scene, so they
    // must not be used until TwoGroups has set them again.
    LooterBellWether* a = nullptr;
    LooterBellWether* b = nullptr;
    LooterAgent* touchedB = nullptr;
};

TEST_F(ContactRule, TheLargerGroupTakesTheMemberItTouchesAndEqualGroupsKeepTheirs) {
    struct Case {
        int sizeA, sizeB;
        int afterA, afterB;
    };
    // One contact moves one member, from the smaller group to the larger: 5 against 3 becomes 6
    // and 2, and 3 against 5 becomes 2 and 6. Equal groups stay at 10. In the last row the smaller
    // group drops to 0 members, yet its leader is not eliminated, since nobody has touched the
    // leader itself.
    const Case cases[] = {{10, 10, 10, 10}, {5, 3, 6, 2}, {3, 5, 2, 6}, {2, 1, 3, 0}};
    for (const auto& c : cases) {
        Restart();
        TwoGroups(c.sizeA, c.sizeB);
        // Remembered up front as well: when a is the smaller group, this is the member that
        // changes sides.
        LooterAgent* touchedA = members(*a)[0];
        TouchMembers();
        EXPECT_EQ(a->GroupSize(), c.afterA) << c.sizeA << " against " << c.sizeB;
        EXPECT_EQ(b->GroupSize(), c.afterB) << c.sizeA << " against " << c.sizeB;
        if (c.sizeA > c.sizeB) {
            EXPECT_EQ(touchedB->bellWether, a);
        }
        if (c.sizeA < c.sizeB) {
            EXPECT_EQ(touchedA->bellWether, b);
        }
        EXPECT_EQ(a->hasKilled || b->hasKilled, false);
    }
}

TEST_F(ContactRule, AWonMemberMovesToANewBodyOfItsGroupAndItsEmptyBodyIsRecycled) {
    TwoGroups(5, 3);
    // The member gets another body when it changes groups, so its old one must be noted now for
    // the later checks.
    AgentPhysicsMountPoint* oldBody = members(*b)[0]->physicsHost;
    const int bodiesBefore = manager().PhysicsMountPointCount;
    TouchMembers();
    ASSERT_EQ(touchedB->bellWether, a);
    EXPECT_NE(touchedB->physicsHost, oldBody);
    EXPECT_EQ(touchedB->physicsHost->bellWether, a);
    EXPECT_FALSE(oldBody->gameObject().activeSelf()) << "the emptied body went back to its pool";
    // The total does not change: the winner's group gains one body while the emptied one is given
    // back.
    EXPECT_EQ(manager().PhysicsMountPointCount, bodiesBefore);
    // The lists are indexed by group ID, so entry 1 is a's with 5 + 1 bodies and entry 2 is b's
    // with 3 - 1.
    EXPECT_EQ(manager().PhysicsMountPoints[1].size(), 6u);
    EXPECT_EQ(manager().PhysicsMountPoints[2].size(), 2u);
    EXPECT_EQ(a->buffEnrollCount, 1);
    EXPECT_FALSE(touchedB->Host->CanAttack()) << "a won member is protected for a moment";
}

TEST_F(ContactRule, ALeaderWithoutMembersIsEliminatedByTheFirstGroupThatTouchesItAndThatGroupGainsTen) {
    TwoGroups(1, 0);
    // The leader's own body is moved here, against a's single member. That one member outnumbers a
    // group of none.
    Place(*b, At(members(*a)[0]) + Vec3{0.9f, 0, 0});
    crowd->RunFrames(2);
    EXPECT_TRUE(b->hasKilled);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(b->killBy, 1);
    EXPECT_EQ(b->TotalSize(), 0);
    EXPECT_EQ(a->killCount, 1);
    // The one member it had plus the ten paid for the elimination.
    EXPECT_EQ(a->GroupSize(), 11);
    // Further frames would reveal a second payment, which would make the size 21 and the kill
    // count 2.
    crowd->RunFrames(3);
    EXPECT_EQ(a->GroupSize(), 11) << "an eliminated group pays once";
    EXPECT_EQ(a->killCount, 1);
}

TEST_F(ContactRule, TwoLeadersWithoutMembersTouchingChangeNothing) {
    TwoGroups(0, 0);
    // Leader against leader with 0 members on both sides: neither is larger, so neither can
    // eliminate the other.
    Place(*b, a->transform().position() + Vec3{1.0f, 0, 0});
    crowd->RunFrames(3);
    EXPECT_FALSE(a->hasKilled);
    EXPECT_FALSE(b->hasKilled);
    EXPECT_EQ(a->GroupSize() + b->GroupSize(), 0);
}

TEST_F(ContactRule, ThePlayersEliminationEndsTheRoundOnlyWhileTheRoundRuns) {
    for (GameState state : {GameState::Running, GameState::Settlement}) {
        Restart();
        scene->CreateGameObject("GameController")->AddComponent<GameController>();
        // The count is compared as a difference, so deaths recorded earlier do not matter.
        const int deathsBefore = GameStatistics::DeathRoundCount();
        LooterBellWether& player = Group(0, {40, 0, 0}, 0);
        LooterBellWether& killer = Group(3, {0, 0, 0}, 2);
        Settle();
        Play(player);
        Play(killer);
        // Set after settling and starting, so both rows go through the same preparation and differ
        // only in the state at the moment of contact.
        Game::SetState(state);
        Place(player, At(members(killer)[0]) + Vec3{0.9f, 0, 0});
        crowd->RunFrames(2);
        EXPECT_TRUE(player.hasKilled);
        const bool ended = state == GameState::Running;
        EXPECT_EQ(GameStatistics::DeathRoundCount(), deathsBefore + (ended ? 1 : 0));
        // Settlement either way: the first row gets there because the player's elimination ends
        // the round, the second was there from the start. The crowds are stopped by that ending,
        // so in the second row they still simulate.
        EXPECT_EQ(Game::State(), GameState::Settlement);
        EXPECT_EQ(manager().simulateEnable(), !ended) << "the round's end stops the crowds";
    }
}

TEST_F(ContactRule, AProtectedMemberTakesNobodyButALargerGroupCanStillTakeIt) {
    LooterBellWether& big = Group(1, {0, 0, 0}, 5);
    LooterBellWether& small = Group(2, {40, 0, 0}, 3);
    LooterBellWether& bigger = Group(3, {0, 0, 40}, 9);
    Settle();
    for (auto* g : {&big, &small, &bigger}) Play(*g);
    LooterAgent* won = members(small)[0];
    // Enrolled by a direct call, which starts the protection at a known moment without needing a
    // contact.
    won->Enroll(&big);  // big 6, small 2: won is protected now
    ASSERT_FALSE(won->Host->CanAttack());
    crowd->RunFrames(3);  // 0.1 s later
    // Index 1 is valid because small still has two members. Unprotected, the won member of a group
    // of 6 would take one of these two.
    Place(members(small)[1], At(won) + Vec3{0.7f, 0, 0});
    crowd->RunFrames(1);
    EXPECT_EQ(small.GroupSize(), 2) << "a protected member converts nobody";
    // The same protected member is now approached from its other side by a group of 9. Protection
    // keeps it from acting, not from being taken.
    Place(members(bigger)[0], At(won) + Vec3{-0.7f, 0, 0});
    crowd->RunFrames(2);
    EXPECT_EQ(won->bellWether, &bigger) << "the larger group's member acts and takes it";
}

TEST_F(ContactRule, BodiesNotTaggedFightNeverConvertOrEliminate) {
    TwoGroups(5, 3);
    // Tags are changed before the contact. With the same sizes and the same touch, tagged bodies
    // would end at 6 and 2.
    members(*b)[0]->gameObject().SetTag("Untagged");
    members(*a)[0]->gameObject().SetTag("Untagged");
    TouchMembers();
    EXPECT_EQ(a->GroupSize(), 5);
    EXPECT_EQ(b->GroupSize(), 3);
}

}  // namespace
}  // namespace mobtown

namespace mobtown {
namespace {

// Two members of one group ride on a single physics body, the first of them unable to convert. The
// contact must be credited to the member whose collider was touched and not to the first on the
// body, or nothing would be taken. The local a and b hide the fixture's pointers of the same
// names.
TEST_F(ContactRule, OnASharedBodyTheMemberWhoseColliderTouchedActs) {
    // Chosen before the groups are made, replacing the High tier that the fixture sets.
    QualityManager::SetCurrentQuality(Quality::Medium);
    LooterBellWether& a = Group(1, {0, 0, 0}, 4);
    LooterBellWether& b = Group(2, {40, 0, 0}, 2);
    Settle();
    LooterAgent* guarded = members(a)[0];
    LooterAgent* free = members(a)[1];
    Place(guarded, {10, 0, 0});
    Place(free, {11.2f, 0, 0});
    manager().MergeNearbyPhysicsBody(1);
    ASSERT_EQ(guarded->physicsHost, free->physicsHost);
    ASSERT_EQ(guarded->physicsHost->mountAgents.front(), guarded);
    guarded->convertOverTime = Time::time() + 10.0;  // the body's first member cannot act
    Play(a);
    Play(b);
    // Placed on the side away from the guarded member. Relative to the spots chosen above, it is
    // about 1.03 from the free member and about 2.16 from the guarded one.
    Place(members(b)[0], At(free) + Vec3{0.9f, 0, 0.5f});
    crowd->RunFrames(2);
    EXPECT_EQ(members(b).size(), 1u) << "the unprotected member on the shared body took it";
    EXPECT_EQ(a.GroupSize(), 5);
}

}  // namespace
}  // namespace mobtown
