// Sphere overlap, ray and box casts: plane test, vertical extents, layer masks and buffers.
#include <algorithm>
#include <cmath>

#include "support/PhysicsTestKit.h"

namespace mobtown::physics_test {
namespace {

class QueriesTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        crowd = PhysicsLayers::NameToLayer("PlayerWithP");
        asset = PhysicsLayers::NameToLayer("Asset");
    }
    // An upright capsule (a crowd body) standing on the ground at (x, z).
    Collider* Body(float x, float z, int layer) {
        GameObject* go = scene.CreateGameObject("body");
        go->transform().SetPosition({x, 0, z});
        go->SetLayer(layer);
        go->AddComponent<Rigidbody>();
        auto* c = go->AddComponent<CapsuleCollider>();
        c->SetCenter({0, 1, 0});  // feet on the ground, 2 m tall
        return c;
    }
    Collider* Box(Vec3 position, Vec3 size, int layer) {
        GameObject* go = MakeWall(scene, position, size);
        go->SetLayer(layer);
        return go->GetComponent<Collider>();
    }
    int crowd = 0, asset = 0;
};

TEST_P(QueriesTest, OverlapSphereFindsShapesWithinReachOnTheMaskOnly) {
    Collider* near = Body(2, 0, crowd);
    Collider* touching = Body(0, 3.4f, crowd);  // capsule edge 2.9 m from the centre
    Body(0, -3.6f, crowd);                      // edge at 3.1 m: out of reach
    Collider* car = Box({-2, 0.5f, 0}, {1, 1, 1}, asset);
    Box({0, 0.5f, 2}, {1, 1, 1}, PhysicsLayers::kDefault);
    Collider* found[8];
    const int mask = PhysicsLayers::GetMask({"PlayerWithP", "Asset"});
    int n = world.OverlapSphereNonAlloc({0, 1, 0}, 3, found, 8, mask);
    std::vector<Collider*> got(found, found + n);
    std::sort(got.begin(), got.end());
    std::vector<Collider*> want{near, touching, car};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);

    EXPECT_EQ(world.OverlapSphereNonAlloc({0, 1, 0}, 3, found, 8, 1 << asset), 1);
    EXPECT_EQ(found[0], car);
}

TEST_P(QueriesTest, OverlapSphereStopsAtTheBufferAndSeesHeight) {
    for (int i = 0; i < 10; ++i) Body(0.3f * i, 0, crowd);
    Collider* found[4];
    EXPECT_EQ(world.OverlapSphereNonAlloc({1, 1, 0}, 5, found, 4), 4);
    EXPECT_EQ(world.OverlapSphereNonAlloc({1, 1, 0}, 5, found, 0), 0);
    // 2 m tall bodies: a sphere high above misses them, one that dips into them finds them.
    EXPECT_EQ(world.OverlapSphereNonAlloc({1, 4, 0}, 1.5f, found, 4), 0);
    EXPECT_EQ(world.OverlapSphereNonAlloc({1, 3, 0}, 1.5f, found, 4), 4);
}

TEST_P(QueriesTest, RayHitsAreSortedNearestFirstWithDistancePointAndNormal) {
    Collider* first = Box({3, 1, 0}, {1, 2, 4}, PhysicsLayers::kDefault);
    Collider* second = Box({6, 1, 0}, {1, 2, 4}, PhysicsLayers::kDefault);
    Collider* third = Box({9, 1, 0}, {1, 2, 4}, PhysicsLayers::kDefault);
    RaycastHit hits[3];
    ASSERT_EQ(world.RaycastNonAlloc({0, 1, 0}, {1, 0, 0}, hits, 3, 20), 3);
    EXPECT_EQ(hits[0].collider, first);
    EXPECT_EQ(hits[1].collider, second);
    EXPECT_EQ(hits[2].collider, third);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    ExpectNear(hits[0].point, {2.5f, 1, 0});
    ExpectNear(hits[0].normal, {-1, 0, 0});
    EXPECT_EQ(hits[0].rigidbody, nullptr);

    // A buffer of two keeps the two nearest; a short ray stops before the third.
    ASSERT_EQ(world.RaycastNonAlloc({12, 1, 0}, {-1, 0, 0}, hits, 2, 20), 2);
    EXPECT_EQ(hits[0].collider, third);
    EXPECT_EQ(hits[1].collider, second);
    EXPECT_EQ(world.RaycastNonAlloc({0, 1, 0}, {1, 0, 0}, hits, 3, 6), 2);
}

