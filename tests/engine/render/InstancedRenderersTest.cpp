// Renderers marked instanced: drawn in one device call per mesh, sub-mesh, material and shadow
// flag (at most 1023 copies each), in the order the frame met them, with their own placements and
// shadows; a faded (blending) or non-instancing material takes a renderer out of its group at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace mobtown {
namespace {

/// Records every call: plain draws by material name, instanced calls with their copies' positions.
class RecordingDevice final : public RenderDevice {
public:
    // One instanced call, used for visible draws and shadow casters alike. The mesh is kept as an
    // address, to be compared by identity, so it must outlive the record if it is to be read.
    struct Instanced {
        std::string material;  ///< empty for shadow casters
        const Mesh* mesh;
        int subMesh;
        bool receiveShadows;
        std::vector<Vec3> positions;
    };
    const char* name() const override { return "recording"; }
    void BeginPass(RenderTexture*, int, int, int, int, ClearMode, Color) override {}
    void SetView(const Mat4&, const Mat4&, const LightingState&, bool) override {}
    // Only the material's name is kept, in call order, which is enough to check what was drawn
    // alone and when.
    void DrawMesh(const Mesh&, int, const Material& m, const Mat4&, bool) override {
        plain.push_back(m.name);
    }
    // Forwards to the call below with shadows off, so both kinds of instanced draw land in the
    // same list.
    void DrawMeshInstanced(const Mesh& mesh, int s, const Material& m, const Mat4* x, int n) override {
        DrawRenderersInstanced(mesh, s, m, x, n, false);
    }
    void DrawRenderersInstanced(const Mesh& mesh, int s, const Material& m, const Mat4* x, int n,
                                bool receive) override {
        instanced.push_back({m.name, &mesh, s, receive, Positions(x, n)});
    }
    void BeginShadowPass(const Mat4&) override {}
    void DrawShadowCaster(const Mesh&, int, const Mat4&) override { ++plainCasters; }
    // Casters are recorded apart from the visible draws, so a test can count the shadow pass
    // without filtering. The empty material and false flag are fillers, since the call passes
    // neither.
    void DrawShadowCastersInstanced(const Mesh& mesh, int s, const Mat4* x, int n) override {
        casters.push_back({"", &mesh, s, false, Positions(x, n)});
    }
    void EndShadowPass() override {}
    bool ReadPixels(RenderTexture*, int, int, int, int, std::vector<uint8_t>&, std::string*) override {
        return false;
    }
    // Records pile up across frames, so a test that renders twice calls this in between; otherwise
    // the second frame's calls would be appended to the first's.
    void Clear() {
        plain.clear();
        instanced.clear();
        casters.clear();
        plainCasters = 0;
    }
    // Transforming the origin by each matrix gives that copy's world position. The points are
    // copied out so that the records do not depend on the caller's matrix array after the call.
    static std::vector<Vec3> Positions(const Mat4* x, int n) {
        std::vector<Vec3> p;
        p.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) p.push_back(x[i].MultiplyPoint(Vec3::Zero()));
        return p;
    }

    std::vector<std::string> plain;
    std::vector<Instanced> instanced, casters;
    int plainCasters = 0;
};

class InstancedRenderersTest : public ::testing::Test {
protected:
    // The camera sits about 144 units from the origin (√(120² + 80²)) and looks down at it, so the
    // small layouts near the origin are in view and well inside the far plane of 1000.
    InstancedRenderersTest() {
        GameObject* cam = scene.CreateGameObject("Camera");
        cam->transform().SetPosition({0, 120, -80});
        cam->transform().LookAt({0, 0, 0});
        cam->AddComponent<Camera>()->farClipPlane = 1000;
    }
    // Creates one renderer already marked instanced and returns it, so that a test can change a
    // single property afterwards. Passing the same mesh and material pointers to several calls is
    // what gives those renderers a common look.
    MeshRenderer* Add(Vec3 at, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
        GameObject* go = scene.CreateGameObject("Thing");
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->SetSharedMaterial(std::move(material));
        r->instanced = true;
        return r;
    }
    // Makes a new material on each call. The name is what the recording device stores, so
    // materials that a test has to tell apart need different names.
    static std::shared_ptr<Material> Named(const char* name) {
        return std::make_shared<Material>(Color::White(), name);
    }
    Scene scene;
    RecordingDevice device;
    std::shared_ptr<Mesh> box = meshes::Box(Vec3::One()), ball = meshes::Sphere(0.5f);
    std::shared_ptr<Material> red = Named("red"), blue = Named("blue");
};

