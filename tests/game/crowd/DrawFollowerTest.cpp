// Members are drawn from their leader's current animation frame in instanced batches of at
// most 1023, leaving out those that are hidden or out of view.
#include "CrowdFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderRegistry.h"
#include "game/crowd/AgentCulling.h"
#include "game/progression/Skin.h"

namespace mobtown {
namespace {

// Tests of which members a leader draws and in how many batches. The helpers prepare a group whose
// leader has a mesh to show, DrawFollower submits the members, and the tests read the batch sizes
// from the scene's render registry. No device is needed, because the registry holds what was
// submitted. A member appears if it is in view, is allowed to show, and its leader has a frame to
// copy.
class DrawFollower : public CrowdFixture {
protected:
    /// A leader whose body shows one baked frame, with `members` members all in view.
    LooterBellWether& DrawnGroup(int members) {
        LooterBellWether& g = Group(1, {0, 0, 0}, members);
        auto* renderer = g.gameObject().AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>(Color{0.9f, 0.3f, 0.2f}));
        auto* anim = g.gameObject().AddComponent<MeshAnimationPlayer>();
        anim->clips.push_back({"Idle", {meshes::Capsule(0.4f, 1.8f)}});
        // The renderer is attached before the frame is sampled, so the sampled mesh has somewhere
        // to go. The animator is handed to the leader's Host after that.
        anim->SetTarget(renderer);
        anim->Sample(0, 0);
        g.Host->SetAnimator(anim);
        // Visibility is set by hand, so the tests decide who is in view without relying on a
        // camera.
        for (int i = 0; i < g.cullingCtl.itemCount(); ++i) g.cullingCtl.SetVisible(i, true);
        return g;
    }
    // The member count of each submitted batch, in the registry's order.
    std::vector<int> BatchSizes() {
        std::vector<int> sizes;
        for (const auto& b : scene->Extension<RenderRegistry>().batches) sizes.push_back(b.count);
        return sizes;
    }
};

TEST_F(DrawFollower, TwentyFiveHundredVisibleMembersGoInThreeBatches) {
    LooterBellWether& g = DrawnGroup(2500);
    g.DrawFollower();
    // 1023 + 1023 + 454 = 2500. The last batch holds the rest and is not padded.
    EXPECT_EQ(BatchSizes(), (std::vector<int>{1023, 1023, 454}));
    EXPECT_GE(g.trsMat.size(), 2500u);
}

TEST_F(DrawFollower, HiddenAndUnseenMembersAreLeftOut) {
    LooterBellWether& g = DrawnGroup(10);
    // Two separate reasons to leave a member out: number 0 is out of view, number 5 is in view but
    // barred from showing. Ten less two leaves one batch of 8.
    g.cullingCtl.SetVisible(0, false);
    members(g)[5]->agentCulling->canShow = false;
    g.DrawFollower();
    EXPECT_EQ(BatchSizes(), (std::vector<int>{8}));
    // Clears the batch of 8 submitted above, which would otherwise still be listed when the hidden
    // group is checked.
    scene->Extension<RenderRegistry>().ClearFrame();
    g.HideFollower();
    g.DrawFollower();
    EXPECT_TRUE(BatchSizes().empty());
}

TEST_F(DrawFollower, WithoutAFrameToShowNothingIsDrawn) {
    LooterBellWether& g = Group(1, {0, 0, 0}, 5);
    // All five are in view, so the empty result must come from the leader having no mesh and not
    // from culling.
    for (int i = 0; i < 5; ++i) g.cullingCtl.SetVisible(i, true);
    g.DrawFollower();
    EXPECT_TRUE(BatchSizes().empty());
}

}  // namespace
}  // namespace mobtown

namespace mobtown {
namespace {

TEST_F(DrawFollower, ALeaderWearingAModelDrawsItsMembersBodiesAndBags) {
    // Enabled before the group is added, so that its leader gets a model when it is made.
    crowd->EnableModels();
    LooterBellWether& g = Group(1, {0, 0, 0}, 30);
    ASSERT_NE(g.showModel, nullptr) << "the leader wears skin 0";
    EXPECT_NE(g.Host->BagHookTrans, nullptr);
    for (int i = 0; i < 30; ++i) g.cullingCtl.SetVisible(i, true);
    g.DrawFollower();
    std::vector<int> sizes;
    for (const auto& b : scene->Extension<RenderRegistry>().batches) sizes.push_back(b.count);
    EXPECT_EQ(sizes, (std::vector<int>{30, 30})) << "one batch of bodies, one of bags";

    // Still readable after the change, because the old model is returned to its pool and not
    // deleted.
    Skin* old = g.showModel;
    g.ChangeShowModelAll(3, 1, false);
    EXPECT_TRUE(old->IsDestroyInPool) << "the old model went back to the skin factory";
    EXPECT_NE(g.showModel, old);
}

}  // namespace
}  // namespace mobtown

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace mobtown {
namespace {

// Drawn through the null device, which counts what it is asked to draw.
class DrawFollowerByTier : public CrowdFixture {
protected:
    // The instancing switch is static and outlives the scene, so it is turned back on for tests
    // that follow.
    void TearDown() override {
        QualityManager::SetGPUInstancingEnable(true);
        CrowdFixture::TearDown();
    }
    /// A group wearing skin 0 with `members` members, seen from 20 m above.
    LooterBellWether& SeenGroup(bool instancing, int members) {
        // Set before the group exists, since the switch decides whether members are made with
        // renderers of their own.
        QualityManager::SetGPUInstancingEnable(instancing);
        crowd->EnableModels();
        GameObject* cam = scene->CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 20, 2});
        // Pitched by 90 degrees, the camera looks straight down on the group, which stands around
        // the origin.
        cam->transform().SetRotation(Quat::Euler(90, 0, 0));
        cam->AddComponent<Camera>()->fieldOfView = 60;
        LooterBellWether& g = Group(1, {0, 0, 0}, members);
        Settle();
        return g;
    }
    // Runs one frame of the scene, then renders it, so the counts belong to the state just
    // simulated. The result is a reference to the device's counts and should be read before the
    // next Draw.
    const RenderStats& Draw() {
        scene->RunFrame(Time::kHeadlessDelta);
        Renderer::Render(*scene, *device);
        return device->stats();
    }
    std::unique_ptr<RenderDevice> device = CreateNullDevice();
};

