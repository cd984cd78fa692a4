// The UI's part of the app's frame without a window: the engine's input (queued as the window
// system or the autopilot would) becomes the UI's input, and the draw list reaches a device as one
// call per batch. The game's font: sizes snapped to steps, one atlas per step, letters of the
// names players type.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/app/GameFont.h"
#include "engine/app/UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

// Drives the UI without a window: a test places elements on a canvas and queues input events,
// Frame() turns these into the UI's input and runs one step, and Draw() hands the result to a
// device that records it. The input state and the canvas screen are shared by the whole process,
// so the fixture resets both before and after each test. The font tests at the end need no
// fixture, and those that need the game's own font are skipped where it cannot be loaded.
class UiFrameTest : public ::testing::Test {
protected:
    UiFrameTest() {
        Input::Reset();
        Canvas::SetScreen(kReferenceResolution, 1);
        scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        canvas = Canvas::Create(scene, "Canvas");
    }
    ~UiFrameTest() override {
        Input::Reset();
        Canvas::SetScreen(kReferenceResolution, 1);
    }

    // Puts a T on a new element under `parent`. `at` is measured from the parent's centre, so
    // {-100, 0} on the 540 x 960 canvas lies at x = 270 - 100 = 170.
    template <typename T>
    T* Make(Transform* parent, Vec2 at, Vec2 size) {
        RectTransform* rt = RectTransform::Create(scene, "element", parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        // A Button is no Graphic and has nothing of its own to show, so such types get an Image
        // first. A type that is itself a Graphic gets none, which keeps the quad counts in the
        // drawing test exact.
        if constexpr (!std::is_base_of_v<Graphic, T>) rt->gameObject().AddComponent<Image>();
        return rt->gameObject().AddComponent<T>();
    }

    // One frame's input step, as the app's pre-update hook runs it headless.
    void Frame() {
        // Has to come before Process, which works from the state that ReadFrame makes out of the
        // queued events.
        Input::ReadFrame();
        ui.Process({540, 960}, 1);
    }

    Scene scene;
    Canvas* canvas = nullptr;
    UiFrame ui;
};

TEST_F(UiFrameTest, QueuedPointerAndKeyEventsPressTheUisButtons) {
    int left = 0, right = 0;
    auto* a = Make<Button>(&canvas->transform(), {-100, 0}, {100, 60});
    auto* b = Make<Button>(&canvas->transform(), {100, 0}, {100, 60});
    a->onClick = [&] { ++left; };
    b->onClick = [&] { ++right; };

    Input::QueuePointerDown({170, 480});  // a's centre: the screen's centre 100 to the left
    Input::QueuePointerUp({170, 480});
    Frame();
    EXPECT_EQ(left, 1) << "a tap within a frame clicks";

    // The keyboard goes on from the tapped button: right, then Enter.
    Input::QueueKey(Key::Right, true);
    Frame();
    EXPECT_EQ(EventSystem::current()->selected(), b);
    // Right is let go in the same step in which Enter goes down. The selection stays on b, so b
    // takes the press.
    Input::QueueKey(Key::Right, false);
    Input::QueueKey(Key::Enter, true);
    Frame();
    EXPECT_EQ(right, 1);
    Input::QueueKey(Key::Enter, false);
    Frame();
    EXPECT_EQ(right, 1) << "a held Enter presses once";
}

TEST_F(UiFrameTest, AFingerThatLiftsLeavesNothingUnderThePointerAndTheMouseTakesOver) {
    struct Case {
        bool touch;
        bool overAfterLift;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.touch ? "touch" : "mouse");
        // A finger is queued as a touch and as a pointer at the same spot, a mouse as a pointer
        // alone. That difference decides whether anything still hovers after the release.
        if (c.touch) Input::Queue(InputEvent::At(InputEvent::Type::TouchDown, {10, 10}, 1));
        Input::QueuePointerDown({10, 10});
        Frame();
        if (c.touch) Input::Queue(InputEvent::At(InputEvent::Type::TouchUp, {10, 10}, 1));
        Input::QueuePointerUp({10, 10});
        Frame();
        Frame();  // the ended touch is gone
        // Reads the input without processing it, to look at the pointer flag itself. A mouse stays
        // where it was after its button is released, while a lifted finger is nowhere.
        EXPECT_EQ(ui.ReadInput({540, 960}, 1).pointerOver, c.overAfterLift);
    }
}

