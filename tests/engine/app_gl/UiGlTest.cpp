// The UI drawn by the GL device in a real window (under Xvfb on Mesa where there is no screen):
// panels, sliced sprites, text in the game's font at the window's pixel scale, a mask's clip and
// a camera's render texture shown by an image, at the portrait size and at a landscape one. With
// MOBTOWN_UI_SHOTS set to a folder, the screenshots are written there to be looked at. Without a
// display every test here skips and says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/app/GameFont.h"
#include "engine/app/UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace mobtown {
namespace {

// A white disc on clear, 32 pixels wide: sliced with 16-pixel borders it makes rounded panels.
std::unique_ptr<Texture> RoundedCorners() {
    auto t = std::make_unique<Texture>(32, 32, Color::Clear());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(float(x) + 0.5f - 16, float(y) + 0.5f - 16);
            t->SetPixel(x, y, {1, 1, 1, std::clamp(16 - d, 0.0f, 1.0f)});
        }
    return t;
}

struct Shot {
    PixelImage image;
    // The pixel at (x, y) from the bottom-left, as 0..255 channels.
    const uint8_t* At(float x, float y) const {
        const int px = std::clamp(int(x), 0, image.width - 1);
        const int py = std::clamp(image.height - 1 - int(y), 0, image.height - 1);
        return image.At(px, py);
    }
};

class UiGlTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        WindowOptions options;
        options.hidden = true;
        options.width = GetParam().first;
        options.height = GetParam().second;
        std::string error;
        window_ = Window::Create(options, &error);
        if (!window_) GTEST_SKIP() << "no GL window can be made here: " << error;
        device_ = window_->CreateDevice();
        font_ = GameFont::LoadGameFont(&error);
        if (!font_) GTEST_SKIP() << "no font: " << error;
        UIFont::SetDefault(font_.get());
        width_ = window_->drawableWidth();
        height_ = window_->drawableHeight();
        Screen::SetSize(width_, height_);
        Canvas::SetScreen({float(width_), float(height_)}, 1);
    }
    void TearDown() override {
        UIFont::SetDefault(nullptr);
        Canvas::SetScreen(kReferenceResolution, 1);
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        device_.reset();
        window_.reset();
    }

    Shot Draw(Scene& scene, const char* name) {
        scene.RunFrame(Time::kHeadlessDelta);
        Renderer::Render(scene, *device_);
        ui_.Draw(*device_, width_, height_);
        Shot shot;
        std::string error;
        EXPECT_TRUE(CaptureScreen(*device_, width_, height_, shot.image, &error)) << error;
        if (const char* folder = std::getenv("MOBTOWN_UI_SHOTS")) {
            auto path = std::filesystem::path(folder) / (std::string(name) + "-" + std::to_string(width_) +
                                                         "x" + std::to_string(height_) + ".png");
            EXPECT_TRUE(WritePng(shot.image, path.string(), &error)) << error;
        }
        return shot;
    }

    // A UI object under `parent`, `size` canvas units, centred at `at` from the parent's centre.
    template <typename T = Image>
    T* Make(Scene& scene, Transform* parent, Vec2 at, Vec2 size) {
        RectTransform* rt = RectTransform::Create(scene, "element", parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return rt->gameObject().AddComponent<T>();
    }

    // The screen pixel of a canvas point given from the canvas's centre.
    Vec2 ScreenOf(const Canvas& canvas, Vec2 fromCenter) const {
        const float s = canvas.scaleFactor();
        return Vec2{float(width_) * 0.5f, float(height_) * 0.5f} + fromCenter * s;
    }

    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<GameFont> font_;
    UiFrame ui_;
    int width_ = 0, height_ = 0;
};

