// A group's membership changes in one place: the member list, the culling group and the bodies
// move together, the leader rescales, and each group whose size changed is announced once, so
// the camera, the statistics and the sound hear of it without the crowd calling them.
#include <functional>
#include <vector>

#include "CrowdFixture.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "game/core/GroupChange.h"
#include "game/core/Messenger.h"
#include "game/crowd/AgentCulling.h"
#include "game/platform/AudioManager.h"
#include "game/progression/GameStatistics.h"

namespace mobtown {
namespace {

// One announcement as a listener saw it. The ID and size are copied during the call, so later
// changes to the group do not alter them; the pointers are only compared with the objects the test
// expects.
struct Heard {
    int group;
    GroupChangeKind kind;
    int size;
    LooterAgent* member;
    LooterBellWether* other;
};

struct SizeProbe {
    std::vector<Heard> heard;
    void OnChange(const GroupChange& c) {
        // The size is read from the group inside the callback, which lets the tests check that the
        // lists were already updated when the message went out.
        heard.push_back({c.group->GroupID, c.kind, c.group->GroupSize(), c.member, c.other});
    }
};

// The probe listens from SetUp on and so may also hear the groups being built; tests that count
// messages clear it right before the step they examine.
class Membership : public CrowdFixture {
protected:
    void SetUp() override {
        CrowdFixture::SetUp();
        // The probe is registered by address, which stays valid because it is a member of the
        // fixture.
        Messenger::AddListener(MsgType::GroupSizeChange, &probe, &SizeProbe::OnChange);
    }
    void TearDown() override {
        // Removed before the base class tears the crowd down, so the probe hears nothing from
        // groups that are being taken apart.
        Messenger::RemoveListener(MsgType::GroupSizeChange, &probe, &SizeProbe::OnChange);
        CrowdFixture::TearDown();
    }
    /// The member is listed, culled and carried by its own group only.
    void ExpectBelongs(LooterAgent* m, LooterBellWether& g) {
        const auto& list = members(g);
        EXPECT_NE(std::find(list.begin(), list.end(), m), list.end());
        EXPECT_EQ(m->bellWether, &g);
        EXPECT_EQ(m->agentCulling->hostGroup, &g.cullingCtl);
        // A failed ASSERT leaves only this helper, not the calling test; it is here so that the
        // next line does not read through a null body.
        ASSERT_NE(m->physicsHost, nullptr);
        EXPECT_EQ(m->physicsHost->bellWether, &g);
        const auto& bodies = manager().PhysicsMountPoints[g.GroupID];
        EXPECT_NE(std::find(bodies.begin(), bodies.end(), m->physicsHost), bodies.end());
    }
    SizeProbe probe;
};

TEST_F(Membership, ANewMemberJoinsListCullingAndABodyOfItsGroupAndIsAnnounced) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 0);
    Settle();
    probe.heard.clear();
    LooterAgent* m = g.AddNewMember(false);
    ASSERT_NE(m, nullptr);
    ExpectBelongs(m, g);
    EXPECT_EQ(g.cullingCtl.itemCount(), 1);
    // The count is asserted and not merely expected, because the lines below index into the list.
    ASSERT_EQ(probe.heard.size(), 1u);
    EXPECT_EQ(probe.heard[0].group, 1);
    EXPECT_EQ(probe.heard[0].kind, GroupChangeKind::Grown);
    EXPECT_EQ(probe.heard[0].size, 1) << "announced after the member counts";
    EXPECT_EQ(probe.heard[0].member, m);
}

TEST_F(Membership, AMemberChangingSidesMovesEverythingAndBothGroupsAreAnnounced) {
    LooterBellWether& winner = Group(1, {0, 0, 0}, 3);
    LooterBellWether& loser = Group(2, {20, 0, 0}, 1);
    Settle();
    LooterAgent* m = members(loser)[0];
    // Kept only to compare addresses: once its one member leaves, this body goes back to the pool.
    AgentPhysicsMountPoint* oldBody = m->physicsHost;
    probe.heard.clear();
    m->Enroll(&winner);
    ExpectBelongs(m, winner);
    EXPECT_NE(m->physicsHost, oldBody);
    EXPECT_TRUE(members(loser).empty());
    EXPECT_TRUE(manager().PhysicsMountPoints[2].empty()) << "the emptied body went back to the pool";
    EXPECT_EQ(loser.cullingCtl.itemCount(), 0);
    EXPECT_EQ(winner.cullingCtl.itemCount(), 4);
    // The winner is announced first and the loser second, each naming the other group. The sizes
    // are those after the move: 3 + 1 = 4 and 1 - 1 = 0.
    ASSERT_EQ(probe.heard.size(), 2u);
    EXPECT_EQ(probe.heard[0].group, 1);
    EXPECT_EQ(probe.heard[0].kind, GroupChangeKind::Converted);
    EXPECT_EQ(probe.heard[0].size, 4);
    EXPECT_EQ(probe.heard[0].other, &loser);
    EXPECT_EQ(probe.heard[1].group, 2);
    EXPECT_EQ(probe.heard[1].kind, GroupChangeKind::Lost);
    EXPECT_EQ(probe.heard[1].size, 0);
    EXPECT_EQ(probe.heard[1].other, &winner);
}

