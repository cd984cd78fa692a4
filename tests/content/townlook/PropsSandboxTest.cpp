// The props sandbox: every kind of the town's looks stands in it, and its two thousand things are
// drawn from high above in one call per look.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "content/scenarios/PropsSandbox.h"
#include "content/town/TownFile.h"
#include "content/town/look/TownPropLook.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/resources/DataReport.h"
#include "game/round/GameStatics.h"

namespace mobtown::content {
namespace {

TEST(PropsSandbox, EveryKindStandsInTheTown) {
    Scene scene;
    PropsSandbox sandbox = BuildPropsSandbox(scene);
    std::set<std::string> kinds;
    // A prop's mesh carries the name of its kind, and the set folds the many props of one kind
    // into a single entry.
    for (const MeshRenderer* r : sandbox.props) kinds.insert(r->mesh->name);
    std::set<std::string> expected;
    for (std::string_view kind : TownPropKinds()) expected.insert(std::string(kind));
    // Equality works both ways: a kind that stands nowhere fails, and so does a prop whose mesh
    // name is not a known kind.
    EXPECT_EQ(kinds, expected);
    EXPECT_GT(sandbox.props.size(), 1800u);
}

TEST(PropsSandbox, FromHighAboveTheTownTakesOneCallPerLookInsteadOfOnePerThing) {
    Scene scene;
    PropsSandbox sandbox = BuildPropsSandbox(scene);
    auto* flight = sandbox.camera->gameObject().GetComponent<PropsSandboxCamera>();
    // The flight moves on before the one frame that is run. No frame runs between the two renders
    // below, so both see the same scene from the same camera.
    flight->Skip(1000);
    scene.RunFrame(Time::kHeadlessDelta);
    auto device = CreateNullDevice();
    Renderer::Render(scene, *device);
    // Taken as a copy, because the same device is rendered to again before the two sets of numbers
    // are compared.
    const RenderStats together = device->stats();

    // A look is a mesh and a material together, compared by address, so this count relies on props
    // of one look sharing both objects.
    std::set<std::pair<const Mesh*, const Material*>> looks;
    for (const MeshRenderer* r : sandbox.props) looks.insert({r->mesh.get(), r->sharedMaterial()});
    for (MeshRenderer* r : sandbox.props) r->instanced = false;
    Renderer::Render(scene, *device);
    const RenderStats alone = device->stats();

    EXPECT_EQ(together.instancedCalls, together.drawCalls);
    // One call per look is the ceiling; fewer is fine.
    EXPECT_LE(together.drawCalls, static_cast<int>(looks.size()));
    // With 20 calls together, for example, drawing each thing alone must take more than 100.
    EXPECT_GT(alone.drawCalls, 5 * together.drawCalls);
    EXPECT_EQ(together.triangles, alone.triangles) << "the same things drawn";
    // The division is in whole numbers: 42 caster calls alone give a bound of 10, so at most 9 are
    // allowed together.
    EXPECT_LT(together.shadowCasterCalls, alone.shadowCasterCalls / 4);
}

TEST(TownLookSandbox, TheTownFilesTownIsDrawnInstancedSeenFromThePlayersStart) {
    // The statics are reset on both sides of the inner block, and the block ends first so that the
    // scene is gone before the second reset.
    ResetGameStatics();
    {
        Scene scene;
        ASSERT_TRUE(BuildTownLookSandbox(scene));
        scene.RunFrame(Time::kHeadlessDelta);
        const auto& renderers = scene.Extension<RenderRegistry>().renderers;
        std::set<std::string> kinds;
        int instanced = 0;
        for (const MeshRenderer* r : renderers) {
            kinds.insert(r->mesh->name);
            // The flag adds 0 or 1, so the sum equals the number of renderers only if every one of
            // them is instanced.
            instanced += r->instanced;
        }
        EXPECT_GT(renderers.size(), 500u);
        EXPECT_EQ(instanced, static_cast<int>(renderers.size()));
        EXPECT_GE(kinds.size(), 20u) << "the town shows most of the kinds";
        // The camera looks down at the game's angle onto the first player start.
        const Transform& eye = Camera::main()->transform();
        const Vec3 forward = eye.forward();
        // Follows the view ray down to height 0. From a height of 10 with forward.y at -0.5 the
        // factor is 20, and 20 times -0.5 brings the height to 0. It needs a camera that is not
        // looking level, or the division has no useful result.
        const Vec3 ground = eye.position() + forward * (-eye.position().y / forward.y);
        DataReport report;
        // The file is read a second time here, so the start point is compared with the data and
        // not with what the scene made of it.
        const std::unique_ptr<TownMap> file = LoadTownMap(kTownPath, report);
        ASSERT_TRUE(file && !file->playerBirthPoints.empty());
        const Vec3 start = file->playerBirthPoints.front();
        EXPECT_NEAR(ground.x, start.x, 0.5f);
        EXPECT_NEAR(ground.z, start.z, 0.5f);
        // For a forward of length one, the sine of the downward angle is -forward.y: about 0.839
        // gives 57 degrees.
        EXPECT_NEAR(std::asin(-forward.y) * kRad2Deg, 57.0f, 1.0f);

        auto device = CreateNullDevice();
        Renderer::Render(scene, *device);
        EXPECT_LT(device->stats().drawCalls, 120);
    }
    ResetGameStatics();
}

}  // namespace
}  // namespace mobtown::content
