// The props sandbox: every kind of the town's looks stands in it, and its two thousand things are
// drawn from high above in one call per look.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "content/scenarios/PropsSandbox.h"
#include "content/town/look/TownPropLook.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace mobtown::content {
namespace {

TEST(PropsSandbox, EveryKindStandsInTheTown) {
    Scene scene;
    PropsSandbox sandbox = BuildPropsSandbox(scene);
    std::set<std::string> kinds;
    for (const MeshRenderer* r : sandbox.props) kinds.insert(r->mesh->name);
    std::set<std::string> expected;
    for (std::string_view kind : TownPropKinds()) expected.insert(std::string(kind));
    EXPECT_EQ(kinds, expected);
    EXPECT_GT(sandbox.props.size(), 1800u);
}

TEST(PropsSandbox, FromHighAboveTheTownTakesOneCallPerLookInsteadOfOnePerThing) {
    Scene scene;
    PropsSandbox sandbox = BuildPropsSandbox(scene);
    auto* flight = sandbox.camera->gameObject().GetComponent<PropsSandboxCamera>();
    flight->holdFrames = 0;
    flight->riseFrames = 1;
    scene.RunFrame(Time::kHeadlessDelta);
    auto device = CreateNullDevice();
    Renderer::Render(scene, *device);
    const RenderStats together = device->stats();

    std::set<std::pair<const Mesh*, const Material*>> looks;
    for (const MeshRenderer* r : sandbox.props) looks.insert({r->mesh.get(), r->sharedMaterial()});
    for (MeshRenderer* r : sandbox.props) r->instanced = false;
    Renderer::Render(scene, *device);
    const RenderStats alone = device->stats();

    EXPECT_EQ(together.instancedCalls, together.drawCalls);
    EXPECT_LE(together.drawCalls, static_cast<int>(looks.size()));
    EXPECT_GT(alone.drawCalls, 5 * together.drawCalls);
    EXPECT_EQ(together.triangles, alone.triangles) << "the same things drawn";
    EXPECT_LT(together.shadowCasterCalls, alone.shadowCasterCalls / 4);
}

}  // namespace
}  // namespace mobtown::content
