// The crowd backend's own edges: crowds pressed against walls, crowds meeting head-on, queries
// that answer as Box2D does, and reports that repeat exactly.
#include <bit>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/CrowdQueryScan.h"
#include "engine/physics/CrowdSolveRecords.h"
#include "engine/physics/CrowdVelocitySolve.h"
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

// The velocity sweeps solve touches side by side in batches whose touches share no body, and a body
// is in at most so many batches: the touches of a body with more go on, one at a time, after them.
TEST_F(CrowdBackendTest, AHubTouchedByAHundredMembersHoldsBackEveryOne) {
    GameObject* hub = scene.CreateGameObject("hub");
    auto* hubBody = hub->AddComponent<Rigidbody>();
    hubBody->SetIsKinematic(true);
    hubBody->SetFreezeRotation(true);
    hub->AddComponent<SphereCollider>()->SetRadius(20.0f);
    const int count = 100;  // a ring of members 1.3 m apart, each just into the hub and touching only it
    std::vector<Rigidbody*> members;
    std::vector<Vec3> inward;
    for (int i = 0; i < count; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / count;
        const Vec3 out{std::cos(angle), 0, std::sin(angle)};
        members.push_back(MakeMember(scene, out * 20.45f, 0.5f));
        inward.push_back(out * -1.0f);
    }
    // Driven in at 3 m/s, each keeps no more of it than closes the little gap the last step left.
    for (int step = 0; step < 10; ++step) {
        for (int i = 0; i < count; ++i) members[i]->SetVelocity(inward[i] * 3.0f);
        world.Step(kDt);
        for (int i = 0; i < count; ++i)
            ASSERT_LT(Vec3::Dot(members[i]->velocity(), inward[i]), 1.0f)
                << "member " << i << ", step " << step;
    }
}

TEST_F(CrowdBackendTest, AWorldThatGrowsAfterItsFirstStepsKeepsStepping) {
    // A round's first members step before the crowds grow: the grid then makes room for many more
    // circles while it holds a filling of the few.
    std::vector<Rigidbody*> members;
    members.reserve(208);
    for (int i = 0; i < 8; ++i) members.push_back(MakeMember(scene, {1.5f * i, 0, 0}, 0.5f));
    world.Step(kDt);
    for (int row = 0; row < 10; ++row)
        for (int i = 0; i < 20; ++i) members.push_back(MakeMember(scene, {1.5f * i, 0, 2.0f + row}, 0.5f));
    world.Step(kDt);
    for (Rigidbody* b : members) b->SetVelocity({1, 0, 0});
    world.Step(kDt);
    EXPECT_NEAR(members.back()->position().x, 1.5f * 19 + kDt, 1e-3f);  // it moved as it was driven
}

// A seeded crowd driven into a wall and round a hub that more members touch than a body has
// batches, some steps on: every body's position and velocity, as the bits of their floats.
std::vector<uint32_t> PressedCrowdBits(bool portableSweeps) {
    BackendChoice crowd(PhysicsBackendKind::Crowd);
    physics::crowd::SetPortableSweeps(portableSweeps);
    Scene scene;
    PhysicsWorld& world = scene.Extension<PhysicsWorld>();
    MakeWall(scene, {0, 0, 10}, {60, 2, 1});
    GameObject* hub = scene.CreateGameObject("hub");
    auto* hubBody = hub->AddComponent<Rigidbody>();
    hubBody->SetIsKinematic(true);
    hubBody->SetFreezeRotation(true);
    hub->AddComponent<SphereCollider>()->SetRadius(12.0f);
    hub->transform().SetPosition({0, 0, -20});
    Random random(21);
    std::vector<Rigidbody*> members;
    for (int i = 0; i < 90; ++i) {  // a ring pressed into the hub
        const float angle = 2.0f * kPi * static_cast<float>(i) / 90;
        members.push_back(MakeMember(scene,
                                     Vec3{std::cos(angle), 0, std::sin(angle)} * 12.4f + Vec3{0, 0, -20},
                                     random.Range(0.4f, 0.6f)));
    }
    for (int i = 0; i < 300; ++i)  // a crowd between the two, of several sizes
        members.push_back(MakeMember(scene, {random.Range(-15.0f, 15.0f), 0, random.Range(-6.0f, 8.0f)},
                                     random.Range(0.3f, 0.7f)));
    for (int step = 0; step < 60; ++step) {
        for (size_t i = 0; i < members.size(); ++i) {
            const Vec3 at = members[i]->position();
            members[i]->SetVelocity(i < 90 ? (Vec3{0, 0, -20} - at).Normalized() * 4.0f
                                           : Vec3{random.Range(-1.0f, 1.0f), 0, random.Range(2.0f, 6.0f)});
        }
        world.Step(kDt);
    }
    physics::crowd::SetPortableSweeps(false);
    std::vector<uint32_t> bits;
    for (Rigidbody* b : members)
        for (float f : {b->position().x, b->position().z, b->velocity().x, b->velocity().z})
            bits.push_back(std::bit_cast<uint32_t>(f));
    return bits;
}

