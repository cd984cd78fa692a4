// The crowd sandbox's autopilot plays like a player: it goes for stealables and smaller
// crowds, keeps clear of larger crowds and turns no faster than a thumb; and under it the
// player's crowd keeps its members while the leader runs and turns.
#include <cmath>

#include "CrowdFixture.h"
#include "content/scenarios/CrowdSandbox.h"
#include "engine/input/Input.h"
#include "game/core/Messenger.h"
#include "game/world/Stolenable.h"

namespace mobtown {
namespace {

class SandboxPilot : public CrowdFixture {
protected:
    content::SandboxStickPilot& Pilot() {
        return *scene->CreateGameObject("Pilot")->AddComponent<content::SandboxStickPilot>(*crowd, 60.0f);
    }
};

TEST_F(SandboxPilot, ItHeadsForTheNearestStealableAndAwayFromALargerCrowd) {
    struct Case {
        const char* what;
        int otherMembers;  ///< members of a crowd standing 5 m east of the player's; 0: none
        Vec3 wantSign;     ///< the expected sign of each component of the heading (0: any)
    };
    const Case cases[] = {
        {"only stealables: the nearer one, to the north", 0, {0, 0, 1}},
        {"a larger crowd to the east: away from it", 12, {-1, 0, 0}},
        {"a smaller crowd to the east: after it", 1, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Restart();
        Group(0, {0, 0, 0}, 4);
        if (c.otherMembers > 0) Group(1, {5, 0, 0}, c.otherMembers);
        crowd->AddStealable({0, 0, 10}, 10.0f);
        crowd->AddStealable({0, 0, -30}, 10.0f);
        const Vec3 h = Pilot().WantedHeading();
        EXPECT_NEAR(h.Length(), 1.0f, 1e-4f) << c.what;
        if (c.wantSign.x != 0.0f) {
            EXPECT_GT(h.x * c.wantSign.x, 0.5f) << c.what;
        }
        if (c.wantSign.z != 0.0f) {
            EXPECT_GT(h.z * c.wantSign.z, 0.5f) << c.what;
        }
    }
}

TEST_F(SandboxPilot, ItTurnsTheStickAtMostItsTurnRate) {
    Group(0, {0, 0, 0}, 4);
    crowd->AddStealable({0, 0, -20}, 10.0f);  // straight behind its first heading
    content::SandboxStickPilot& pilot = Pilot();
    const float start = std::atan2(pilot.heading().x, pilot.heading().z);
    crowd->RunFrames(3);
    const float turned =
        std::fabs(std::remainder(std::atan2(pilot.heading().x, pilot.heading().z) - start, 2 * kPi));
    EXPECT_GT(turned, 0.0f);
    EXPECT_LE(turned, pilot.maxTurnRate * 3 * Time::kHeadlessDelta + 1e-4f);
}

TEST_F(SandboxPilot, UnderItThePlayersCrowdKeepsItsMembersAndGrows) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        Restart();
        Input::Reset();
        Messenger::Reset();
        // The sandbox brings its own crowd manager: a scene without the fixture's.
        crowd.reset();
        scene = std::make_unique<Scene>();
        scene->AddPreUpdateHook([] { Input::ReadFrame(); });
        content::CrowdSandboxOptions options;
        options.autopilot = true;
        options.seed = seed;
        content::CrowdSandbox made = content::BuildCrowdSandbox(*scene, options);
        const LooterBellWether& player = *made.scenario->leaders()[0];
        Vec3 last = player.transform().position();
        float path = 0.0f;
        int smallest = player.GroupSize();
        for (int frame = 0; frame < 600; ++frame) {  // 20 s
            made.scenario->RunFrames(1);
            smallest = std::min(smallest, player.GroupSize());
            path += Vec3::Distance(player.transform().position(), last);
            last = player.transform().position();
        }
        EXPECT_GT(path, 50.0f) << "seed " << seed << ": it ran";
        EXPECT_EQ(smallest, options.playerMembers) << "seed " << seed << ": no member was lost";
        EXPECT_GT(player.GroupSize(), options.playerMembers) << "seed " << seed << ": stealing added members";
        Input::Reset();
    }
}

}  // namespace
}  // namespace mobtown
