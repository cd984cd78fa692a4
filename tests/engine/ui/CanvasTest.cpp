// Canvases scaled to the screen: the reference resolution, HiDPI, landscape, and layout after a resize.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/Expect.h"

namespace mobtown {
namespace {

using testing::ExpectNear;

// One bar and one canvas go through every screen in turn. The bar's top edge hangs 40 units below
// the canvas's top, so at 540 x 960 units it spans x 170 to 370 and y 840 to 920, and the scale
// factor turns that into pixels.
TEST(CanvasLayout, ATopBarKeepsItsPlaceAndSizeOnEveryScreen) {
    UiScene ui;
    Canvas* canvas = Canvas::Create(ui.scene, "Canvas");
    // A 200 x 80 bar hung 40 units below the top edge's middle.
    RectTransform* bar = RectTransform::Create(ui.scene, "Bar", &canvas->rectTransform());
    bar->SetAnchorMin({0.5f, 1});
    bar->SetAnchorMax({0.5f, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({200, 80});
    bar->SetAnchoredPosition({0, -40});

    const struct {
        const char* name;
        Vec2 screen;
        float pixelsPerPoint;
        ScaleMode mode;
        // Expected pixels per canvas unit. The landscape case has 1280 / 540 = 2.37 across and 720
        // / 960 = 0.75 up, and the smaller one wins, so the whole reference height fits and the
        // canvas grows sideways.
        float scale;
        Vec2 canvasSize;
        Rect barOnScreen;  // pixels
    } cases[] = {
        {"reference portrait",
         {540, 960},
         1,
         ScaleMode::ScaleWithScreenSize,
         1,
         {540, 960},
         {170, 840, 200, 80}},
        {"portrait at twice the pixels",
         {1080, 1920},
         2,
         ScaleMode::ScaleWithScreenSize,
         2,
         {540, 960},
         {340, 1680, 400, 160}},
        {"landscape fits the height",
         {1280, 720},
         1,
         ScaleMode::ScaleWithScreenSize,
         0.75f,
         {1280 / 0.75f, 960},
         {565, 630, 150, 60}},
        {"constant size on a HiDPI window",
         {1080, 1920},
         2,
         ScaleMode::ConstantPixelSize,
         2,
         {540, 960},
         {340, 1680, 400, 160}},
        {"constant size at one pixel a point",
         {1280, 720},
         1,
         ScaleMode::ConstantPixelSize,
         1,
         {1280, 720},
         {540, 600, 200, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas is shared, so each case sets the mode, screen and density afresh and nothing
        // carries over from the case before.
        canvas->scaler.mode = c.mode;
        ui.input.screenSize = c.screen;
        ui.input.pixelsPerPoint = c.pixelsPerPoint;
        ui.Step();  // the event system lays the canvases out to the frame's screen first
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        ExpectNear(canvas->size(), c.canvasSize, 1e-2f);
        // The canvas's scale is part of the world transform, so world corners are already screen
        // pixels. Corner 0 is the lower left and corner 2 the upper right.
        auto corners = bar->GetWorldCorners();
        ExpectNear(Vec2{corners[0].x, corners[0].y}, c.barOnScreen.min(), 1e-2f);
        ExpectNear(Vec2{corners[2].x, corners[2].y}, c.barOnScreen.max(), 1e-2f);
    }
}

// The width asks for 1080 / 540 = 2 and the height for 480 / 960 = 0.5. Halfway, the logarithms
// cancel and give 1, where a plain average would give 1.25.
TEST(CanvasScaler, MatchingWidthOrHeightBlendsInLogSpace) {
    CanvasScaler scaler;
    scaler.match = ScreenMatch::MatchWidthOrHeight;
    const struct {
        float match;
        float scale;
    } cases[] = {{0, 2}, {1, 0.5f}, {0.5f, 1}};
    // Twice the reference width, half its height.
    for (const auto& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor({1080, 480}, 1), c.scale, 1e-5f) << "match " << c.match;
    }
}

TEST(CanvasOrder, HigherSortOrdersComeFirstThenTheLaterEnabled) {
    UiScene ui;
    Canvas* hud = Canvas::Create(ui.scene, "Hud", 0);
    Canvas* popup = Canvas::Create(ui.scene, "Popup", 10);
    Canvas* toast = Canvas::Create(ui.scene, "Toast", 0);
    std::vector<Canvas*> order;
    Canvas::TopMostFirst(order);
    EXPECT_EQ(order, (std::vector<Canvas*>{popup, toast, hud}));
    // An inactive canvas drops out of the order. The same vector is passed again, so the call has
    // to replace its contents rather than append to them.
    popup->gameObject().SetActive(false);
    Canvas::TopMostFirst(order);
    EXPECT_EQ(order, (std::vector<Canvas*>{toast, hud}));
}

}  // namespace
}  // namespace mobtown