TEST_F(InstancedRenderersTest, ThousandsOfOneLookTakeOneCallPer1023AndEachCopyKeepsItsPlace) {
    std::vector<Vec3> placed;
    placed.reserve(2500);
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 50; ++column) {
            // Noted in the order of creation, which the comparison at the end relies on.
            placed.push_back({static_cast<float>(column - 25), 0, static_cast<float>(row - 25)});
            Add(placed.back(), box, red);
        }
    Renderer::Render(scene, device);
    EXPECT_TRUE(device.plain.empty());
    // 2500 copies split as 1023 + 1023 + 454, so two full calls and a remainder.
    ASSERT_EQ(device.instanced.size(), 3u);
    std::vector<Vec3> drawn;
    for (const auto& call : device.instanced) {
        EXPECT_EQ(call.material, "red");
        drawn.insert(drawn.end(), call.positions.begin(), call.positions.end());
    }
    EXPECT_EQ(device.instanced[0].positions.size(), 1023u);
    EXPECT_EQ(device.instanced[2].positions.size(), 454u);
    // Joining the calls and comparing the whole list catches a copy that is lost, doubled or moved
    // at a 1023 boundary, which counts alone would not.
    EXPECT_EQ(drawn, placed) << "every copy once, in the renderers' order";
}

TEST_F(InstancedRenderersTest, CopiesAreGroupedByMeshMaterialSubMeshAndShadowFlagInTheOrderMet) {
    // Interleaved, so that the grouping has to gather them.
    Add({0, 0, 0}, box, red);
    // Each x is unique, so the x values found in a call tell exactly which renderers were gathered
    // into it.
    Add({1, 0, 0}, ball, red);
    Add({2, 0, 0}, box, blue);
    Add({3, 0, 0}, box, red);
    Add({4, 0, 0}, ball, red);
    // Same mesh and material as the first group, but the flag is passed once per call and cannot
    // vary between copies, so this one needs a call of its own.
    Add({5, 0, 0}, box, red)->receiveShadows = false;
    Add({6, 0, 0}, box, red);
    Renderer::Render(scene, device);
    ASSERT_EQ(device.instanced.size(), 4u);
    // Groups stand in the order of their first member: x = 0, 1, 2 and 5. The renderer at 6 joins
    // the group opened at 0 and does not start a new one.
    const struct {
        const Mesh* mesh;
        const char* material;
        bool receive;
        std::vector<float> xs;
    } expected[] = {{box.get(), "red", true, {0, 3, 6}},
                    {ball.get(), "red", true, {1, 4}},
                    {box.get(), "blue", true, {2}},
                    {box.get(), "red", false, {5}}};
    for (size_t g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        const auto& call = device.instanced[g];
        EXPECT_EQ(call.mesh, expected[g].mesh);
        EXPECT_EQ(call.material, expected[g].material);
        EXPECT_EQ(call.receiveShadows, expected[g].receive);
        std::vector<float> xs;
        for (Vec3 p : call.positions) xs.push_back(p.x);
        EXPECT_EQ(xs, expected[g].xs);
    }
}

TEST_F(InstancedRenderersTest, HundredsOfLooksInterleavedEachGetTheirOwnCallWithAllTheirCopies) {
    // More groups than the first table holds, so that it grows and probes past taken slots.
    std::vector<std::shared_ptr<Material>> looks;
    looks.reserve(300);
    for (int i = 0; i < 300; ++i) looks.push_back(Named(("look " + std::to_string(i)).c_str()));
    // Rounds are the outer loop, so two copies of a look are 300 renderers apart and no group can
    // be formed from neighbours.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 300; ++i)
            Add({static_cast<float>(i % 20), static_cast<float>(round), 0}, box, looks[i]);
    // The second frame shows that groups are rebuilt from nothing: copies left over from the first
    // would give 6 positions per look instead of 3.
    for (int frame = 0; frame < 2; ++frame) {
        device.Clear();
        Renderer::Render(scene, device);
        // ASSERT rather than EXPECT, because the loop below indexes by these sizes.
        ASSERT_EQ(device.instanced.size(), 300u);
        for (int i = 0; i < 300; ++i) {
            const auto& call = device.instanced[static_cast<size_t>(i)];
            EXPECT_EQ(call.material, looks[i]->name);
            ASSERT_EQ(call.positions.size(), 3u) << call.material;
            for (int round = 0; round < 3; ++round)
                EXPECT_EQ(call.positions[round],
                          (Vec3{static_cast<float>(i % 20), static_cast<float>(round), 0}));
        }
    }
}

TEST_F(InstancedRenderersTest, SubMeshesGoToTheGroupsOfTheirOwnMaterials) {
    // The last number of each part is its sub-mesh, so the box becomes sub-mesh 0 and the ball
    // sub-mesh 1 of a single mesh.
    auto twoPart = meshes::Merge({{box.get(), Mat4::Identity(), Color::White(), 0},
                                  {ball.get(), Mat4::Identity(), Color::White(), 1}});
    // Add sets red alone; the assignment then replaces the list with one material per sub-mesh,
    // matched by index.
    for (int i = 0; i < 3; ++i)
        Add({static_cast<float>(i), 0, 0}, twoPart, red)->sharedMaterials = {red, blue};
    Renderer::Render(scene, device);
    // Three renderers with two sub-meshes each make six draws, gathered into two calls of three
    // copies.
    ASSERT_EQ(device.instanced.size(), 2u);
    EXPECT_EQ(device.instanced[0].subMesh, 0);
    EXPECT_EQ(device.instanced[0].material, "red");
    EXPECT_EQ(device.instanced[1].subMesh, 1);
    EXPECT_EQ(device.instanced[1].material, "blue");
    EXPECT_EQ(device.instanced[1].positions.size(), 3u);
}