TEST_F(UiFrameTest, TheScreenAndItsPixelScaleComeFromTheWindow) {
    const UIInput in = ui.ReadInput({1080, 1920}, 2);
    EXPECT_EQ(in.screenSize.x, 1080);
    EXPECT_EQ(in.pixelsPerPoint, 2);
    // A canvas of window points on a HiDPI screen: two pixels a unit, and text baked for them.
    Canvas* points = Canvas::Create(scene, "Points", 1);
    points->scaler.mode = ScaleMode::ConstantPixelSize;
    // Both canvases come to a factor of 2, but by different routes: the first from a screen twice
    // the size it was laid out for, the second, with its constant pixel size, from the two pixels
    // per point.
    ui.Process({1080, 1920}, 2);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2) << "the canvas lays out to the new screen";
    EXPECT_FLOAT_EQ(points->scaleFactor(), 2);

    std::string error;
    auto font = GameFont::LoadGameFont(&error);
    // Only the last check needs the font, so the scale checks above have already run when this
    // skips.
    if (!font) GTEST_SKIP() << error;
    Text* label = Make<Text>(&points->transform(), {0, 0}, {200, 40});
    label->font = font.get();
    label->fontSize = 20;
    // A font size of 20 units at two pixels a unit needs glyphs 40 pixels high, otherwise the text
    // would be stretched from a smaller atlas.
    EXPECT_FLOAT_EQ(label->ResolvedFont()->pixelHeight(), 40);
}

// Keeps what it is asked to draw.
class RecordingDevice final : public RenderDevice {
public:
    const char* name() const override { return "recording"; }
    void BeginPass(RenderTexture*, int, int, int, int, ClearMode, Color) override {}
    void SetView(const Mat4&, const Mat4&, const LightingState&, bool) override {}
    void DrawMesh(const Mesh&, int, const Material&, const Mat4&, bool) override {}
    void DrawMeshInstanced(const Mesh&, int, const Material&, const Mat4*, int) override {}
    void BeginShadowPass(const Mat4&) override {}
    void DrawShadowCaster(const Mesh&, int, const Mat4&) override {}
    void EndShadowPass() override {}
    bool ReadPixels(RenderTexture*, int, int, int, int, std::vector<uint8_t>&, std::string*) override {
        return false;
    }
    // Copies the arrays because the list only points at them, and the test reads them after Draw
    // has returned. Each call replaces what the last one left, while `calls` goes on counting.
    void DrawScreenQuads(const ScreenQuadList& list, int width, int height) override {
        ++calls;
        screen = {float(width), float(height)};
        batches.assign(list.batches, list.batches + list.batchCount);
        vertices.assign(list.vertices, list.vertices + list.vertexCount);
        indexCount = list.indexCount;
    }
    int calls = 0;
    Vec2 screen;
    std::vector<ScreenBatch> batches;
    std::vector<ScreenVertex> vertices;
    size_t indexCount = 0;
};

TEST_F(UiFrameTest, TheDeviceGetsEveryBatchInOneCallWithItsTextureAndItsClipInWholePixels) {
    // A made-up address that stands for a texture. It is only compared, never followed, so no real
    // texture is needed.
    const auto* atlas = reinterpret_cast<const Texture*>(0x1000);
    for (int i = 0; i < 20; ++i)  // twenty icons of one atlas: one batch
        Make<Image>(&canvas->transform(), {float(i * 10 - 100), 300}, {8, 8})->sprite.texture = atlas;
    Image* viewport = Make<Image>(&canvas->transform(), {0.3f, 0}, {100.4f, 50});
    viewport->gameObject().AddComponent<Mask>();
    Make<Image>(&viewport->transform(), {0, 0}, {300, 10})->color = {1, 0, 0, 1};

    RecordingDevice device;
    ui.Draw(device, 540, 960);
    ASSERT_EQ(device.calls, 1);
    EXPECT_EQ(device.screen.x, 540);
    // One batch for the twenty icons, one for the viewport's own image, which has another texture,
    // and one for the bar, which is the only one to be clipped.
    ASSERT_EQ(device.batches.size(), 3u);
    EXPECT_EQ(device.batches[0].texture, atlas);
    EXPECT_EQ(device.batches[0].indexCount, 20u * 6);
    EXPECT_FALSE(device.batches[1].clipped) << "the mask's own graphic";
    const ScreenBatch& bar = device.batches[2];
    ASSERT_TRUE(bar.clipped);
    // x 220.1 .. 320.5 and y 455 .. 505 in pixels: the pixels it covers at least half of.
    EXPECT_EQ(bar.clip[0], 220);
    EXPECT_EQ(bar.clip[1], 455);
    EXPECT_EQ(bar.clip[2], 101);
    EXPECT_EQ(bar.clip[3], 50);
    // Twenty icons, the viewport and the bar are 22 quads, each with 4 vertices and 6 indices: 88
    // and 132.
    EXPECT_EQ(device.vertices.size(), size_t(22 * 4));
    EXPECT_EQ(device.indexCount, size_t(22 * 6));
    // The bar is a child of the viewport and is drawn after it, so the last vertex carries the
    // bar's red.
    EXPECT_EQ(device.vertices.back().color, (Color{1, 0, 0, 1}));

    // Nothing to draw: no call at all.
    scene.Find("Canvas")->SetActive(false);
    ui.Draw(device, 540, 960);
    EXPECT_EQ(device.calls, 1);
}