TEST_P(QueriesTest, RaysSeeTheVerticalExtentOfShapes) {
    Collider* house = Box({5, 2, 0}, {2, 4, 2}, PhysicsLayers::kDefault);  // 4 m tall, from y 0 to 4
    struct Case {
        const char* what;
        Vec3 origin, target;
        bool hits;
        Vec3 normal;
    };
    const Case cases[] = {
        {"level ray at mid height", {0, 2, 0}, {10, 2, 0}, true, {-1, 0, 0}},
        {"level ray above the roof", {0, 5, 0}, {10, 5, 0}, false, {}},
        {"camera ray down onto the roof", {5, 20, -1}, {5, 0, 1}, true, {0, 1, 0}},
        {"camera ray that comes down through the roof", {0, 20, 0}, {7, 0, 0}, true, {0, 1, 0}},
        {"camera ray that passes high over the house", {0, 20, 0}, {10, 0, 0}, false, {}},
        {"camera ray that drops in front of the house", {0, 20, 0}, {3.5f, 0, 0}, false, {}},
        {"ray that starts inside", {5, 2, 0}, {10, 2, 0}, false, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        Vec3 d = c.target - c.origin;
        bool hits = world.Raycast(c.origin, d, hit, d.Length());
        EXPECT_EQ(hits, c.hits) << c.what;
        if (!hits || !c.hits) continue;
        EXPECT_EQ(hit.collider, house) << c.what;
        ExpectNear(hit.normal, c.normal);
        EXPECT_GE(hit.point.y, -1e-3f) << c.what;
        EXPECT_LE(hit.point.y, 4.001f) << c.what;
    }
}

TEST_P(QueriesTest, RayMaskSkipsOtherLayersAndIgnoreRaycastByDefault) {
    Box({3, 1, 0}, {1, 2, 4}, PhysicsLayers::kIgnoreRaycast);
    Collider* body = Body(6, 0, crowd);
    Box({9, 1, 0}, {1, 2, 4}, asset);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 1, 0}, {1, 0, 0}, hit, 20));
    EXPECT_EQ(hit.collider, body);
    EXPECT_EQ(hit.rigidbody, body->attachedRigidbody());
    ASSERT_TRUE(world.Raycast({0, 1, 0}, {1, 0, 0}, hit, 20, 1 << asset));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    EXPECT_FALSE(world.Raycast({0, 1, 0}, {1, 0, 0}, hit, 20, 0));
    body->gameObject().SetLayer(asset);  // seen by the next query, without a step
    ASSERT_TRUE(world.Raycast({0, 1, 0}, {1, 0, 0}, hit, 20, 1 << asset));
    EXPECT_EQ(hit.collider, body);
    EXPECT_FALSE(world.Raycast({0, 1, 0}, {0, 0, 0}, hit, 20));  // no direction, no ray
    EXPECT_FALSE(world.Raycast({std::nanf(""), 1, 0}, {1, 0, 0}, hit, 20));
    Collider* found[2];
    EXPECT_EQ(world.OverlapSphereNonAlloc({6, 1, 0}, INFINITY, found, 2), 0);
}

TEST_P(QueriesTest, BoxCastSweepsTurnedBoxesAndCountsStartingOverlapsAtZero) {
    Collider* wall = Box({5, 1, 0}, {1, 2, 6}, PhysicsLayers::kDefault);
    Collider* post = Box({0, 1, 3}, {0.4f, 2, 0.4f}, PhysicsLayers::kDefault);
    RaycastHit hits[4];
    // Half-extents (1, 1, 1) from x 0 towards the wall's face at x 4.5.
    int n = world.BoxCastNonAlloc({0, 1, 0}, {1, 1, 1}, {1, 0, 0}, hits, 4, Quat::Identity(), 10);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].collider, wall);
    EXPECT_NEAR(hits[0].distance, 3.5f, 0.03f);
    ExpectNear(hits[0].normal, {-1, 0, 0}, 0.01f);

    // Long along local z: unturned it overlaps the post 3 m to the side at once; turned by 90
    // degrees its length points along the sweep and its front face starts 3.2 m ahead.
    n = world.BoxCastNonAlloc({0, 1, 0}, {1, 1, 3.2f}, {1, 0, 0}, hits, 4, Quat::Identity(), 10);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].collider, post);
    EXPECT_EQ(hits[0].distance, 0.0f);
    n = world.BoxCastNonAlloc({0, 1, 0}, {1, 1, 3.2f}, {1, 0, 0}, hits, 4, Quat::Yaw(90), 10);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(hits[0].distance, 1.3f, 0.03f);

    // A box swept above the wall's top misses it.
    EXPECT_EQ(world.BoxCastNonAlloc({0, 4, 0}, {1, 0.5f, 1}, {1, 0, 0}, hits, 4, Quat::Identity(), 10), 0);
}

MOBTOWN_ON_BOTH_BACKENDS(QueriesTest);

}  // namespace
}  // namespace mobtown::physics_test
