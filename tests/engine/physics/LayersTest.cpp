// Named layers, masks and the collision matrix, for contacts and triggers alike.
#include "support/PhysicsTestKit.h"

namespace mobtown::physics_test {
namespace {

using LayersTest = PhysicsTest;

TEST_P(LayersTest, NamesMapToIndicesAndMasks) {
    struct Case {
        const char* name;
        int layer;
    };
    // A name that is unknown or empty gives -1, which has no name to look up in return, hence the
    // guard on the reverse check.
    for (Case c : {Case{"Default", 0}, Case{"Ignore Raycast", 2}, Case{"PlayerWithP", 8}, Case{"Asset", 9},
                   Case{"Transparency", 10}, Case{"NoSuchLayer", -1}, Case{"", -1}}) {
        EXPECT_EQ(PhysicsLayers::NameToLayer(c.name), c.layer) << c.name;
        if (c.layer >= 0) {
            EXPECT_EQ(PhysicsLayers::LayerToName(c.layer), c.name);
        }
    }
    EXPECT_EQ(PhysicsLayers::GetMask({"PlayerWithP", "Asset"}), (1 << 8) | (1 << 9));
    PhysicsLayers::SetLayerName(20, "Props");
    EXPECT_EQ(PhysicsLayers::NameToLayer("Props"), 20);
}

TEST_P(LayersTest, BadNamesAndIndicesAreLoggedAndChangeNothing) {
    LogCapture log;
    // The misspelt name adds no bit and does not spoil the rest of the mask: only Asset's bit 9
    // remains.
    EXPECT_EQ(PhysicsLayers::GetMask({"Asset", "Asets"}), 1 << 9);
    EXPECT_TRUE(log.Contains("no layer is named 'Asets'"));
    PhysicsLayers::SetLayerName(32, "Overflow");
    EXPECT_TRUE(log.Contains("layer 32 is out of range"));
    EXPECT_EQ(PhysicsLayers::NameToLayer("Overflow"), -1);
    // -1 is also what NameToLayer returns for an unknown name, so a failed look-up passed straight
    // on ends up here.
    PhysicsLayers::IgnoreLayerCollision(-1, 3);
    EXPECT_TRUE(log.Contains("IgnoreLayerCollision(-1, 3) is out of range"));
}

// The ball first crosses the wall (x from -0.5 to 0.5) and stops inside the zone (x from 3 to 5)
// with the pair ignored, then makes the way back with the pair restored.
TEST_P(LayersTest, IgnoredLayerPairsNeitherBlockNorReportUntilRestored) {
    const int crowd = PhysicsLayers::NameToLayer("PlayerWithP");
    const int asset = PhysicsLayers::NameToLayer("Asset");
    GameObject* wall = MakeWall(scene, {0, 0, 0}, {1, 2, 4});
    wall->SetLayer(asset);
    GameObject* zone = MakeWall(scene, {4, 0, 0}, {2, 2, 4}, "zone");
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    zone->SetLayer(asset);
    auto* zoneProbe = zone->AddComponent<Probe>();
    GameObject* ball = MakeBall(scene, {-2, 0, 0});
    ball->SetLayer(crowd);
    auto* probe = ball->AddComponent<Probe>();
    auto* body = ball->GetComponent<Rigidbody>();

    PhysicsLayers::IgnoreLayerCollision(crowd, asset);
    // Asked with the layers the other way round from the call above: the order of a pair does not
    // matter.
    EXPECT_TRUE(PhysicsLayers::GetIgnoreLayerCollision(asset, crowd));
    body->SetVelocity({6, 0, 0});
    StepFor(world, 30);  // through the wall and the zone
    EXPECT_GT(ball->transform().position().x, 3.5f);
    EXPECT_TRUE(probe->reports.empty());
    EXPECT_TRUE(zoneProbe->reports.empty());

    PhysicsLayers::IgnoreLayerCollision(crowd, asset, false);
    // The ball stands still at about x = 4, inside the zone, so the enter report must come from
    // restoring the pair and not from crossing the zone's edge.
    body->SetVelocity({0, 0, 0});
    world.Step(kDt);
    EXPECT_EQ(zoneProbe->Count("TriggerEnter"), 1);
    // From x = 4 an unhindered second at 6 m/s would end near -2; the wall's face at 0.5 holds the
    // ball's centre near 1.
    body->SetVelocity({-6, 0, 0});
    StepFor(world, 30);
    EXPECT_EQ(probe->Count("CollisionEnter"), 1);
    EXPECT_GT(ball->transform().position().x, 0.4f);  // stopped by the wall's far face
}

TEST_P(LayersTest, ChangingAnObjectsLayerRefiltersItsShapes) {
    const int crowd = PhysicsLayers::NameToLayer("PlayerWithP");
    PhysicsLayers::IgnoreLayerCollision(crowd, PhysicsLayers::kDefault);
    MakeWall(scene, {0, 0, 0}, {1, 2, 4});
    GameObject* ball = MakeBall(scene, {-2, 0, 0});
    auto* probe = ball->AddComponent<Probe>();
    // This step runs with the ball still on its first layer, so the change below has to reach a
    // shape the world already simulates.
    world.Step(kDt);
    ball->SetLayer(crowd);
    ball->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    StepFor(world, 30);
    // Blocked, the ball would halt near x = -1, its radius short of the wall's face at -0.5.
    EXPECT_GT(ball->transform().position().x, 2.0f);
    EXPECT_TRUE(probe->reports.empty());
}

MOBTOWN_ON_BOTH_BACKENDS(LayersTest);

}  // namespace
}  // namespace mobtown::physics_test
