// The renderer on the null device: what it draws for a scene, how instanced copies are batched,
// and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/scenarios/RenderSandbox.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenText.h"
#include "engine/render/Texture.h"

namespace mobtown {
namespace {

/// Records the order of what it is asked to draw, by material name.
class RecordingDevice final : public RenderDevice {
public:
    const char* name() const override { return "recording"; }
    // Every pass leaves the same entry whatever its target, viewport or clear mode, so a pass that
    // only clears still shows up in the order.
    void BeginPass(RenderTexture*, int, int, int, int, ClearMode, Color) override { order.push_back("pass"); }
    void SetView(const Mat4&, const Mat4&, const LightingState&, bool) override {}
    // Only plain draws store their matrix, so the size of models counts DrawMesh calls and leaves
    // instanced ones out.
    void DrawMesh(const Mesh&, int, const Material& m, const Mat4& model, bool) override {
        order.push_back(m.name);
        models.push_back(model);
    }
    // The " x" suffix tells an instanced draw from a plain one with the same material; the number
    // of copies is not recorded.
    void DrawMeshInstanced(const Mesh&, int, const Material& m, const Mat4*, int) override {
        order.push_back(m.name + " x");
    }
    void BeginShadowPass(const Mat4&) override { order.push_back("shadows"); }
    void DrawShadowCaster(const Mesh&, int, const Mat4&) override {}
    void EndShadowPass() override {}
    bool ReadPixels(RenderTexture*, int, int, int, int, std::vector<uint8_t>&, std::string*) override {
        return false;
    }
    std::vector<std::string> order;
    std::vector<Mat4> models;
};

class RendererTest : public ::testing::Test {
protected:
    // The camera stands 10 up and 10 back, looking at the origin, so boxes placed near the origin
    // are in view.
    RendererTest() {
        GameObject* cam = scene.CreateGameObject("Camera");
        cam->transform().SetPosition({0, 10, -10});
        cam->transform().LookAt({0, 0, 0});
        camera = cam->AddComponent<Camera>();
    }
    // The default argument is evaluated anew at each call, so boxes added without a material do
    // not share one. They do share the mesh.
    MeshRenderer* AddBox(Vec3 at, std::shared_ptr<Material> m = std::make_shared<Material>(Color::White())) {
        GameObject* go = scene.CreateGameObject("Box");
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = box;
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    Scene scene;
    Camera* camera = nullptr;
    std::unique_ptr<RenderDevice> device = CreateNullDevice();
    std::shared_ptr<Mesh> box = meshes::Box(Vec3::One());
    Material material{Color::White()};
    // The tests check only how many copies are drawn, so the values stay at their default. The
    // size covers the largest count passed in, 1024.
    std::vector<Mat4> matrices = std::vector<Mat4>(5000);
};

TEST_F(RendererTest, FiveThousandSandboxWalkersTakeFiveInstancedDrawCalls) {
    content::RenderSandboxOptions options;
    // With boxes and trees off, what remains is the walkers, the ground, the landmark and the
    // label, the four terms of the triangle sum below.
    options.boxes = 0;
    options.trees = 0;
    Scene sandboxScene;
    content::RenderSandbox sandbox = content::BuildRenderSandbox(sandboxScene, options);
    sandbox.camera->gameObject().SetActive(true);
    sandboxScene.RunFrame(Time::kHeadlessDelta);
    Renderer::Render(sandboxScene, *device);
    const RenderStats& s = device->stats();
    // Four full calls carry 4 * 1023 = 4092 copies and the fifth carries the remaining 908.
    EXPECT_EQ(s.instancedCalls, 5);  // ceil(5000 / 1023)
    EXPECT_EQ(s.instances, 5000);
    // Instanced copies count in full, each adding its mesh's triangles, and the label's overlay
    // mesh counts too.
    EXPECT_EQ(s.triangles,
              5000LL * sandbox.walkers->mesh->triangleCount() + sandbox.ground->mesh->triangleCount() +
                  sandbox.landmark->mesh->triangleCount() + sandbox.label->mesh().triangleCount());
}

TEST_F(RendererTest, EveryCameraDrawsTheRenderersItSeesAndTheFramesBatches) {
    AddBox({0, 0, 0});
    AddBox({1, 0, 2});
    AddBox({0, 0, -500});  // behind the camera
    ASSERT_TRUE(Renderer::DrawMeshInstanced(*box, 0, material, matrices.data(), 1023));
    // A second submission with the same mesh and material is not merged into the first: 1023 and
    // 10 copies stay two calls.
    ASSERT_TRUE(Renderer::DrawMeshInstanced(*box, 0, material, matrices.data(), 10));
    GameObject* second = scene.CreateGameObject("Second");
    // The second camera stands where the first does and sees the same two boxes, which is why
    // every count below is doubled.
    second->transform().SetPosition({0, 10, -10});
    second->transform().LookAt({0, 0, 0});
    second->AddComponent<Camera>()->depth = 1;

    Renderer::Render(scene, *device);
    const RenderStats& s = device->stats();
    EXPECT_EQ(s.passes, 2);
    // Instanced calls count as draw calls too: each camera draws two visible boxes and two
    // batches, 8 in all.
    EXPECT_EQ(s.drawCalls, 2 * (2 + 2));
    EXPECT_EQ(s.instancedCalls, 2 * 2);
    EXPECT_EQ(s.instances, 2 * 1033);

    // The batches belonged to that frame; the renderers stay.
    Renderer::Render(scene, *device);
    EXPECT_EQ(device->stats().instancedCalls, 0);
    // The stats cover one render only: two boxes for each of two cameras give 4, not 4 added to
    // the earlier 8.
    EXPECT_EQ(device->stats().drawCalls, 2 * 2);
}

TEST_F(RendererTest, DisabledRenderersInactiveObjectsAndMissingMaterialsDrawNothing) {
    // All four boxes stand at the origin in full view, so a count of zero cannot come from the
    // camera missing them.
    MeshRenderer* disabled = AddBox({});
    disabled->SetEnabled(false);
    AddBox({})->gameObject().SetActive(false);
    AddBox({})->sharedMaterials.clear();
    MeshRenderer* noMesh = AddBox({});
    noMesh->mesh.reset();
    Renderer::Render(scene, *device);
    EXPECT_EQ(device->stats().drawCalls, 0);
    // Switching one box back on shows that the setup can draw at all; the other three still add
    // nothing.
    disabled->SetEnabled(true);
    Renderer::Render(scene, *device);
    EXPECT_EQ(device->stats().drawCalls, 1);
}

TEST_F(RendererTest, SubMeshesDrawWithTheirOwnMaterialsAndTheLastOneRepeats) {
    // The last value of each part is its sub-mesh, so the merged mesh has sub-meshes 0, 1 and 2,
    // one more than there are materials below.
    auto two = meshes::Merge({{box.get(), Mat4::Identity(), Color::White(), 0},
                              {box.get(), Mat4::Identity(), Color::White(), 1},
                              {box.get(), Mat4::Identity(), Color::White(), 2}});
    MeshRenderer* r = AddBox({});
    r->mesh = two;
    auto red = std::make_shared<Material>(Color{1, 0, 0}), blue = std::make_shared<Material>(Color{0, 0, 1});
    r->sharedMaterials = {red, blue};
    EXPECT_EQ(r->MaterialFor(0), red.get());
    EXPECT_EQ(r->MaterialFor(2), blue.get());
    // Sub-mesh 0 draws in red, 1 has a null material, and 2 repeats the last entry, which is that
    // null. One draw call is left.
    r->sharedMaterials = {red, nullptr};
    Renderer::Render(scene, *device);
    EXPECT_EQ(device->stats().drawCalls, 1);
}

TEST_F(RendererTest, AnInstancedDrawRefusesTooManyCopiesAndUnknownSubMeshes) {
    LogCapture log;
    // One copy over the limit refuses the whole submission at once, with a logged reason, instead
    // of splitting it. A caller with more copies has to split them itself.
    EXPECT_FALSE(Renderer::DrawMeshInstanced(*box, 0, material, matrices.data(), 1024));
    EXPECT_TRUE(log.Contains("at most 1023"));
    EXPECT_FALSE(Renderer::DrawMeshInstanced(*box, 1, material, matrices.data(), 5));
    EXPECT_TRUE(log.Contains("no sub-mesh 1"));
    // Zero copies is not an error: the call succeeds and queues nothing that draws. The render
    // below confirms that the two refused submissions left nothing behind either.
    EXPECT_TRUE(Renderer::DrawMeshInstanced(*box, 0, material, matrices.data(), 0));
    Renderer::Render(scene, *device);
    EXPECT_EQ(device->stats().drawCalls, 0);
}

TEST_F(RendererTest, WithoutTheInstancingSwitchEachCopyIsItsOwnDrawCall) {
    // The submission is still accepted with the switch off; its 40 copies become 40 plain calls,
    // so the instanced count stays at zero.
    material.enableInstancing = false;
    Renderer::DrawMeshInstanced(*box, 0, material, matrices.data(), 40);
    Renderer::Render(scene, *device);
    EXPECT_EQ(device->stats().drawCalls, 40);
    EXPECT_EQ(device->stats().instancedCalls, 0);
}

TEST_F(RendererTest, SubmissionsOfAFrameThatIsNotDrawnAreDroppedWhenTheNextFrameStarts) {
    Renderer::DrawMeshInstanced(*box, 0, material, matrices.data(), 100);
    // Starting a frame discards what was queued before it. A draw therefore has to be submitted
    // while the frame runs or after it, and before Render.
    scene.RunFrame(Time::kHeadlessDelta);
    Renderer::Render(scene, *device);
    EXPECT_EQ(device->stats().instances, 0);
}

TEST_F(RendererTest, ShadowCastersAreDrawnOnlyWhenTheLightCastsShadows) {
    AddBox({});
    // This box and the 50 instanced copies are there to be left out of the shadow pass; only the
    // first box is a caster.
    AddBox({2, 0, 0})->castShadows = false;
    Renderer::DrawMeshInstanced(*box, 0, material, matrices.data(), 50);
    Light* light = scene.CreateGameObject("Sun")->AddComponent<Light>();
    Renderer::Render(scene, *device);
    // A new light casts no shadows until told to, so even the first box makes no caster call here.
    EXPECT_EQ(device->stats().shadowCasterCalls, 0);
    light->shadows = LightShadows::Hard;
    Renderer::Render(scene, *device);
    // The instanced copies never cast.
    EXPECT_EQ(device->stats().shadowCasterCalls, 1);
}

TEST_F(RendererTest, TheOverlayIsItsOwnPassAfterTheCameras) {
    Renderer::DrawOverlay(*box, material, Mat4::Identity());
    Renderer::Render(scene, *device);
    // The fixture's camera sees an empty scene but still opens its pass; the overlay opens the
    // second and is drawn once, not once per camera.
    EXPECT_EQ(device->stats().passes, 2);
    EXPECT_EQ(device->stats().drawCalls, 1);
}

TEST(RendererScreenTest, AScreenThatNoCameraDrawsToIsClearedToBlack) {
    Scene scene;
    RenderTexture preview(32, 32);
    scene.CreateGameObject("Preview")->AddComponent<Camera>()->targetTexture = &preview;
    RecordingDevice recorder;
    Renderer::Render(scene, recorder);
    EXPECT_EQ(recorder.order, (std::vector<std::string>{"pass", "pass"}));  // the preview, then the screen
    // The recorder keeps adding to its list across renders, so it is emptied before the next one
    // is counted.
    recorder.order.clear();
    // A camera without a target texture draws to the screen, so its own pass replaces the separate
    // clear and the total stays at two.
    scene.CreateGameObject("Main")->AddComponent<Camera>();
    Renderer::Render(scene, recorder);
    EXPECT_EQ(recorder.order.size(), 2u);  // both cameras, no extra clear
}

TEST(ScreenTextTest, TheLineIsLaidOutOncePerTextAndDrawnWhereItStandsAtItsScale) {
    Scene scene;
    auto* text = scene.CreateGameObject("Label")->AddComponent<ScreenText>();
    ASSERT_TRUE(text->hasFont());
    text->text = "+12";
    text->position = {100, 40};
    // The drawn line's left and right edges on the screen (x), and its baseline (y up).
    struct Drawn {
        float left, right, baseline;
        uint32_t version;
    };
    // Runs a frame so that the label submits its line, then renders into a fresh recorder, so
    // models holds that one draw. The edges come from moving each vertex by the recorded matrix.
    auto draw = [&] {
        scene.RunFrame(Time::kHeadlessDelta);
        RecordingDevice recorder;
        Renderer::Render(scene, recorder);
        EXPECT_EQ(recorder.models.size(), 1u);
        // A failed EXPECT does not stop the test, so an empty list falls back to the identity
        // instead of reading back() of an empty vector.
        const Mat4 model = recorder.models.empty() ? Mat4::Identity() : recorder.models.back();
        float left = 1e9f, right = -1e9f;
        for (Vec3 v : text->mesh().vertices()) {
            left = std::min(left, model.MultiplyPoint(v).x);
            right = std::max(right, model.MultiplyPoint(v).x);
        }
        return Drawn{left, right, model.MultiplyPoint({0, 0, 0}).y, text->mesh().version()};
    };
    const Drawn plain = draw();
    // The text's position counts y down from the top while the drawn line counts it up, so 40
    // becomes the screen height minus 40.
    const float baseline = static_cast<float>(Screen::height()) - 40;
    EXPECT_FLOAT_EQ(plain.baseline, baseline);
    // The first glyph's ink may start a little right of the line's start, so the edge is checked
    // against a range.
    EXPECT_GE(plain.left, 100.0f);
    EXPECT_LT(plain.left, 110.0f);

    text->scale = 2;
    text->position = {300, 80};
    const Drawn moved = draw();
    EXPECT_EQ(moved.version, plain.version) << "moving and scaling the line does not lay it out again";
    EXPECT_FLOAT_EQ(moved.baseline, static_cast<float>(Screen::height()) - 80);
    EXPECT_NEAR(moved.right - moved.left, 2 * (plain.right - plain.left), 1e-3f);
    // The gap before the first glyph scales as well: if the plain line began at 102, 2 past its
    // position, this one must begin at 304, 4 past 300.
    EXPECT_NEAR(moved.left - 300, 2 * (plain.left - 100), 1e-3f) << "scaled about the baseline's start";

    text->text = "+7";
    EXPECT_NE(draw().version, plain.version) << "a new text is laid out again";
}

TEST_F(RendererTest, TheNullDeviceHasNoPixelsToReadAndSaysSo) {
    std::vector<uint8_t> pixels;
    std::string error;
    // Failure is reported through the return value and the error text together.
    EXPECT_FALSE(Renderer::ReadPixels(*device, nullptr, 4, 4, pixels, &error));
    EXPECT_NE(error.find("null device"), std::string::npos);
}

TEST_F(RendererTest, OpaqueThenInstancedThenSeeThroughFarthestFirstThenTheOverlay) {
    // Each see-through material gets its own name, since the recorder tells draws apart by name
    // alone.
    auto glass = [](const char* name) {
        auto m = std::make_shared<Material>(Color{1, 1, 1, 0.5f}, name);
        m->alphaBlend = true;
        return m;
    };
    AddBox({0, 0, -3}, glass("near glass"));  // made first, drawn last of the two
    AddBox({0, 0, 0}, std::make_shared<Material>(Color::White(), "wall"));
    AddBox({0, 0, 3}, glass("far glass"));
    Material crowd(Color::White(), "crowd"), ghosts = *glass("ghosts"), label(Color::White(), "label");
    // The see-through batch is submitted before the opaque one, so the expected order cannot come
    // from the order of submission.
    Renderer::DrawMeshInstanced(*box, 0, ghosts, matrices.data(), 3);
    Renderer::DrawMeshInstanced(*box, 0, crowd, matrices.data(), 3);
    Renderer::DrawOverlay(*box, label, Mat4::Identity());
    scene.CreateGameObject("Sun")->AddComponent<Light>()->shadows = LightShadows::Hard;

    RecordingDevice recorder;
    Renderer::Render(scene, recorder);
    // From the camera at z = -10, the glass at z = 3 is about 16.4 away and the one at z = -3
    // about 12.2, so the far one comes first. The see-through batch follows the single see-through
    // boxes, and the second pass belongs to the overlay.
    EXPECT_EQ(recorder.order, (std::vector<std::string>{"shadows", "pass", "wall", "crowd x", "far glass",
                                                        "near glass", "ghosts x", "pass", "label"}));
}

TEST(MaterialTest, NamedPropertiesReadBackAndCopiesAreIndependent) {
    Material m(Color{0.2f, 0.4f, 0.6f, 0.5f}, "Glass");
    EXPECT_EQ(m.GetColor("_Color"), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_FALSE(m.HasProperty("_Alpha"));
    // The second argument is what an unset property reads as.
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha", 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(m.EffectiveAlpha(), 0.5f);
    m.SetFloat("_Alpha", 0.4f);
    m.SetColor("_Tint", {1, 0, 0});
    // The effective alpha is the colour's alpha times _Alpha, here 0.5 * 0.4 = 0.2. While _Alpha
    // was unset it counted as 1, which gave 0.5 above.
    EXPECT_FLOAT_EQ(m.EffectiveAlpha(), 0.2f);
    EXPECT_EQ(Material::PropertyToID("_Alpha"), Material::kAlphaID);

    Material copy = m;
    copy.SetFloat(Material::kAlphaID, 0.9f);
    copy.SetColor(Color{0, 1, 0});
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.4f);
    EXPECT_EQ(m.color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // Properties set before the copy travel with it; only later changes stay apart. A colour that
    // was never set reads as white.
    EXPECT_EQ(copy.GetColor("_Tint"), (Color{1, 0, 0}));
    EXPECT_EQ(copy.GetColor("_Missing"), Color::White());
}

}  // namespace
}  // namespace mobtown
