// The crowd sandbox: the crowds start at the map's points in their start formations, the
// player's crowd waits for the stick while the computers play, and a run with the stick
// driven shows stealing, growth and the camera zooming out with the player's crowd.
#include "PresentationFixture.h"
#include "content/scenarios/CrowdSandbox.h"
#include "game/crowd/LooterController.h"
#include "game/crowd/MapInfo.h"
#include "game/crowd/PlayerController.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/LightShadowCtl.h"
#include "game/world/Stolenable.h"

namespace mobtown {
namespace {

class Sandbox : public PresentationFixture {
protected:
    content::CrowdSandbox Build(const content::CrowdSandboxOptions& options) {
        made = content::BuildCrowdSandbox(*scene, options);
        return made;
    }
    int Stolen() const {
        int n = 0;
        for (Stolenable* s : made.scenario->stealables()) n += s->beStolen() ? 1 : 0;
        return n;
    }
    content::CrowdSandbox made;
};

TEST_F(Sandbox, CrowdsStartAtTheMapsPointsInStartFormationAndOnlyTheComputersPlay) {
    content::CrowdSandboxOptions options;
    Build(options);
    const auto& leaders = made.scenario->leaders();
    ASSERT_EQ(leaders.size(), 10u);
    const LooterBellWether& player = *leaders[0];
    EXPECT_EQ(player.GroupID, 0);
    EXPECT_LT(Vec3::Distance(player.transform().position(), made.map->SpecialPoint), 0.5f);
    EXPECT_FALSE(player.controller->IsStartPlay());
    EXPECT_EQ(made.player, player.controller);
    for (size_t g = 1; g < leaders.size(); ++g) {
        const LooterBellWether& leader = *leaders[g];
        const Vec3 at = leader.transform().position();
        EXPECT_TRUE(leader.controller->IsStartPlay()) << "group " << g;
        EXPECT_GE(Vec3::Distance(at, made.map->SpecialPoint), MapInfo::kComputerStartClearance - 1.0f) << g;
        EXPECT_EQ(leader.GroupSize(), options.membersPerComputer) << g;
        for (size_t other = 1; other < g; ++other)
            EXPECT_GT(Vec3::Distance(at, leaders[other]->transform().position()), 5.0f)
                << g << " and " << other;
        // The start formation stands close behind the leader.
        for (LooterAgent* m : made.scenario->manager().FollowerAgents[g])
            EXPECT_LT(Vec3::Distance(m->transform().position(), at), 8.0f) << "group " << g;
    }
    EXPECT_EQ(player.GroupSize(), options.playerMembers);
    EXPECT_EQ(CameraController::FollowGroupID(), 0);
    EXPECT_FALSE(made.shadows->hasShadow());
    EXPECT_TRUE(Game::IsRunning());
}

TEST_F(Sandbox, WithTheStickDrivenCrowdsStealGrowAndTheCameraZoomsOut) {
    content::CrowdSandboxOptions options;
    options.autopilot = true;
    Build(options);
    const LooterBellWether& player = *made.scenario->leaders()[0];
    const int membersBefore = made.scenario->MemberCount();
    // The autopilot drives the crowd about for 30 s: the path it took, not where it happens to
    // stand at the end (it may come back near its start).
    Vec3 last = player.transform().position();
    float path = 0.0f;
    for (int frame = 0; frame < 900; ++frame) {
        Frames(1);
        const Vec3 at = player.transform().position();
        path += Vec3::Distance(at, last);
        last = at;
    }
    EXPECT_TRUE(player.controller->IsStartPlay());
    EXPECT_GT(path, 60.0f) << "the player's crowd travelled";
    EXPECT_GT(Stolen() + made.scenario->MemberCount() - membersBefore, 0);
    EXPECT_GT(made.scenario->MemberCount(), membersBefore) << "stealing made members";
    // The camera shows the player's crowd size, and every crowd's speed follows it.
    EXPECT_NEAR(CameraController::GetFovRatio(), made.camera->GetZoomRatio(player.GroupSize()), 0.02f);
    const LooterController& computer = *made.scenario->leaders()[1]->controller;
    EXPECT_FLOAT_EQ(computer.MoveSpeed(), computer.MoveSpeedRange.sample(CameraController::GetFovRatio()));
    EXPECT_GT(made.view->drawnMembers(), 0) << "the camera sees members";
    EXPECT_LT(made.view->drawnMembers(), made.scenario->MemberCount()) << "members out of view are culled";
}

TEST_F(Sandbox, TheMapsRefillCheckBringsBackStealablesAwayLongEnough) {
    content::CrowdSandboxOptions options;
    options.respawnDelay = 1.0f;
    Build(options);
    Stolenable* far = nullptr;
    for (Stolenable* s : made.scenario->stealables()) {
        bool leaderNear = false;
        for (LooterBellWether* l : made.scenario->leaders())
            leaderNear |= Vec3::Distance(l->transform().position(), s->transform().position()) < 25.0f;
        if (!leaderNear) {
            far = s;
            break;
        }
    }
    ASSERT_NE(far, nullptr);
    far->Stolen(*made.scenario->leaders()[1]->Host);
    ASSERT_TRUE(far->beStolen());
    Frames(15);
    EXPECT_EQ(made.refill->Refill(), 0) << "away only half a second";
    Frames(30);
    EXPECT_GE(made.refill->Refill(), 1);
    EXPECT_FALSE(far->beStolen());
}

}  // namespace
}  // namespace mobtown
