// The GL device in a real window (under Xvfb on Mesa where there is no screen): a screenshot of
// the render sandbox shows the right colours where objects stand, 5,000 instances take five draw
// calls, cameras draw into textures, and shadows darken the ground. Without a display every test
// here skips and says why.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "content/scenarios/RenderSandbox.h"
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
#include "engine/render/ScreenQuads.h"
#include "engine/render/ScreenText.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

struct Rgb {
    float r, g, b;
};

Rgb PixelAt(const PixelImage& image, Vec3 screen) {
    // Screen points count from the bottom-left, images from the top-left.
    int x = static_cast<int>(screen.x), y = image.height - 1 - static_cast<int>(screen.y);
    const uint8_t* p = image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

class GlRenderTest : public ::testing::Test {
protected:
    // One window for the suite: opening and closing the window system for every test is slow.
    static void SetUpTestSuite() {
        WindowOptions options;
        options.hidden = true;
        window_ = Window::Create(options, &error_).release();
        if (window_) device_ = window_->CreateDevice().release();
    }
    static void TearDownTestSuite() {
        delete device_;
        delete window_;
        device_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no GL window can be made here: " << error_;
        width = window_->drawableWidth();
        height = window_->drawableHeight();
        Screen::SetSize(width, height);
    }
    void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    PixelImage Draw(Scene& scene) {
        Renderer::Render(scene, *device_);
        PixelImage image;
        std::string error;
        EXPECT_TRUE(CaptureScreen(*device_, width, height, image, &error)) << error;
        return image;
    }

    static inline Window* window_ = nullptr;
    static inline RenderDevice* device_ = nullptr;
    static inline std::string error_;
    int width = 0, height = 0;
};

TEST_F(GlRenderTest, TheSandboxScreenshotShowsTheGroundTheLandmarkTheWalkersAndTheLabel) {
    Scene scene;
    content::RenderSandbox sandbox = content::BuildRenderSandbox(scene);
    for (int i = 0; i < 3; ++i) scene.RunFrame(Time::kHeadlessDelta);
    PixelImage image = Draw(scene);
    ASSERT_EQ(image.rgba.size(), static_cast<size_t>(width) * height * 4);

    testing::ScratchFolder scratch("render");
    auto path = scratch / "render-sandbox.png";
    std::string error;
    ASSERT_TRUE(WritePng(image, path.string(), &error)) << error;
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr) << "the PNG does not decode";
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(std::memcmp(decoded, image.rgba.data(), image.rgba.size()), 0);
    stbi_image_free(decoded);

    // Not blank: many colours, and not one colour over most of the picture.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.rgba.size(); i += size_t{4} * 7)  // every seventh pixel
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 100u);

    const Camera& cam = *sandbox.camera;
    Rgb landmark = PixelAt(image, cam.WorldToScreenPoint({0, 3.0f, 0}));
    EXPECT_GT(landmark.b, landmark.r + 0.3f) << "the blue landmark box at the centre";
    EXPECT_GT(landmark.b, landmark.g + 0.2f);

    // The ground between the landmark and the walkers' circles, in front of the box.
    Rgb ground = PixelAt(image, cam.WorldToScreenPoint({0, 0, -3.5f}));
    EXPECT_GT(ground.g, ground.r + 0.1f) << "green ground";
    EXPECT_GT(ground.g, ground.b + 0.1f);

    // A walker nearest to the camera: orange (red over green over blue).
    Vec3 eye = cam.transform().position();
    Vec3 nearest = sandbox.walkers->Position(0);
    for (int i = 1; i < 5000; ++i)
        if (Vec3::Distance(sandbox.walkers->Position(i), eye) < Vec3::Distance(nearest, eye))
            nearest = sandbox.walkers->Position(i);
    Rgb walker = PixelAt(image, cam.WorldToScreenPoint(nearest + Vec3{0, 0.7f, 0}));
    EXPECT_GT(walker.r, walker.b + 0.3f) << "an orange walker";
    EXPECT_GT(walker.r, walker.g);

    // The white label in the top-left corner: without it, those pixels are not near white.
    sandbox.label->SetEnabled(false);
    PixelImage unlabelled = Draw(scene);
    int whitened = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 16; x < 400; ++x) {
            const uint8_t* with = image.At(x, y);
            const uint8_t* without = unlabelled.At(x, y);
            bool white = std::min({with[0], with[1], with[2]}) > 230;
            if (white && std::abs(with[2] - without[2]) > 40) ++whitened;
        }
    EXPECT_GT(whitened, 300) << "the text line";
}