TEST(CrowdBackendSweeps, EightTouchesAtOnceGiveTheResultsOfFourToTheBit) {
    if (!physics::crowd::MachineHasWideSweeps())
        GTEST_SKIP() << "this machine sweeps four touches at once only";
    const std::vector<uint32_t> four = PressedCrowdBits(true), eight = PressedCrowdBits(false);
    ASSERT_EQ(four.size(), eight.size());
    size_t differing = 0;
    for (size_t i = 0; i < four.size(); ++i) differing += four[i] != eight[i];
    EXPECT_EQ(differing, 0u) << "of " << four.size() << " floats";
}

TEST(CrowdBackendSweeps, TheSolvesSquareRootIsStdSqrtToTheBit) {
    Random random(5);
    std::vector<float> table = {0.0f, -0.0f, 1e-45f, 1e-38f,  1e-12f,  0.25f,
                                1.0f, 2.0f,  1e30f,  3.4e38f, INFINITY};
    for (int i = 0; i < 200; ++i) table.push_back(random.Range(0.0f, 4.0f));
    for (float x : table)
        EXPECT_EQ(std::bit_cast<uint32_t>(physics::crowd::RootOf(x)), std::bit_cast<uint32_t>(std::sqrt(x)))
            << "of " << x;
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

// What a query found, as text: each collider's name with the distance, point and normal of a hit.
std::string HitsText(const RaycastHit* hits, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        char line[160];
        std::snprintf(line, sizeof line, "%s %.6f %.6f %.6f %.6f %.6f\n", NameOf(hits[i].collider).c_str(),
                      hits[i].distance, hits[i].point.x, hits[i].point.z, hits[i].normal.x, hits[i].normal.z);
        out += line;
    }
    return out;
}

// A sphere overlap, a ray and a box cast from `at`, each answered from the crowd backend's grids and
// from a scan of every shape: the answers must be the same, order and all. Returns how many found
// something.
int ExpectGridAnswersAsTheScan(PhysicsWorld& world, Vec3 at, float reach, Vec3 direction, float length,
                               Quat turn) {
    auto overlap = [&] {
        Collider* hits[64];
        const int n = world.OverlapSphereNonAlloc(at, reach, hits, 64);
        std::string out;
        for (int i = 0; i < n; ++i) out += NameOf(hits[i]) + "\n";
        return out;
    };
    auto ray = [&] {
        RaycastHit hits[32];
        return HitsText(hits, world.RaycastNonAlloc(at, direction, hits, 32, length));
    };
    auto boxCast = [&] {
        RaycastHit hits[32];
        return HitsText(hits, world.BoxCastNonAlloc(at, {reach * 0.2f, 0.5f, 0.3f}, direction, hits, 32, turn,
                                                    length * 0.5f));
    };
    std::string grid[3], scan[3];
    for (bool scanEveryShape : {false, true}) {
        physics::crowd::SetQueriesScanEveryShape(scanEveryShape);
        std::string* out = scanEveryShape ? scan : grid;
        out[0] = overlap();
        out[1] = ray();
        out[2] = boxCast();
    }
    physics::crowd::SetQueriesScanEveryShape(false);
    int found = 0;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(grid[k], scan[k]) << "query kind " << k << " at " << at.x << ", " << at.z;
        found += !scan[k].empty();
    }
    return found;
}