TEST_P(UiGlTest, PanelsTextAMaskAndAPreviewDrawWhereTheLayoutPutsThem) {
    Scene scene;
    // The preview: a camera that only clears its texture to green.
    RenderTexture preview(64, 64);
    auto* cam = scene.CreateGameObject("PreviewCamera")->AddComponent<Camera>();
    cam->targetTexture = &preview;
    cam->backgroundColor = {0.1f, 0.8f, 0.2f, 1};

    auto rounded = RoundedCorners();
    Canvas* canvas = Canvas::Create(scene, "Canvas");
    Image* back = Make(scene, &canvas->transform(), {0, 0}, {0, 0});
    back->rectTransform().SetAnchorMin({0, 0});
    back->rectTransform().SetAnchorMax({1, 1});
    back->color = {0.98f, 0.93f, 0.80f, 1};

    Image* panel = Make(scene, &canvas->transform(), {0, 250}, {460, 300});
    panel->sprite = {rounded.get(), {0, 0, 1, 1}, {32, 32}, {16, 16, 16, 16}};
    panel->type = ImageType::Sliced;
    panel->color = {0.20f, 0.45f, 0.85f, 1};

    Text* title = Make<Text>(scene, &panel->transform(), {0, 80}, {440, 80});
    title->text = "Zoë, Łukasz, Жанна";
    title->fontSize = 40;
    title->alignment = TextAlignment::MiddleCenter;
    Text* score = Make<Text>(scene, &panel->transform(), {0, -40}, {440, 120});
    score->text = "<i>+128</i> coins";
    score->fontSize = 72;
    score->alignment = TextAlignment::MiddleCenter;
    score->color = {1, 0.85f, 0.2f, 1};

    // A 200-unit mask over a 400-unit red bar: only the middle shows.
    Image* window = Make(scene, &canvas->transform(), {0, -100}, {200, 80});
    window->color = {0.2f, 0.2f, 0.2f, 1};
    window->gameObject().AddComponent<Mask>();
    Make(scene, &window->transform(), {0, 0}, {400, 40})->color = {0.9f, 0.1f, 0.1f, 1};

    Image* shown = Make(scene, &canvas->transform(), {0, -300}, {160, 160});
    shown->sprite.texture = &preview;

    Shot shot = Draw(scene, "ui-gallery");
    auto near = [](const uint8_t* p, int r, int g, int b) {
        return std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
    };
    EXPECT_TRUE(near(shot.At(3, 3), 250, 237, 204)) << "the cream background fills the screen";
    EXPECT_TRUE(
        near(shot.At(ScreenOf(*canvas, {-200, 250}).x, ScreenOf(*canvas, {-200, 250}).y), 51, 115, 217))
        << "the panel's middle";
    // The sliced panel's corner is rounded: its very corner pixel shows the background.
    const Vec2 corner = ScreenOf(*canvas, {-229, 101});
    EXPECT_TRUE(near(shot.At(corner.x, corner.y), 250, 237, 204)) << "the rounded corner";

    const Vec2 inMask = ScreenOf(*canvas, {0, -100}), outside = ScreenOf(*canvas, {160, -100});
    EXPECT_TRUE(near(shot.At(inMask.x, inMask.y), 230, 26, 26)) << "the bar inside the mask";
    EXPECT_TRUE(near(shot.At(outside.x, outside.y), 250, 237, 204)) << "the bar clipped off outside it";

    const Vec2 previewAt = ScreenOf(*canvas, {0, -300});
    EXPECT_TRUE(near(shot.At(previewAt.x, previewAt.y), 26, 204, 51)) << "the camera's texture in the image";

    // Text: white letters on the panel along the title's line, many of them fully covered.
    int white = 0;
    const Vec2 line = ScreenOf(*canvas, {0, 330});
    const float halfWidth = 200 * canvas->scaleFactor(), halfHeight = 20 * canvas->scaleFactor();
    for (float y = line.y - halfHeight; y < line.y + halfHeight; y += 1)
        for (float x = line.x - halfWidth; x < line.x + halfWidth; x += 1)
            if (near(shot.At(x, y), 255, 255, 255)) ++white;
    EXPECT_GT(white, int(400 * canvas->scaleFactor() * canvas->scaleFactor()))
        << "the title's glyphs, crisp enough to reach full white";

    // One call per batch: the back with the mask's window (they overlap nothing else between),
    // the panel's sprite, the clipped bar, the preview, the title's glyphs, the score's (another
    // size, another atlas).
    EXPECT_EQ(device_->stats().screenBatches, 6);
    EXPECT_EQ(size_t(device_->stats().screenBatches), ui_.list().batches().size());
}