TEST_F(Membership, DroppedStragglersAreAnnouncedOnceForTheirGroup) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 4);
    Settle();
    // The gap from 3 to 25 is wider than ten, so two members are dropped in one check, and the
    // group still sends one message, with the final size of 2.
    const float distances[] = {1, 3, 25, 27};
    for (int i = 0; i < 4; ++i) Place(members(g)[i], {distances[i], 0, 0});
    probe.heard.clear();
    manager().CheckLostLooter(1);
    ASSERT_EQ(probe.heard.size(), 1u);
    EXPECT_EQ(probe.heard[0].kind, GroupChangeKind::Strayed);
    EXPECT_EQ(probe.heard[0].size, 2);
    EXPECT_EQ(g.cullingCtl.itemCount(), 2);
}

TEST_F(Membership, ThePlayersGainsReachTheStatisticsAndTheSoundThroughTheEvent) {
    LooterBellWether& player = Group(0, {0, 0, 0}, 2);
    // One member wearing skin 25, an animal skin, so that taking it over also moves the animal
    // count.
    LooterBellWether& animals = crowd->AddGroup(3, {10, 0, 0}, 1, 25, 0);
    Settle();
    // Starts the round's counters afresh, so these can be checked as plain numbers, while the
    // running totals and the sound count are compared with readings taken before.
    GameStatistics::GameRoundInit();
    ASSERT_NE(AudioManager::Instance(), nullptr) << "the scenario has the game's sound";
    const int soundsBefore = AudioManager::Instance()->PlayCount(SoundType::GroupGrow);
    const int animalsBefore = GameStatistics::CollectAnimalCount();
    const int totalBefore = GameStatistics::TotalConvertCount();
    Game::SetState(GameState::Running);
    player.AddNewMember(false);
    EXPECT_EQ(GameStatistics::SingleRoundConvert(), 1);
    EXPECT_EQ(GameStatistics::SingleRoundMaxSize(), 4) << "three members and the leader";
    // This gain comes by conversion, where the one above was a new member. Both count as converts
    // and both play the sound, but only this one counts as taken from others and as an animal.
    members(animals)[0]->Enroll(&player);
    EXPECT_EQ(GameStatistics::SingleRoundConvertOther(), 1);
    EXPECT_EQ(GameStatistics::SingleRoundConvert(), 2) << "a member taken from a rival is a gain too";
    EXPECT_EQ(GameStatistics::TotalConvertCount(), totalBefore + 2);
    EXPECT_EQ(GameStatistics::CollectAnimalCount(), animalsBefore + 1)
        << "won from a crowd wearing an animal skin";
    EXPECT_EQ(AudioManager::Instance()->PlayCount(SoundType::GroupGrow), soundsBefore + 2);

    // A computer crowd's gains count for nobody.
    animals.AddNewMember(false);
    EXPECT_EQ(GameStatistics::SingleRoundConvert(), 2);
    EXPECT_EQ(AudioManager::Instance()->PlayCount(SoundType::GroupGrow), soundsBefore + 2);
}

// Reaching a group that has no lists is our own bug: it stops a debug or sanitizer build, and
// elsewhere it is logged and changes nothing.
TEST_F(Membership, AGroupWithoutListsIsAProgrammingFaultThatChangesNothing) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 1);
    LooterBellWether& other = Group(2, {20, 0, 0}, 1);
    Settle();
    struct Case {
        const char* name;
        std::function<void()> reach;
        // A death test reads this text as a regular expression and the log check reads it as plain
        // text, so it should hold no characters that are special in a pattern.
        const char* message;
    };
    const Case cases[] = {
        {"a new member", [&] { g.AddNewMember(false); }, "group 42 has no member or body list"},
        {"a conversion", [&] { members(other)[0]->Enroll(&g); }, "group 42 has no member or body list"},
        {"the members of the group", [&] { (void)g.GroupSize(); }, "group 42 has no member or body list"},
        {"the straggler check", [&] { manager().CheckLostLooter(42); },
         "group 42 has no member or body list"},
    };
    for (const Case& c : cases) {
        // The group's lists stay filed under 1, so under ID 42 every lookup finds nothing. The
        // straggler check is given 42 directly and does not depend on this line.
        g.GroupID = 42;
        if constexpr (kChecksAreFatal) {
            // The death test runs the call in a child process, so the abort and whatever happened
            // before it leave this process's groups untouched.
            EXPECT_DEATH(c.reach(), c.message) << c.name;
        } else {
            LogCapture log;
            // Only messages sent by the faulty call itself may count against it.
            probe.heard.clear();
            c.reach();
            EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.Text();
            EXPECT_TRUE(probe.heard.empty()) << c.name << ": nothing changed, nothing announced";
        }
        // The ID must be put back before the sizes are read, since GroupSize under 42 is itself
        // one of the faults in the table.
        g.GroupID = 1;
        EXPECT_EQ(g.GroupSize(), 1) << c.name;
        // For the conversion this shows that the member was not taken from its old group before
        // the missing list was noticed.
        EXPECT_EQ(other.GroupSize(), 1) << c.name;
    }
}

}  // namespace
}  // namespace mobtown