// A random scene of walls, posts, members and larger bodies, stepped, then changed since the last
// step, and queried everywhere. With an outlier far out on the plane, the grids keep a table of
// their occupied cells rather than an array over the box.
void ExpectTheGridsToAnswerAsTheScanOnARandomScene(bool withAnOutlier) {
    Scene scene;
    PhysicsWorld& world = scene.Extension<PhysicsWorld>();
    Random random(5);
    if (withAnOutlier) {
        MakeMember(scene, {30000, 0, -30000}, 0.5f)->gameObject().SetName("far member");
        MakeWall(scene, {-30000, 0, 30000}, {1, 2, 1}, "far wall");
    }
    auto anywhere = [&] { return Vec3{random.Range(-40.0f, 40.0f), 0, random.Range(-40.0f, 40.0f)}; };
    // The static world: turned boxes of every size, posts, and a few trigger volumes.
    for (int i = 0; i < 40; ++i) {
        GameObject* box =
            MakeWall(scene, anywhere(), {random.Range(0.3f, 12.0f), 2, random.Range(0.3f, 4.0f)},
                     "box" + std::to_string(i));
        box->transform().SetRotation(Quat::Yaw(random.Range(0.0f, 180.0f)));
        if (i % 8 == 0) box->GetComponent<Collider>()->SetIsTrigger(true);
    }
    for (int i = 0; i < 15; ++i) {
        GameObject* post = scene.CreateGameObject("post" + std::to_string(i));
        post->transform().SetPosition(anywhere());
        post->AddComponent<SphereCollider>()->SetRadius(random.Range(0.2f, 2.0f));
    }
    // Members, large round bodies, and bodies of two circles.
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 300; ++i) {
        bodies.push_back(MakeMember(scene, anywhere(), random.Range(0.4f, 0.8f)));
        bodies.back()->gameObject().SetName("member" + std::to_string(i));
    }
    for (int i = 0; i < 6; ++i) {
        bodies.push_back(MakeBall(scene, anywhere(), random.Range(1.2f, 3.0f), "large" + std::to_string(i))
                             ->GetComponent<Rigidbody>());
        GameObject* pair = MakeBall(scene, anywhere(), 0.5f, "pair" + std::to_string(i));
        GameObject* second = scene.CreateGameObject("second" + std::to_string(i), &pair->transform());
        second->transform().SetLocalPosition({1.2f, 0, 0});
        second->AddComponent<SphereCollider>()->SetRadius(0.5f);
        bodies.push_back(pair->GetComponent<Rigidbody>());
    }
    // Kinematic bodies sent far in the last step: the step puts them there after its grid was built.
    std::vector<Rigidbody*> movers;
    for (int i = 0; i < 5; ++i) {
        movers.push_back(MakeMember(scene, anywhere(), 0.6f));
        movers.back()->gameObject().SetName("mover" + std::to_string(i));
        movers.back()->SetIsKinematic(true);
    }
    for (int step = 0; step < 12; ++step) {
        for (Rigidbody* b : bodies) b->SetVelocity({random.Range(-6.0f, 6.0f), 0, random.Range(-6.0f, 6.0f)});
        if (step == 11)
            for (Rigidbody* m : movers) m->MovePosition(anywhere());
        world.Step(kDt);
    }
    // Since the last step: bodies made, moved by their transforms, and gone.
    std::vector<Vec3> lately;
    lately.reserve(movers.size());
    for (Rigidbody* m : movers) lately.push_back(m->position());
    for (int i = 0; i < 5; ++i) {
        lately.push_back(anywhere());
        bodies[static_cast<size_t>(i) * 11 + 1]->transform().SetPosition(lately.back());
    }
    world.SyncTransforms();
    for (int i = 0; i < 10; ++i) {
        lately.push_back(anywhere());
        MakeMember(scene, lately.back(), 0.5f)->gameObject().SetName("new" + std::to_string(i));
    }
    for (int i = 0; i < 10; ++i) scene.Destroy(&bodies[static_cast<size_t>(i) * 7]->gameObject());
    scene.RunFrame(0.0f);  // the destroyed objects go

    int found = 0;
    for (int q = 0; q < 150; ++q) {
        // Every third query looks where something went since the last step.
        const Vec3 at = (q % 3 == 0 ? lately[static_cast<size_t>(q / 3) % lately.size()] : anywhere()) +
                        Vec3{random.Range(-1.0f, 1.0f), random.Range(-0.5f, 2.5f), random.Range(-1.0f, 1.0f)};
        const Vec3 direction{random.Range(-1.0f, 1.0f), random.Range(-0.2f, 0.2f), random.Range(-1.0f, 1.0f)};
        const float length = q % 25 == 0 ? 5000.0f : random.Range(2.0f, 60.0f);  // some wider than the grids
        found += ExpectGridAnswersAsTheScan(world, at, random.Range(0.5f, 9.0f), direction, length,
                                            Quat::Yaw(random.Range(0.0f, 90.0f)));
    }
    EXPECT_GT(found, 150);  // most queries found something
}

TEST(CrowdBackendQueries, TheGridsGiveTheAnswersOfAScanOfEveryShape) {
    BackendChoice crowd(PhysicsBackendKind::Crowd);
    ExpectTheGridsToAnswerAsTheScanOnARandomScene(false);
    ExpectTheGridsToAnswerAsTheScanOnARandomScene(true);
    Random random(6);

    // A pile of members made on one spot: one step's solve throws them far from where its grid saw
    // them. Spheres just touching each one from outside the pile must still find it.
    Scene pileScene;
    PhysicsWorld& pileWorld = pileScene.Extension<PhysicsWorld>();
    std::vector<Rigidbody*> pile;
    for (int i = 0; i < 40; ++i) {
        pile.push_back(
            MakeMember(pileScene, {random.Range(-0.2f, 0.2f), 0, random.Range(-0.2f, 0.2f)}, 0.8f));
        pile.back()->gameObject().SetName("piled" + std::to_string(i));
    }
    pileWorld.Step(kDt);
    int touched = 0;
    for (Rigidbody* b : pile) {
        const Vec3 out = Vec3{b->position().x, 0, b->position().z}.Normalized();
        const float reach = 0.3f;
        touched += ExpectGridAnswersAsTheScan(pileWorld,
                                              b->position() + Vec3{0, 1, 0} + out * (0.8f + reach - 0.01f),
                                              reach, -out, 1.0f, Quat::Identity());
    }
    EXPECT_GT(touched, 40);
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