TEST_P(UiGlTest, WidgetsShowTheirStateAndAScrolledListShowsOnlyItsViewport) {
    Scene scene;
    Canvas* canvas = Canvas::Create(scene, "Canvas");
    Image* back = Make(scene, &canvas->transform(), {0, 0}, {0, 0});
    back->rectTransform().SetAnchorMin({0, 0});
    back->rectTransform().SetAnchorMax({1, 1});
    back->color = {0.16f, 0.2f, 0.3f, 1};

    // A toggle, on: its check shows.
    auto* toggle = Make<Toggle>(scene, &canvas->transform(), {-150, 300}, {60, 60});
    toggle->targetGraphic = toggle->gameObject().AddComponent<Image>();
    toggle->graphic = Make(scene, &toggle->transform(), {0, 0}, {36, 36});
    toggle->graphic->color = {0.1f, 0.7f, 0.3f, 1};
    toggle->SetIsOn(true);

    // A slider half way: the fill covers its left half.
    auto* slider = Make<Slider>(scene, &canvas->transform(), {60, 300}, {240, 24});
    slider->targetGraphic = slider->gameObject().AddComponent<Image>();
    Image* fill = Make(scene, &slider->transform(), {0, 0}, {0, 0});
    fill->rectTransform().SetAnchorMin({0, 0});
    fill->rectTransform().SetAnchorMax({0.5f, 1});
    fill->color = {0.95f, 0.6f, 0.1f, 1};
    slider->fillRect.Reset(&fill->rectTransform());
    slider->SetValue(0.5f);

    // A text field with a name typed in.
    auto* field = Make<InputField>(scene, &canvas->transform(), {0, 180}, {400, 64});
    field->targetGraphic = field->gameObject().AddComponent<Image>();
    Text* typed = Make<Text>(scene, &field->transform(), {0, 0}, {380, 56});
    typed->color = {0.1f, 0.1f, 0.15f, 1};
    typed->fontSize = 36;
    typed->alignment = TextAlignment::MiddleLeft;
    field->textComponent = typed;
    field->SetText("Zoë <i>the</i> Quick");

    // A list scrolled 130 units: rows of 100 with gaps of 20, the first one wholly off the left.
    Image* viewport = Make(scene, &canvas->transform(), {0, -100}, {400, 140});
    viewport->color = {0.3f, 0.3f, 0.4f, 1};
    viewport->gameObject().AddComponent<Mask>();
    auto* list = viewport->gameObject().AddComponent<ScrollRect>();
    RectTransform* strip = RectTransform::Create(scene, "Strip", &viewport->transform());
    strip->SetAnchorMin({0, 1});
    strip->SetAnchorMax({0, 1});
    strip->SetPivot({0, 1});
    strip->SetSizeDelta({1200, 140});
    strip->SetAnchoredPosition({0, 0});
    list->content.Reset(strip);
    for (int i = 0; i < 10; ++i) {
        Image* row = Make(scene, strip, {0, 0}, {100, 120});
        row->rectTransform().SetAnchorMin({0, 0.5f});
        row->rectTransform().SetAnchorMax({0, 0.5f});
        row->rectTransform().SetAnchoredPosition({60 + float(i) * 120, 0});
        row->color = i % 2 ? Color{0.3f, 0.6f, 0.9f, 1} : Color{0.9f, 0.3f, 0.5f, 1};
    }
    list->SetNormalizedPosition({130.0f / 800, 1});

    Shot shot = Draw(scene, "ui-widgets");
    auto near = [](const uint8_t* p, int r, int g, int b) {
        return std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
    };
    auto at = [&](Vec2 fromCenter) {
        return shot.At(ScreenOf(*canvas, fromCenter).x, ScreenOf(*canvas, fromCenter).y);
    };
    EXPECT_TRUE(near(at({-150, 300}), 26, 179, 77)) << "the toggle's check";
    EXPECT_TRUE(near(at({0, 300}), 242, 153, 26)) << "the slider's fill left of its middle";
    EXPECT_TRUE(near(at({120, 300}), 255, 255, 255)) << "and not right of it";
    EXPECT_TRUE(near(at({-185, -100}), 77, 153, 230)) << "the second row at the viewport's left edge";
    EXPECT_TRUE(near(at({-205, -100}), 41, 51, 77)) << "nothing drawn left of the viewport";
    int inked = 0;  // the typed letters' pixels along the field's line
    for (float x = -190; x < 190; x += 1)
        for (float y = 165; y < 195; y += 1)
            if (near(at({x, y}), 26, 26, 38)) ++inked;
    EXPECT_GT(inked, 300) << "the typed name";
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, UiGlTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}), [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace mobtown