TEST(GameFont, HeightsSnapToStepsAndEachStepIsBakedOnce) {
    const struct {
        float asked;
        int baked;
    } cases[] = {{2, 4}, {13.4f, 13}, {24, 24}, {25, 25}, {48, 48}, {49, 48}, {500, 160}};
    // Heights are held between 4 and 160, so 2 rises and 500 falls to the nearest end. Small
    // heights snap to whole pixels, 13.4 to 13, while further up the steps are wider: 49 goes back
    // to 48.
    for (const auto& c : cases) EXPECT_EQ(GameFont::SnappedHeight(c.asked), c.baked) << c.asked;

    std::string error;
    auto font = GameFont::LoadGameFont(&error);
    if (!font) GTEST_SKIP() << error;
    const UIFont& a = font->ForPixelHeight(48);
    const UIFont& b = font->ForPixelHeight(49);
    // Compares addresses, not contents: both requests must get the very same baked font.
    EXPECT_EQ(&a, &b);
    EXPECT_FLOAT_EQ(a.pixelHeight(), 48);
    // Bakes a second atlas while `a` is still in use, so a new step must not move or free the ones
    // already handed out.
    EXPECT_NE(a.texture(), font->ForPixelHeight(20).texture());
    EXPECT_EQ(font->atlasCount(), 2) << "48 and 20, baked when asked for";
    // More than a check: asking the font itself for a measure bakes its reference size, which is
    // why the count goes from 2 above to 3 below.
    EXPECT_GT(font->ascent(), 0);
    EXPECT_EQ(font->atlasCount(), 3) << "and the reference size once read";
}

TEST(GameFont, AFileThatIsNoFontGivesBlankTextAndOneErrorNotACrash) {
    testing::ScratchFolder folder("font");
    const auto path = folder / "broken.ttf";
    testing::WriteBytes(path, "this is not a font");
    std::string error;
    // A missing file is reported at once, with a null font and a reason. A file that exists loads
    // whatever it holds, and shows its fault only at the first glyph.
    EXPECT_EQ(GameFont::Load((folder / "missing.ttf").string(), &error), nullptr);
    EXPECT_NE(error.find("missing.ttf"), std::string::npos) << error;
    auto font = GameFont::Load(path.string(), &error);
    ASSERT_NE(font, nullptr) << "found out when the first text is drawn";
    // Has to start before the first glyph is asked for, since that is when the error is logged.
    LogCapture log;
    EXPECT_EQ(font->ForPixelHeight(30).GlyphFor('A').box.width, 0);
    EXPECT_EQ(font->GlyphFor('B').advance, 0);
    EXPECT_EQ(font->texture(), nullptr);
    EXPECT_TRUE(log.Contains("broken.ttf")) << log.Text();
    // The font was used three times by now, at height 30 and twice through the font itself, yet
    // the log may hold one line only.
    EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << "said once: " << log.Text();
}

TEST(GameFont, TheLettersOfPlayersNamesHaveGlyphsAndOthersShowTheReplacement) {
    std::string error;
    auto font = GameFont::LoadGameFont(&error);
    if (!font) GTEST_SKIP() << error;
    // Letters that the font lacks all share this glyph. The test rests on the ideograph being one
    // of them: if the font had it, the comparison below would prove nothing.
    const UIFont::Glyph& replacement = font->GlyphFor(0x4E2D);  // a CJK ideograph the font lacks
    for (uint32_t cp : {uint32_t('A'), 0xEBu, 0x141u, 0x3A9u, 0x416u, 0x2026u}) {  // A ë Ł Ω Ж …
        const UIFont::Glyph& g = font->GlyphFor(cp);
        EXPECT_GT(g.box.width, 0) << cp;
        // A width alone would not do, because the replacement has one too. A different address
        // shows that the letter has a glyph of its own.
        EXPECT_NE(&g, &replacement) << cp;
    }
    EXPECT_GT(replacement.box.width, 0) << "the replacement is drawn";
    EXPECT_GT(font->ascent(), 0.6f * font->pixelHeight());
    EXPECT_GE(font->lineHeight(), font->pixelHeight());
}

}  // namespace
}  // namespace mobtown
