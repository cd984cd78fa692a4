// The crowd backend's own edges: crowds pressed against walls, crowds meeting head-on, queries
// that answer as Box2D does, and reports that repeat exactly.
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "support/PhysicsTestKit.h"

namespace mobtown::physics_test {
namespace {

// A crowd member: a frozen body carrying a capsule on a child, as the game mounts members.
Rigidbody* MakeMember(Scene& scene, Vec3 at, float radius) {
    GameObject* mount = scene.CreateGameObject("mount");
    mount->transform().SetPosition(at);
    auto* body = mount->AddComponent<Rigidbody>();
    body->SetFreezeRotation(true);
    scene.CreateGameObject("member", &mount->transform())->AddComponent<CapsuleCollider>()->SetRadius(radius);
    return body;
}

class CrowdBackendTest : public ::testing::Test {
protected:
    void SetUp() override { PhysicsLayers::ResetToDefaults(); }
    BackendChoice choice{PhysicsBackendKind::Crowd};
    Scene scene;
    PhysicsWorld& world = scene.Extension<PhysicsWorld>();
};

TEST_F(CrowdBackendTest, AThousandMembersPressedAgainstAWallDoNotLeakThroughIt) {
    MakeWall(scene, {0, 0, 0}, {0.3f, 2, 400});  // its face at x = -0.15, too long to go round
    std::vector<Rigidbody*> members(1000);
    for (int i = 0; i < 1000; ++i) {
        const int rank = i / 40, file = i % 40;  // forty abreast, twenty-five deep
        members[i] = MakeMember(scene, {-2.0f - 1.1f * rank, 0, -22.0f + 1.1f * file}, 0.5f);
    }
    for (int step = 0; step < 120; ++step) {
        for (Rigidbody* b : members) b->SetVelocity({8, 0, 0});  // the whole crowd pushes east
        world.Step(kDt);
    }
    float east = -1e9f;
    for (Rigidbody* b : members) east = std::max(east, b->position().x);
    EXPECT_LT(east, -0.15f - 0.5f + 0.02f);  // every centre stays a radius off the face
}

TEST_F(CrowdBackendTest, TwoCrowdsMeetingHeadOnSeparateWithoutExplosion) {
    const float drive = 6.0f;
    std::vector<Rigidbody*> west, east;
    for (int i = 0; i < 100; ++i) {
        const int rank = i / 10, file = i % 10;  // ten abreast, ten deep
        west.push_back(MakeMember(scene, {-12.0f - 1.2f * rank, 0, -6.0f + 1.2f * file}, 0.5f));
        east.push_back(MakeMember(scene, {12.0f + 1.2f * rank, 0, -6.0f + 1.2f * file}, 0.5f));
    }
    float fastest = 0.0f;
    for (int step = 0; step < 150; ++step) {
        const bool driving = step < 90;
        for (Rigidbody* b : west) b->SetVelocity(driving ? Vec3{drive, 0, 0} : b->velocity() * 0.9f);
        for (Rigidbody* b : east) b->SetVelocity(driving ? Vec3{-drive, 0, 0} : b->velocity() * 0.9f);
        world.Step(kDt);
        for (auto* side : {&west, &east})
            for (Rigidbody* b : *side) fastest = std::max(fastest, b->velocity().Length());
    }
    EXPECT_LE(fastest, drive + 1e-3f);  // contacts only ever take speed away
    // And they stand apart: a second after the drive stops no two overlap by a tenth of a diameter.
    std::vector<Rigidbody*> all = west;
    all.insert(all.end(), east.begin(), east.end());
    float deepest = 0.0f;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            deepest = std::max(deepest, 1.0f - Vec3::Distance(all[i]->position(), all[j]->position()));
    EXPECT_LT(deepest, 0.1f);
}

// A table of shapes, the same on both backends; every query must answer alike.
struct QueryWorld {
    BackendChoice choice;
    Scene scene;
    PhysicsWorld& world = scene.Extension<PhysicsWorld>();
    explicit QueryWorld(PhysicsBackendKind kind) : choice(kind) {
        MakeWall(scene, {0, 0, 0}, {2, 2, 1}, "box");
        GameObject* turned = MakeWall(scene, {6, 0, 2}, {3, 1, 0.5f}, "turned");
        turned->transform().SetRotation(Quat::Yaw(30));
        GameObject* post = scene.CreateGameObject("post");
        post->transform().SetPosition({-5, 0, 3});
        post->AddComponent<CapsuleCollider>()->SetRadius(0.7f);
        MakeBall(scene, {2, 0, 6}, 0.6f, "ball");
        world.Step(kDt);
    }
};

std::string NameOf(const Collider* c) { return c ? c->gameObject().name() : "none"; }

TEST(CrowdBackendQueries, RaysBoxCastsAndOverlapsAnswerAsBox2DDoes) {
    QueryWorld box2d(PhysicsBackendKind::Box2D), crowd(PhysicsBackendKind::Crowd);
    struct Ray {
        Vec3 origin, direction;
    };
    const Ray rays[] = {{{-10, 0, 0}, {1, 0, 0}},    {{0, 5, 0}, {0, -1, 0}},   {{6, 0, -5}, {0, 0, 1}},
                        {{-5, 0, -5}, {0, 0, 1}},    {{2, 0, -5}, {0, 0, 1}},   {{-10, 0, 3}, {1, 0, 0.1f}},
                        {{10, 0.2f, 2}, {-1, 0, 0}}, {{0, 3, 0}, {1, -0.3f, 0}}};
    for (const Ray& r : rays) {
        RaycastHit a[4], b[4];
        const int na = box2d.world.RaycastNonAlloc(r.origin, r.direction, a, 4, 30);
        const int nb = crowd.world.RaycastNonAlloc(r.origin, r.direction, b, 4, 30);
        ASSERT_EQ(na, nb) << "ray from " << r.origin.x << "," << r.origin.z;
        for (int i = 0; i < na; ++i) {
            EXPECT_EQ(NameOf(a[i].collider), NameOf(b[i].collider));
            EXPECT_NEAR(a[i].distance, b[i].distance, 0.02f);
            ExpectNear(a[i].normal, b[i].normal, 0.02f);
        }
        RaycastHit ca[4], cb[4];
        const int ma =
            box2d.world.BoxCastNonAlloc(r.origin, {0.4f, 0.5f, 0.3f}, r.direction, ca, 4, Quat::Yaw(15), 30);
        const int mb =
            crowd.world.BoxCastNonAlloc(r.origin, {0.4f, 0.5f, 0.3f}, r.direction, cb, 4, Quat::Yaw(15), 30);
        ASSERT_EQ(ma, mb) << "box cast from " << r.origin.x << "," << r.origin.z;
        for (int i = 0; i < ma; ++i) {
            EXPECT_EQ(NameOf(ca[i].collider), NameOf(cb[i].collider));
            EXPECT_NEAR(ca[i].distance, cb[i].distance, 0.05f);  // Box2D keeps a 1 cm skin on boxes
            ExpectNear(ca[i].normal, cb[i].normal, 0.05f);
        }
    }
    const Vec3 centres[] = {{0, 0, 0}, {1.6f, 0, 0}, {-5, 1, 4}, {4.5f, 0, 2.5f}, {2, 3, 6}, {-2, 0, -2}};
    for (const Vec3& c : centres) {
        Collider* a[8];
        Collider* b[8];
        const int na = box2d.world.OverlapSphereNonAlloc(c, 1.0f, a, 8);
        const int nb = crowd.world.OverlapSphereNonAlloc(c, 1.0f, b, 8);
        ASSERT_EQ(na, nb) << "sphere at " << c.x << "," << c.z;
        std::vector<std::string> sa, sb;
        for (int i = 0; i < na; ++i) {
            sa.push_back(NameOf(a[i]));
            sb.push_back(NameOf(b[i]));
        }
        std::sort(sa.begin(), sa.end());
        std::sort(sb.begin(), sb.end());
        EXPECT_EQ(sa, sb);
    }
}

// Writes every report as a line of text.
class Recorder : public Component {
public:
    std::string* log = nullptr;
    void OnCollisionEnter(const Collision& c) override { Write("enter", c); }
    void OnCollisionStay(const Collision& c) override { Write("stay", c); }
    void OnCollisionExit(const Collision& c) override { Write("exit", c); }
    void OnTriggerEnter(Collider& o) override {
        *log += gameObject().name() + " trigger-enter " + o.gameObject().name() + "\n";
    }

private:
    void Write(const char* kind, const Collision& c) {
        char line[160];
        std::snprintf(line, sizeof line, "%s %s %s %.6f %.6f %d\n", gameObject().name().c_str(), kind,
                      c.gameObject->name().c_str(), c.normal.x, c.normal.z, c.contactCount);
        *log += line;
    }
};

std::string RunSeededScenario(uint64_t seed) {
    BackendChoice crowd(PhysicsBackendKind::Crowd);
    Scene scene;
    PhysicsWorld& world = scene.Extension<PhysicsWorld>();
    std::string log;
    Random random(seed);
    MakeWall(scene, {0, 0, 12}, {30, 2, 1});
    GameObject* zone = MakeWall(scene, {0, 0, 0}, {6, 2, 6}, "zone");
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    zone->AddComponent<Recorder>()->log = &log;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 60; ++i) {
        Rigidbody* b = MakeMember(scene, {random.Range(-10.0f, 10.0f), 0, random.Range(-10.0f, 10.0f)},
                                  random.Range(0.4f, 0.8f));
        b->gameObject().SetName("m" + std::to_string(i));
        b->gameObject().AddComponent<Recorder>()->log = &log;
        bodies.push_back(b);
    }
    for (int step = 0; step < 90; ++step) {
        for (Rigidbody* b : bodies) b->SetVelocity({random.Range(-3.0f, 3.0f), 0, random.Range(-1.0f, 5.0f)});
        world.Step(kDt);
        log += "--\n";
    }
    return log;
}

TEST(CrowdBackendDeterminism, TheReportsOfASeededScenarioAreByteIdenticalAcrossRuns) {
    const std::string first = RunSeededScenario(11), second = RunSeededScenario(11);
    EXPECT_GT(first.size(), 2000u);  // plenty happened
    EXPECT_EQ(first, second);
    EXPECT_NE(first, RunSeededScenario(12));
}

}  // namespace
}  // namespace mobtown::physics_test
