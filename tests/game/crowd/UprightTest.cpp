// Crowds are drawn standing: whatever their leaders do, every member's body and bag is placed
// with a vertical up axis, with and without instanced drawing.
#include "CrowdFixture.h"
#include "content/scenarios/CrowdSandbox.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "game/core/Messenger.h"

namespace mobtown {
namespace {

// Runs the crowd sandbox under its autopilot, then measures how far each placed model leans from
// the vertical. One test reads the matrices that the render registry collected for instanced
// drawing; the other switches instancing off and reads the transforms of members and bags instead.
// Both get their world from Sandbox, which replaces the fixture's scene and resets the shared
// input and messages before building. Instancing is a global switch, so TearDown turns it on again
// for the tests that follow.
class Upright : public CrowdFixture {
protected:
    void TearDown() override {
        Input::Reset();
        // This runs even when an ASSERT has ended the test early.
        QualityManager::SetGPUInstancingEnable(true);
        CrowdFixture::TearDown();
    }
    /// The sandbox (ten crowds, their models, the autopilot) after `frames` frames.
    content::CrowdSandbox Sandbox(int frames) {
        crowd.reset();
        scene = std::make_unique<Scene>();
        Input::Reset();
        Messenger::Reset();
        scene->AddPreUpdateHook([] { Input::ReadFrame(); });
        content::CrowdSandboxOptions options;
        options.autopilot = true;
        content::CrowdSandbox made = content::BuildCrowdSandbox(*scene, options);
        made.scenario->RunFrames(frames);
        return made;
    }
    // After normalizing, y is the cosine of the lean: 0.9999 allows about 0.8 degrees, and an
    // upside-down model gives -1 and fails.
    static bool Vertical(Vec3 up) { return up.Normalized().y > 0.9999f; }
};

TEST_F(Upright, InstancedBodiesAndBagsOfEveryCrowdStandUpright) {
    content::CrowdSandbox made = Sandbox(200);
    const RenderRegistry& frame = scene->Extension<RenderRegistry>();
    int placed = 0;
    for (const auto& batch : frame.batches) {
        for (int i = 0; i < batch.count; ++i) {
            // Batches share one matrix array: a batch with first 12 and count 3 owns entries 12 to
            // 14.
            const Mat4& m = frame.matrices[batch.first + static_cast<size_t>(i)];
            EXPECT_TRUE(Vertical(m.MultiplyVector({0, 1, 0}))) << batch.material->name << " copy " << i;
            ++placed;
        }
    }
    // Without this, a frame with no batches would pass the loop above unchecked.
    EXPECT_GT(placed, 0) << "the camera sees some crowds";
    for (const LooterBellWether* leader : made.scenario->leaders())
        EXPECT_TRUE(Vertical(leader->transform().rotation() * Vec3{0, 1, 0})) << "leader " << leader->GroupID;
}

TEST_F(Upright, MembersDrawingThemselvesStandUprightWithTheirBags) {
    QualityManager::SetGPUInstancingEnable(false);
    content::CrowdSandbox made = Sandbox(200);
    int members = 0;
    for (const LooterBellWether* leader : made.scenario->leaders()) {
        for (const LooterAgent* m :
             made.scenario->manager().FollowerAgents[static_cast<size_t>(leader->GroupID)]) {
            ASSERT_NE(m->bodyRender, nullptr);
            EXPECT_NE(m->bodyRender->mesh, nullptr) << "group " << leader->GroupID;
            EXPECT_TRUE(Vertical(m->bodyRender->transform().rotation() * Vec3{0, 1, 0}))
                << "group " << leader->GroupID;
            EXPECT_TRUE(Vertical(m->BagTrans->rotation() * Vec3{0, 1, 0})) << "group " << leader->GroupID;
            ++members;
        }
    }
    EXPECT_GT(members, 0);
}

}  // namespace
}  // namespace mobtown