TEST_F(DrawFollowerByTier, WithInstancingMembersHaveNoDrawOfTheirOwn) {
    LooterBellWether& g = SeenGroup(true, 12);
    for (LooterAgent* m : members(g))
        EXPECT_EQ(m->bodyRender, nullptr) << "the instanced template has no renderers";
    const RenderStats& s = Draw();
    EXPECT_EQ(s.instancedCalls, 2) << "one batch of bodies, one of bags";
    // Twelve bodies and twelve bags. The instanced calls are part of drawCalls, so subtracting
    // them leaves the leader's two.
    EXPECT_EQ(s.instances, 24);
    EXPECT_EQ(s.drawCalls - s.instancedCalls, 2) << "only the leader's own body and bag";
}

TEST_F(DrawFollowerByTier, WithoutInstancingEveryMemberDrawsTheLeadersCurrentFrameAndBag) {
    LooterBellWether& g = SeenGroup(false, 12);
    g.PlayAnimtion(true);
    const RenderStats& s = Draw();
    EXPECT_EQ(s.instancedCalls, 0);
    EXPECT_EQ(s.drawCalls, 2 + 2 * 12) << "the leader's body and bag, and each member's";

    // A few frames on, the run has moved on and the members show its new frame.
    const std::shared_ptr<Mesh> first = g.showModel->BodyMesh();
    // Stops at the first change of frame and gives up after five draws, so the test does not
    // depend on how long one animation frame lasts.
    for (int i = 0; i < 5 && g.showModel->BodyMesh() == first; ++i) Draw();
    ASSERT_NE(g.showModel->BodyMesh(), first) << "the run animation changes frames";
    const MeshRenderer* bag = g.showModel->BagRender();
    ASSERT_NE(bag, nullptr);
    // The bag's rotation as seen from the leader. Applied on top of a member's own rotation below,
    // it gives the rotation that member's bag should have.
    const Quat bagTurn = g.transform().rotation().Inverse() * bag->transform().rotation();
    for (LooterAgent* m : members(g)) {
        ASSERT_NE(m->bodyRender, nullptr);
        // Compares pointers: the members share the leader's current mesh and do not hold copies.
        EXPECT_EQ(m->bodyRender->mesh, g.showModel->BodyMesh());
        EXPECT_EQ(m->bodyRender->sharedMaterial(), g.showModel->bodyRender->sharedMaterial());
        EXPECT_EQ(m->bagRender->mesh, g.showModel->BagShowMesh());
        EXPECT_EQ(m->bagRender->sharedMaterial(), bag->sharedMaterial());
        EXPECT_LT(Vec3::Distance(m->BagTrans->localPosition(),
                                 g.transform().InverseTransformPoint(bag->transform().position())),
                  1e-4f);
        const Quat expected = m->transform().rotation() * bagTurn;
        // A quaternion and its negative are the same rotation, hence the absolute value. A product
        // above 0.9999 allows a difference of about 1.6 degrees.
        EXPECT_GT(std::fabs(Quat::Dot(m->BagTrans->rotation(), expected)), 0.9999f);
    }
}

TEST_F(DrawFollowerByTier, WithoutInstancingHidingDeactivatesMembersAndShowingBringsThemBack) {
    LooterBellWether& g = SeenGroup(false, 6);
    g.HideFollower();
    // Without instancing a member draws through its own renderers, so hiding has to deactivate its
    // object. The draws fall from 14 to the leader's 2 and return to 2 + 2 * 6 = 14 once shown
    // again.
    for (LooterAgent* m : members(g)) EXPECT_FALSE(m->gameObject().activeSelf());
    EXPECT_EQ(Draw().drawCalls, 2) << "only the leader";
    g.ShowFollower();
    for (LooterAgent* m : members(g)) EXPECT_TRUE(m->gameObject().activeSelf());
    EXPECT_EQ(Draw().drawCalls, 2 + 2 * 6);
}

}  // namespace
}  // namespace mobtown