TEST_F(GlRenderTest, FiveThousandInstancesTakeFiveDrawCalls) {
    Scene scene;
    content::RenderSandboxOptions options;
    options.boxes = 0;
    options.trees = 0;
    content::RenderSandbox sandbox = content::BuildRenderSandbox(scene, options);
    scene.RunFrame(Time::kHeadlessDelta);
    Renderer::Render(scene, *device_);
    const RenderStats& s = device_->stats();
    EXPECT_EQ(s.instancedCalls, 5);  // ceil(5000 / 1023)
    EXPECT_EQ(s.instances, 5000);
    EXPECT_GE(s.triangles, 5000LL * sandbox.walkers->mesh->triangleCount());
}

TEST_F(GlRenderTest, ACameraDrawsIntoItsTargetTexture) {
    Scene scene;
    RenderTexture target(64, 48);
    GameObject* camObject = scene.CreateGameObject("Preview");
    camObject->transform().SetPosition({0, 0, -5});
    Camera* cam = camObject->AddComponent<Camera>();
    cam->targetTexture = &target;
    cam->backgroundColor = {0, 0, 0, 1};
    // Right of the view's centre: the picture is not mirrored.
    GameObject* boxObject = scene.CreateGameObject("Box");
    boxObject->transform().SetPosition({1.2f, 0, 0});
    auto* r = boxObject->AddComponent<MeshRenderer>();
    r->mesh = meshes::Box(Vec3::One());
    r->SetSharedMaterial(std::make_shared<Material>(Color{1, 0, 0}));
    scene.CreateGameObject("Sun")->AddComponent<Light>()->transform().SetRotation(Quat::Euler(30, 20, 0));

    Renderer::Render(scene, *device_);
    std::vector<uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(Renderer::ReadPixels(*device_, &target, 64, 48, pixels, &error)) << error;
    auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 64 + x) * 4]; };
    const uint8_t* box = at(32 + 12, 24);
    EXPECT_GT(box[0], 100);
    EXPECT_LT(box[1], 30);
    EXPECT_LT(box[2], 30);
    const uint8_t* left = at(32 - 12, 24);
    EXPECT_LT(left[0] + left[1] + left[2], 10) << "the background colour left of the centre";
}

TEST_F(GlRenderTest, ShadowsDarkenTheGroundBehindABoxOnlyWhenSwitchedOn) {
    Scene scene;
    content::RenderSandboxOptions options;
    options.boxes = 0;
    options.trees = 0;
    options.walkers = 0;
    content::RenderSandbox sandbox = content::BuildRenderSandbox(scene, options);
    scene.RunFrame(Time::kHeadlessDelta);
    // A point inside the landmark near its left side casts onto ground that the camera sees.
    Vec3 dir = sandbox.light->direction();
    ASSERT_LT(dir.x, 0.0f);
    Vec3 inside{-1.2f, 2.0f, -0.3f};
    Vec3 shadowed = inside + dir * (-inside.y / dir.y);
    Vec3 screen = sandbox.camera->WorldToScreenPoint(shadowed);

    sandbox.light->shadows = LightShadows::None;
    Rgb lit = PixelAt(Draw(scene), screen);
    sandbox.light->shadows = LightShadows::Hard;
    Rgb dark = PixelAt(Draw(scene), screen);
    EXPECT_LT(dark.g, lit.g - 0.1f);
    EXPECT_GT(dark.g, dark.r) << "still the green ground, only darker";
}

TEST_F(GlRenderTest, InstancedRenderersLookTheSameAsDrawnOneByOneShadowsIncluded) {
    // The render sandbox's boxes and landmark under its shadowing sun: drawn one by one, then with
    // every box instanced, the two screens must match (the copies cast and receive shadows).
    Scene scene;
    content::RenderSandboxOptions options;
    options.walkers = 0;
    options.trees = 0;
    content::RenderSandbox sandbox = content::BuildRenderSandbox(scene, options);
    scene.RunFrame(Time::kHeadlessDelta);
    ASSERT_EQ(sandbox.light->shadows, LightShadows::Hard);
    const PixelImage alone = Draw(scene);
    const int aloneCalls = device_->stats().drawCalls, aloneCasters = device_->stats().shadowCasterCalls;
    for (MeshRenderer* box : sandbox.boxes) box->instanced = true;
    scene.RunFrame(Time::kHeadlessDelta);  // the label is submitted anew every frame
    const PixelImage together = Draw(scene);
    // The ground, the landmark and the label alone, the boxes in at most one call per colour.
    EXPECT_LE(device_->stats().drawCalls, 3 + 6);
    EXPECT_LE(device_->stats().shadowCasterCalls, 1 + 6);
    EXPECT_GT(aloneCalls, 50);
    EXPECT_GT(aloneCasters, 50);
    EXPECT_GT(device_->stats().instancedCalls, 0);
    ASSERT_EQ(alone.rgba.size(), together.rgba.size());
    size_t differ = 0, dark = 0;
    for (size_t i = 0; i + 3 < alone.rgba.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(alone.rgba[i + c] - together.rgba[i + c]));
        differ += most > 2;
        dark += alone.rgba[i + 1] < 100;  // shadowed ground and box sides
    }
    EXPECT_LE(differ, alone.rgba.size() / 4 / 1000) << "pixels that differ, of " << alone.rgba.size() / 4;
    EXPECT_GT(dark, 0u) << "the scene has shadows to compare";
}

