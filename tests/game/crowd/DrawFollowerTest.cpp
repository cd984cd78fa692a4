// Members are drawn from their leader's current animation frame in instanced batches of at
// most 1023, leaving out those that are hidden or out of view.
#include "CrowdFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderRegistry.h"
#include "game/presentation/AgentCulling.h"
#include "game/progression/Skin.h"

namespace mobtown {
namespace {

class DrawFollower : public CrowdFixture {
protected:
    /// A leader whose body shows one baked frame, with `members` members all in view.
    LooterBellWether& DrawnGroup(int members) {
        LooterBellWether& g = Group(1, {0, 0, 0}, members);
        auto* renderer = g.gameObject().AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>(Color{0.9f, 0.3f, 0.2f}));
        auto* anim = g.gameObject().AddComponent<MeshAnimationPlayer>();
        anim->clips.push_back({"Idle", {meshes::Capsule(0.4f, 1.8f)}});
        anim->SetTarget(renderer);
        anim->Sample(0, 0);
        g.Host->SetAnimator(anim);
        for (int i = 0; i < g.cullingCtl.itemCount(); ++i) g.cullingCtl.SetVisible(i, true);
        return g;
    }
    std::vector<int> BatchSizes() {
        std::vector<int> sizes;
        for (const auto& b : scene->Extension<RenderRegistry>().batches) sizes.push_back(b.count);
        return sizes;
    }
};

TEST_F(DrawFollower, TwentyFiveHundredVisibleMembersGoInThreeBatches) {
    LooterBellWether& g = DrawnGroup(2500);
    g.DrawFollower();
    EXPECT_EQ(BatchSizes(), (std::vector<int>{1023, 1023, 454}));
    EXPECT_GE(g.trsMat.size(), 2500u);
}

TEST_F(DrawFollower, HiddenAndUnseenMembersAreLeftOut) {
    LooterBellWether& g = DrawnGroup(10);
    g.cullingCtl.SetVisible(0, false);
    members(g)[5]->agentCulling->canShow = false;
    g.DrawFollower();
    EXPECT_EQ(BatchSizes(), (std::vector<int>{8}));
    scene->Extension<RenderRegistry>().ClearFrame();
    g.HideFollower();
    g.DrawFollower();
    EXPECT_TRUE(BatchSizes().empty());
}

TEST_F(DrawFollower, WithoutAFrameToShowNothingIsDrawn) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 5);
    for (int i = 0; i < 5; ++i) g.cullingCtl.SetVisible(i, true);
    g.DrawFollower();
    EXPECT_TRUE(BatchSizes().empty());
}

}  // namespace
}  // namespace mobtown

namespace mobtown {
namespace {

TEST_F(DrawFollower, ALeaderWearingAModelDrawsItsMembersBodiesAndBags) {
    crowd->EnableModels();
    LooterBellWether& g = Group(1, {0, 0, 0}, 30);
    ASSERT_NE(g.showModel, nullptr) << "the leader wears skin 0";
    EXPECT_NE(g.Host->BagHookTrans, nullptr);
    for (int i = 0; i < 30; ++i) g.cullingCtl.SetVisible(i, true);
    g.DrawFollower();
    std::vector<int> sizes;
    for (const auto& b : scene->Extension<RenderRegistry>().batches) sizes.push_back(b.count);
    EXPECT_EQ(sizes, (std::vector<int>{30, 30})) << "one batch of bodies, one of bags";

    Skin* old = g.showModel;
    g.ChangeShowModelAll(3, 1, false);
    EXPECT_TRUE(old->IsDestroyInPool) << "the old model went back to the skin factory";
    EXPECT_NE(g.showModel, old);
}

}  // namespace
}  // namespace mobtown
