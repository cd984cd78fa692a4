// Bodies whose velocity is set on every step, as the game drives a crowd's leader: what they run
// into has its say on how far they get, on both backends alike.
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "support/PhysicsTestKit.h"

namespace mobtown::physics_test {
namespace {

constexpr float kDrive = 5.0f;  // m/s, a leader's speed in a grown crowd

Vec3 Heading(float degrees) { return {std::cos(degrees * kDeg2Rad), 0, std::sin(degrees * kDeg2Rad)}; }

// A leader and the members that follow it, in a scene of their own, steered as the crowd steers
// them: every eighth step in turn, towards the leader at its speed, but waiting while a little
// ahead of it.
class FollowedLeader {
public:
    explicit FollowedLeader(int followers) {
        GameObject* go = scene_.CreateGameObject("leader");
        leader_ = go->AddComponent<Rigidbody>();
        leader_->SetFreezeRotation(true);
        leader_->SetMass(2.0f);
        go->AddComponent<CapsuleCollider>()->SetRadius(0.6f);
        Random random(7);
        for (int i = 0; i < followers; ++i) {
            const float a = random.Range(0.0f, 2 * kPi), r = random.Range(1.5f, 6.0f);
            GameObject* mount = scene_.CreateGameObject("mount");
            mount->transform().SetPosition({r * std::cos(a), 0, r * std::sin(a)});
            auto* body = mount->AddComponent<Rigidbody>();
            body->SetFreezeRotation(true);
            scene_.CreateGameObject("member", &mount->transform())
                ->AddComponent<CapsuleCollider>()
                ->SetRadius(random.Range(0.4f, 0.8f));
            followers_.push_back(body);
        }
    }

    /// Drives the leader for `steps` along `heading(step)`; its mean speed over the second half.
    template <typename HeadingOf>
    float Drive(int steps, HeadingOf&& heading) {
        float travelled = 0.0f;
        int measured = 0;
        for (int step = 0; step < steps; ++step) {
            const Vec3 forward = heading(step);
            leader_->SetVelocity(forward * kDrive);
            const Vec3 at = leader_->transform().position();
            for (size_t k = static_cast<size_t>(step % 8); k < followers_.size(); k += 8) {
                Vec3 toLeader = at - followers_[k]->transform().position();
                toLeader.y = 0;
                const bool waits = Vec3::Dot(toLeader, forward) < 0 && toLeader.Length() < 5.0f;
                followers_[k]->SetVelocity(waits ? Vec3::Zero() : toLeader.Normalized() * kDrive);
            }
            world_.Step(kDt);
            if (2 * step < steps) continue;
            travelled += (leader_->transform().position() - at).Length();
            ++measured;
        }
        return travelled / (static_cast<float>(measured) * kDt);
    }

private:
    Scene scene_;
    PhysicsWorld& world_ = scene_.Extension<PhysicsWorld>();
    Rigidbody* leader_ = nullptr;
    std::vector<Rigidbody*> followers_;
};

class DrivenBodiesTest : public PhysicsTest {};

TEST_P(DrivenBodiesTest, ABodyDrivenIntoAWallAtASlantSlidesAlongItSlowedByFriction) {
    // Friction 0.6 takes up to 0.6 of the speed into the wall off the speed along it.
    struct Case {
        float degrees;  // from the wall's line towards it
        float slide;    // m/s along it
    };
    for (const Case& c : {Case{20, 3.67f}, Case{45, 1.41f}, Case{70, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees");
        Scene own;
        PhysicsWorld& w = own.Extension<PhysicsWorld>();
        MakeWall(own, {0, 0, 1.0f}, {400, 2, 0.3f});  // its face at z = 0.85
        GameObject* ball = MakeBall(own, {0, 0, 0});
        auto* body = ball->GetComponent<Rigidbody>();
        body->SetFreezeRotation(true);
        auto drive = [&](int steps) {
            for (int step = 0; step < steps; ++step) {
                body->SetVelocity(Heading(c.degrees) * kDrive);
                w.Step(kDt);
            }
        };
        drive(30);  // at the wall by now
        const float x = ball->transform().position().x;
        drive(30);
        EXPECT_NEAR((ball->transform().position().x - x) / (30 * kDt), c.slide, 0.1f);
        EXPECT_LT(ball->transform().position().z, 0.85f - 0.5f + 0.02f) << "into the wall";
    }
}

TEST_P(DrivenBodiesTest, ALeaderDrivenThroughTheCrowdThatFollowsItIsHeldBackByIt) {
    struct Case {
        const char* what;
        int followers;
        bool turnsBack;  // every 45 steps, into its own crowd
        float fastest;   // of its drive, over the second half of 300 steps
        float slowest;
    };
    const Case cases[] = {
        {"a few followers are pushed aside", 10, false, 1.02f, 0.95f},
        {"a crowd behind and round it holds it back", 80, false, 0.85f, 0.5f},
        {"turning back into its crowd, it has to push through it", 25, true, 0.85f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FollowedLeader crowd(c.followers);
        const float speed = crowd.Drive(
            300, [&](int step) { return Heading(c.turnsBack && (step / 45) % 2 == 1 ? 180.0f : 0.0f); });
        EXPECT_LE(speed, c.fastest * kDrive);
        EXPECT_GE(speed, c.slowest * kDrive);
    }
}

TEST_P(DrivenBodiesTest, NewMembersAppearingOverlappingTheirLeaderDoNotShoveItAheadOfItsDrive) {
    // A crowd grows by members that appear a little behind its leader, overlapping it, and are
    // steered after it at its speed, as the game lets a crowd grow while it runs.
    GameObject* go = scene.CreateGameObject("leader");
    auto* leader = go->AddComponent<Rigidbody>();
    leader->SetFreezeRotation(true);
    leader->SetMass(2.0f);
    go->AddComponent<CapsuleCollider>()->SetRadius(0.6f);
    std::vector<Rigidbody*> members;
    Random random(3);
    const Vec3 forward{1, 0, 0};
    const int steps = 90;
    for (int step = 0; step < steps; ++step) {
        const Vec3 at = leader->transform().position();
        if (step % 3 == 0) {
            const Vec3 side{0, 0, random.Range(-0.3f, 0.3f)};
            GameObject* mount = scene.CreateGameObject("mount");
            mount->transform().SetPosition(at - forward * random.Range(0.8f, 1.2f) + side);
            auto* body = mount->AddComponent<Rigidbody>();
            body->SetFreezeRotation(true);
            scene.CreateGameObject("member", &mount->transform())
                ->AddComponent<CapsuleCollider>()
                ->SetRadius(0.5f);
            members.push_back(body);
        }
        leader->SetVelocity(forward * kDrive);
        for (Rigidbody* m : members) {
            Vec3 toLeader = at - m->transform().position();
            toLeader.y = 0;
            m->SetVelocity(toLeader.Normalized() * kDrive);
        }
        world.Step(kDt);
    }
    // Pressed from behind, it gets ahead of its 15 m drive: on Box2D by about 2.9 m. A solve that
    // cleared each new overlap at once shoved it 5 m ahead.
    const float driven = kDrive * kDt * steps;
    EXPECT_LT(leader->transform().position().x - driven, 0.27f * driven);
}

MOBTOWN_ON_BOTH_BACKENDS(DrivenBodiesTest);

}  // namespace
}  // namespace mobtown::physics_test