TEST_F(InstancedRenderersTest, AFadedMaterialTakesARendererOutOfItsGroupAndBackTheNextFrame) {
    std::vector<MeshRenderer*> houses;
    houses.reserve(5);
    for (int i = 0; i < 5; ++i) houses.push_back(Add({static_cast<float>(i) * 3, 0, 0}, box, red));
    auto seeThrough = Named("see-through");
    seeThrough->alphaBlend = true;
    auto solo = Named("no instancing");
    solo->enableInstancing = false;
    // Houses 1 and 3 leave the group for different reasons, one for blending and one for its
    // material's flag, which leaves 0, 2 and 4.
    houses[1]->SetSharedMaterial(seeThrough);
    houses[3]->SetSharedMaterial(solo);
    Renderer::Render(scene, device);
    ASSERT_EQ(device.instanced.size(), 1u);
    EXPECT_EQ(device.instanced[0].positions.size(), 3u);
    // House 1 comes before house 3 in the scene, yet is drawn after it: blending has to wait until
    // the opaque things behind it are there.
    EXPECT_EQ(device.plain, (std::vector<std::string>{"no instancing", "see-through"}))
        << "the opaque one in the renderers' walk, the see-through one after the opaque things";

    device.Clear();
    // Only the material changes back, so the group must be worked out from the current material
    // each frame and not remembered on the renderer.
    houses[1]->SetSharedMaterial(red);
    houses[3]->SetSharedMaterial(red);
    Renderer::Render(scene, device);
    ASSERT_EQ(device.instanced.size(), 1u);
    EXPECT_EQ(device.instanced[0].positions.size(), 5u);
    EXPECT_TRUE(device.plain.empty());
}

TEST_F(InstancedRenderersTest, RenderersOutOfViewDisabledOrNotInstancedAreNotInTheGroups) {
    Add({0, 0, 0}, box, red);
    Add({0, 0, -2000}, box, red);                 // far behind the camera
    Add({1, 0, 0}, box, red)->SetEnabled(false);  // off
    Add({2, 0, 0}, box, red)->instanced = false;  // drawn alone
    Renderer::Render(scene, device);
    // Of the four, one is grouped and one drawn alone; the other two must be in neither list.
    ASSERT_EQ(device.instanced.size(), 1u);
    EXPECT_EQ(device.instanced[0].positions, (std::vector<Vec3>{{0, 0, 0}}));
    EXPECT_EQ(device.plain, (std::vector<std::string>{"red"}));
}

TEST_F(InstancedRenderersTest, InstancedCastersGoInOneShadowCallPerMeshWhateverTheirMaterials) {
    Light* sun = scene.CreateGameObject("Sun")->AddComponent<Light>();
    sun->shadows = LightShadows::Hard;
    // Materials alternate, which would split the visible draws into two groups, but a shadow
    // caster call takes no material, so the four boxes share one.
    for (int i = 0; i < 4; ++i) Add({static_cast<float>(i), 0, 0}, box, i % 2 ? red : blue);
    Add({5, 0, 0}, ball, red);
    Add({6, 0, 0}, ball, red)->castShadows = false;
    // The same box and material as others above, yet it goes through the plain caster call because
    // the renderer is not marked instanced.
    Add({7, 0, 0}, box, red)->instanced = false;
    Renderer::Render(scene, device);
    ASSERT_EQ(device.casters.size(), 2u);
    EXPECT_EQ(device.casters[0].mesh, box.get());
    EXPECT_EQ(device.casters[0].positions.size(), 4u);
    EXPECT_EQ(device.casters[1].mesh, ball.get());
    // Only the ball at x = 5 counts; the one at 6 has castShadows off.
    EXPECT_EQ(device.casters[1].positions.size(), 1u);
    EXPECT_EQ(device.plainCasters, 1);
}

TEST_F(InstancedRenderersTest, TheNullDeviceCountsOneCallPerGroup) {
    // Every third index, starting at 0, is a ball: 10 balls and 20 boxes, so two groups.
    for (int i = 0; i < 30; ++i) Add({static_cast<float>(i), 0, 0}, i % 3 ? box : ball, red);
    scene.CreateGameObject("Sun")->AddComponent<Light>()->shadows = LightShadows::Hard;
    auto null = CreateNullDevice();
    Renderer::Render(scene, *null);
    // An instanced call counts as a draw call too, so both counters read 2 when nothing is drawn
    // alone.
    EXPECT_EQ(null->stats().drawCalls, 2);
    EXPECT_EQ(null->stats().instancedCalls, 2);
    // Copies in the shadow pass are not added here, or the 30 would be 60.
    EXPECT_EQ(null->stats().instances, 30);
    EXPECT_EQ(null->stats().shadowCasterCalls, 2);
}

}  // namespace
}  // namespace mobtown
