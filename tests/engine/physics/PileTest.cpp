// A crowd steered at one point from every side: the pile it makes stays one layer deep, and at
// rest its members stand still; contacts left by a body that went do not outlive it.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "support/PhysicsTestKit.h"

namespace mobtown::physics_test {
namespace {

using PileTest = PhysicsTest;

struct Member {
    Rigidbody* body;
    float radius;
};

// Members of mixed sizes on a grid round the middle, each a capsule on a child of its body as the
// game mounts them; `layout` draws the sizes.
std::vector<Member> MakeCrowd(Scene& scene, int count, uint64_t layout = 7) {
    Random random(layout);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    std::vector<Member> members;
    for (int i = 0; i < count; ++i) {
        GameObject* mount = scene.CreateGameObject("mount");
        const int column = i % side - side / 2, row = i / side - side / 2;
        mount->transform().SetPosition(
            {1.8f * static_cast<float>(column), 0, 1.8f * static_cast<float>(row)});
        auto* body = mount->AddComponent<Rigidbody>();
        body->SetFreezeRotation(true);
        const float radius = random.Range(0.4f, 0.8f);
        scene.CreateGameObject("member", &mount->transform())
            ->AddComponent<CapsuleCollider>()
            ->SetRadius(radius);
        members.push_back({body, radius});
    }
    return members;
}

// Every member is driven at the middle at full speed, as a crowd's steering does on each frame.
void SteerAtMiddle(const std::vector<Member>& members) {
    for (const Member& m : members) {
        const Vec3 p = m.body->position();
        m.body->SetVelocity(Vec3{-p.x, 0, -p.z}.Normalized() * 6.0f);
    }
}

struct Overlaps {
    int pairs = 0;
    float mean = 0.0f, deepest = 0.0f;  // as parts of the smaller radius of each pair
};
Overlaps Measure(const std::vector<Member>& members) {
    Overlaps o;
    double sum = 0.0;
    for (size_t i = 0; i < members.size(); ++i)
        for (size_t j = i + 1; j < members.size(); ++j) {
            const float overlap = members[i].radius + members[j].radius -
                                  Vec3::Distance(members[i].body->position(), members[j].body->position());
            if (overlap <= 0.0f) continue;
            const float part = overlap / std::min(members[i].radius, members[j].radius);
            ++o.pairs;
            sum += part;
            o.deepest = std::max(o.deepest, part);
        }
    o.mean = o.pairs ? static_cast<float>(sum / o.pairs) : 0.0f;
    return o;
}

TEST_P(PileTest, ACrowdSteeredAtOnePointFromEverySideStaysOneLayerDeep) {
    const std::vector<Member> members = MakeCrowd(scene, 500);
    for (int step = 0; step < 150; ++step) {
        SteerAtMiddle(members);
        world.Step(kDt);
    }
    // Discs packed edge to edge on a plane touch three others each on average; a pile that
    // gives way under the drive squeezes members into each other, many deep. (A solve that could
    // not carry the pressure ended here with 15 touches a member, a mean overlap of two thirds of
    // a radius and members wholly inside others.)
    const Overlaps o = Measure(members);
    EXPECT_LT(o.pairs, 3 * static_cast<int>(members.size()));
    EXPECT_LT(o.mean, 0.15f);
    EXPECT_LT(o.deepest, 0.6f);
}

// How many of the steps of moving members turn back once the pile of `layout` has settled.
struct Turns {
    int reversed = 0, moving = 0;
};
Turns TurnsAtRest(uint64_t layout) {
    BackendChoice choice{PhysicsBackendKind::Crowd};
    PhysicsLayers::ResetToDefaults();
    Scene scene;
    PhysicsWorld& world = scene.Extension<PhysicsWorld>();
    const std::vector<Member> members = MakeCrowd(scene, 500, layout);
    std::vector<Vec3> from(members.size()), lastMove(members.size());
    Turns turns;
    for (int step = 0; step < 150; ++step) {
        SteerAtMiddle(members);
        for (size_t i = 0; i < members.size(); ++i) from[i] = members[i].body->position();
        world.Step(kDt);
        for (size_t i = 0; i < members.size(); ++i) {
            const Vec3 move = members[i].body->position() - from[i];
            const float still = 0.005f;  // metres a step: 0.15 m/s
            if (step >= 90 && move.Length() > still) {
                ++turns.moving;
                turns.reversed += lastMove[i].Length() > still && Vec3::Dot(move, lastMove[i]) < 0.0f;
            }
            lastMove[i] = move;
        }
    }
    return turns;
}

TEST(CrowdPile, APileAtRestDoesNotShiver) {
    // Box2D's own pile is left out: a few of its members step back and forth. Several layouts,
    // since one alone may happen to shiver much less than most (a solve that shivered in one of
    // every 540 steps over sixty layouts turned back in one of 3,000 on a single one).
    Turns all;
    for (uint64_t layout = 1; layout <= 8; ++layout) {
        const Turns turns = TurnsAtRest(layout);
        EXPECT_GT(turns.moving, 0) << "layout " << layout;  // the edge still settles in
        all.reversed += turns.reversed;
        all.moving += turns.moving;
    }
    EXPECT_LT(all.reversed * 1000, all.moving)
        << all.reversed << " of " << all.moving << " member steps turned back";
}

TEST_P(PileTest, ABodyGoneBetweenStepsNoLongerHoldsBackTheOnesItPressedOn) {
    // Two rows pressed together; the front row goes, and the back row walks on at its drive.
    std::vector<Rigidbody*> front, back;
    for (int i = 0; i < 6; ++i) {
        front.push_back(MakeBall(scene, {0.0f, 0, 1.1f * i}, 0.5f, "front")->GetComponent<Rigidbody>());
        back.push_back(MakeBall(scene, {-1.0f, 0, 1.1f * i}, 0.5f, "back")->GetComponent<Rigidbody>());
    }
    for (int step = 0; step < 20; ++step) {
        for (Rigidbody* b : front) b->SetVelocity({-3, 0, 0});
        for (Rigidbody* b : back) b->SetVelocity({3, 0, 0});
        world.Step(kDt);
    }
    for (Rigidbody* b : front) scene.Destroy(&b->gameObject());
    scene.FlushDestroyed();
    for (Rigidbody* b : back) b->SetVelocity({3, 0, 0});
    world.Step(kDt);
    for (Rigidbody* b : back) EXPECT_NEAR(b->velocity().x, 3.0f, 1e-3f);
}

MOBTOWN_ON_BOTH_BACKENDS(PileTest);

}  // namespace
}  // namespace mobtown::physics_test