// One element of the UI, 400 x 100 pixels, in a mid grey, drawn with `material`; the pixels of
// its middle row, left to right.
std::vector<float> DrawElementRow(RenderDevice& device, const Material* material, int width, int height) {
    const float x0 = 50, y0 = 50, w = 400, h = 100;
    const Color grey{0.4f, 0.4f, 0.4f, 1};
    const ScreenVertex vertices[4] = {{{x0, y0}, {0, 0}, grey},
                                      {{x0, y0 + h}, {0, 1}, grey},
                                      {{x0 + w, y0 + h}, {1, 1}, grey},
                                      {{x0 + w, y0}, {1, 0}, grey}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    ScreenBatch batch;
    batch.material = material;
    batch.indexCount = 6;
    ScreenQuadList list{vertices, 4, indices, 6, &batch, 1};
    device.BeginPass(nullptr, 0, 0, width, height, ClearMode::ColorAndDepth, {0, 0, 0, 1});
    device.DrawScreenQuads(list, width, height);
    std::vector<uint8_t> rgba;
    std::string error;
    EXPECT_TRUE(device.ReadPixels(nullptr, 0, 0, width, height, rgba, &error)) << error;
    std::vector<float> row;  // the red channel + blue channel of each column of the middle row
    const int y = height - 1 - int(y0 + h / 2);  // read top row first
    for (int x = int(x0); x < int(x0 + w); ++x) {
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        row.push_back((p[0] + p[1]) / (2 * 255.0f));
    }
    return row;
}

TEST_F(GlRenderTest, TheFlowLightSweepsABandOfItsColourAcrossTheElementAndRestsBetweenPasses) {
    if (width < 500 || height < 200) GTEST_SKIP() << "the window is too small";
    Material flow(Color::White(), kFlowLightShaderName);
    flow.SetColor("_FlowlightColor", {1, 1, 0, 1});
    flow.SetFloat("_MoveSpeed", 1);
    flow.SetFloat("_Width", 1);
    flow.SetFloat("_AmScale", 0);
    flow.SetColor("_Rect", {50, 50, 400, 100});
    Material plain(Color::White());
    auto at = [](double seconds) {
        Time::Reset();
        while (Time::realtimeSinceStartup() < seconds - 1e-6)
            Time::Advance(float(std::min(0.25, seconds - Time::realtimeSinceStartup())));
    };
    struct Case {
        const char* what;
        double time;
        float bandAt;  // where along the element the band's centre lies; < 0: none shows
    };
    // A band's centre travels one element width a second, starting just off the left edge.
    const Case cases[] = {{"the band half way", 0.625, 0.5f},
                          {"the band near the start", 0.325, 0.2f},
                          {"at rest between two passes", 2.625, -1}};
    for (const Case& c : cases) {
        at(c.time);
        const std::vector<float> row = DrawElementRow(*device_, &flow, width, height);
        const std::vector<float> base = DrawElementRow(*device_, &plain, width, height);
        const auto brightest = std::max_element(row.begin(), row.end());
        if (c.bandAt < 0) {
            EXPECT_NEAR(*brightest, base[0], 0.02f) << c.what;
            continue;
        }
        EXPECT_GT(*brightest, base[0] + 0.4f) << c.what << ": lit";
        // The middle of the light: the mean position, weighted by how much brighter each column is.
        double weight = 0, sum = 0;
        for (size_t x = 0; x < row.size(); ++x) {
            const double extra = std::max(0.0f, row[x] - base[x]);
            weight += extra;
            sum += extra * (double(x) + 0.5) / double(row.size());
        }
        EXPECT_NEAR(sum / weight, c.bandAt, 0.01) << c.what;
        EXPECT_NEAR(row[size_t(row.size() * (c.bandAt < 0.5f ? 0.8f : 0.1f))], base[0], 0.02f)
            << c.what << ": the rest of the element keeps its own look";
    }
    // With the band on the element's left edge, it fades out over the last ten pixels.
    at(0.125);
    const std::vector<float> edge = DrawElementRow(*device_, &flow, width, height);
    const float grey = DrawElementRow(*device_, &plain, width, height).front();
    EXPECT_LT(edge[0], grey + 0.1f);
    EXPECT_GT(edge[6], edge[0] + 0.2f);
    Time::Reset();
}

}  // namespace
}  // namespace mobtown
