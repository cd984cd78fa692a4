// What the canvases draw: batches by texture in draw order, sliced and filled images, and text
// placed by its alignment. Built headless; the list is what a device would draw.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "UiFixture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIFont.h"
#include "support/Expect.h"

namespace mobtown {
namespace {

using testing::ExpectNear;

// Stand-ins for two textures: the list only compares their addresses.
const auto* const kPanels = reinterpret_cast<const Texture*>(0x1000);
const auto* const kGlyphs = reinterpret_cast<const Texture*>(0x2000);

// A font of 10-pixel glyphs: each 6 wide, from 2 below the baseline to 8 above, advancing 6; a space
// has no box. It keeps the code points it was asked for.
struct BoxFont : UIFont {
    mutable std::set<uint32_t> asked;
    Glyph box{{0, -2, 6, 10}, {0, 0, 0.1f, 0.1f}, 6};
    Glyph space{{0, 0, 0, 0}, {}, 6};
    float pixelHeight() const override { return 10; }
    float ascent() const override { return 8; }
    float lineHeight() const override { return 12; }
    const Glyph& GlyphFor(uint32_t codepoint) const override {
        asked.insert(codepoint);
        return codepoint == ' ' ? space : box;
    }
    const Texture* texture() const override { return kGlyphs; }
};

struct DrawFixture : ::testing::Test {
    UiScene ui;
    Canvas* canvas = Canvas::Create(ui.scene, "Canvas");
    UIDrawList list;

    // The lower-left corner of quad `index`, in screen pixels.
    Vec2 Corner(int index) const { return list.vertices()[size_t(index) * 4].position; }
    Vec2 Size(int index) const { return list.vertices()[size_t(index) * 4 + 2].position - Corner(index); }
};

using UIBatching = DrawFixture;

TEST_F(UIBatching, QuadsSharingATextureInDrawOrderMakeOneBatch) {
    BoxFont font;
    Canvas* popup = Canvas::Create(ui.scene, "Popup", 1);
    Image* panel = ui.Element(&canvas->transform(), "Panel", {0, 0}, {300, 300});
    panel->sprite.texture = kPanels;
    ui.Element(&panel->transform(), "Icon", {0, 50}, {40, 40})->sprite.texture = kPanels;
    Text* label = ui.Element<Text>(&panel->transform(), "Label", {0, 0}, {200, 40});
    label->font = &font;
    label->text = "ok";
    ui.Element(&panel->transform(), "Hidden", {0, -50}, {40, 40})->gameObject().SetActive(false);
    ui.Element(&popup->transform(), "Veil", {0, 0}, {540, 960})->color = {0, 0, 0, 0.5f};

    list.BuildAll();
    const struct {
        const Texture* texture;
        int quads;
    } expected[] = {{kPanels, 2}, {kGlyphs, 2}, {nullptr, 1}};
    ASSERT_EQ(list.batches().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(list.batches()[i].texture, expected[i].texture) << "batch " << i;
        EXPECT_EQ(list.batches()[i].indexCount, uint32_t(expected[i].quads * 6)) << "batch " << i;
    }
    EXPECT_EQ(list.vertices().back().color, (Color{0, 0, 0, 0.5f}));

    // The next frame builds the same list in the same memory.
    const UIVertex* vertices = list.vertices().data();
    list.BuildAll();
    EXPECT_EQ(list.vertices().data(), vertices);
    EXPECT_EQ(list.quadCount(), 5);
}

TEST_F(UIBatching, GraphicsThatOverlapNothingOfAnotherTextureBetweenJoinAnEarlierBatch) {
    const auto* const kIcons = reinterpret_cast<const Texture*>(0x3000);
    // A row of buttons with labels: each label over its button, none over another button.
    BoxFont font;
    for (int i = 0; i < 6; ++i) {
        Image* button = ui.Element(&canvas->transform(), "Button", {float(i) * 80 - 200, 0}, {70, 40});
        button->sprite.texture = kPanels;
        Text* label = ui.Element<Text>(&button->transform(), "Label", {0, 0}, {60, 20});
        label->font = &font;
        label->text = "go";
    }
    list.BuildAll();
    ASSERT_EQ(list.batches().size(), 2u) << "all the buttons, then all the labels";
    EXPECT_EQ(list.batches()[0].texture, kPanels);
    EXPECT_EQ(list.batches()[1].indexCount, 6u * 2 * 6);

    // Three squares on another canvas: a panel, an icon over it, and a second panel that
    // overlaps the icon (it must stay above it) or lies apart (it may join the first panel).
    Canvas* top = nullptr;
    struct Case {
        Vec2 secondPanelAt;
        std::vector<const Texture*> batches;
    };
    for (const Case& c : {Case{{20, 0}, {kPanels, kIcons, kPanels}}, Case{{0, 200}, {kPanels, kIcons}}}) {
        if (top) top->gameObject().SetActive(false);
        top = Canvas::Create(ui.scene, "Top", 5);
        ui.Element(&top->transform(), "Panel", {0, 0}, {40, 40})->sprite.texture = kPanels;
        ui.Element(&top->transform(), "Icon", {10, 0}, {40, 40})->sprite.texture = kIcons;
        ui.Element(&top->transform(), "Panel2", c.secondPanelAt, {40, 40})->sprite.texture = kPanels;
        list.BuildAll();
        std::vector<const Texture*> textures;
        for (size_t b = 2; b < list.batches().size(); ++b) textures.push_back(list.batches()[b].texture);
        EXPECT_EQ(textures, c.batches);
        if (c.batches.size() == 2) {
            EXPECT_EQ(list.batches()[2].indexCount, 12u);
        }
    }
}

using UIImage = DrawFixture;

TEST_F(UIImage, ASlicedSpriteKeepsItsCornersAndStretchesItsMiddle) {
    Image* button = ui.Element(&canvas->transform(), "Button", {0, 0}, {100, 40});
    button->type = ImageType::Sliced;
    button->sprite = {kPanels, {0, 0, 1, 1}, {30, 30}, {10, 10, 10, 10}};
    list.BuildAll();
    ASSERT_EQ(list.quadCount(), 9);
    const Vec2 lowerLeft{220, 460};  // the 100 x 40 rectangle centred on the 540 x 960 screen
    ExpectNear(Corner(0), lowerLeft, 1e-3f, "corner");
    ExpectNear(Size(0), {10, 10}, 1e-3f, "corner");
    ExpectNear(Size(4), {80, 20}, 1e-3f, "middle");
    ExpectNear(list.vertices()[2].uv, {1 / 3.0f, 1 / 3.0f}, 1e-5f, "corner's texture");
    ExpectNear(list.vertices()[4 * 4 + 2].uv, {2 / 3.0f, 2 / 3.0f}, 1e-5f, "middle's texture");

    // Narrower than its two borders: they shrink alike and the middle column goes.
    button->rectTransform().SetSizeDelta({10, 40});
    list.BuildAll();
    ASSERT_EQ(list.quadCount(), 6);
    ExpectNear(Size(0), {5, 10}, 1e-3f, "squeezed corner");
}

TEST_F(UIImage, AFilledImageShowsItsFillAmountFromTheLeftOrTheBottom) {
    Image* bar = ui.Element(&canvas->transform(), "Bar", {0, 0}, {200, 20});
    bar->type = ImageType::Filled;
    bar->sprite.texture = kPanels;
    const struct {
        FillMethod method;
        float amount;
        int quads;
        Vec2 size, uvMax;
    } cases[] = {
        {FillMethod::Horizontal, 0.25f, 1, {50, 20}, {0.25f, 1}},
        {FillMethod::Vertical, 0.5f, 1, {200, 10}, {1, 0.5f}},
        {FillMethod::Horizontal, 1.5f, 1, {200, 20}, {1, 1}},
        {FillMethod::Horizontal, 0, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        bar->fillMethod = c.method;
        bar->fillAmount = c.amount;
        list.BuildAll();
        ASSERT_EQ(list.quadCount(), c.quads);
        if (c.quads == 0) continue;
        ExpectNear(Corner(0), {170, 470}, 1e-3f, "kept at the start");
        ExpectNear(Size(0), c.size, 1e-3f);
        ExpectNear(list.vertices()[2].uv, c.uvMax, 1e-5f);
    }
}

using UIText = DrawFixture;

TEST_F(UIText, TheAlignmentPlacesTheLinesInTheRectangle) {
    BoxFont font;
    // 200 x 100 at the screen's centre: x 170..370, y 430..530. At size 20 the font's metrics
    // double: glyphs 12 wide from 4 below the baseline, ascent 16, lines 24 apart.
    Text* text = ui.Element<Text>(&canvas->transform(), "Text", {0, 0}, {200, 100});
    text->font = &font;
    text->fontSize = 20;
    text->text = "ab";
    text->color = {1, 0.5f, 0, 1};
    const struct {
        TextAlignment alignment;
        Vec2 firstGlyph;  // lower-left corner of 'a'
    } cases[] = {
        {TextAlignment::UpperLeft, {170, 510}},
        {TextAlignment::MiddleCenter, {258, 472}},
        {TextAlignment::LowerRight, {346, 434}},
    };
    for (const auto& c : cases) {
        text->alignment = c.alignment;
        list.BuildAll();
        ASSERT_EQ(list.quadCount(), 2);
        ExpectNear(Corner(0), c.firstGlyph, 1e-3f, "first glyph");
        ExpectNear(Size(0), {12, 20}, 1e-3f, "glyph size");
        ExpectNear(Corner(1) - Corner(0), {12, 0}, 1e-3f, "advance");
    }
    EXPECT_EQ(list.vertices()[0].color, text->color);
}

TEST_F(UIText, LinesBreakAtNewlinesAndUtf8ReadsAsCodePoints) {
    BoxFont font;
    Text* text = ui.Element<Text>(&canvas->transform(), "Text", {0, 0}, {200, 100});
    text->font = &font;
    text->fontSize = 20;
    text->text = "a b\n\xC3\xA9\xE2\x82\xAC";  // "a b", then e-acute and the euro sign
    list.BuildAll();
    ASSERT_EQ(list.quadCount(), 4);  // the space has no quad
    ExpectNear(Corner(1), {194, 510}, 1e-3f, "'b' after a space");
    ExpectNear(Corner(2), {170, 486}, 1e-3f, "second line");
    EXPECT_EQ(font.asked, (std::set<uint32_t>{'a', ' ', 'b', 0xE9, 0x20AC}));
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 36);
}

TEST_F(UIText, WrappingBreaksAtSpacesToFitTheWidth) {
    BoxFont font;
    // 100 wide: at size 20 a letter or a space is 12, so four letters and a space and four more (108)
    // do not fit.
    Text* text = ui.Element<Text>(&canvas->transform(), "Text", {0, 0}, {100, 100});
    text->font = &font;
    text->fontSize = 20;
    const struct {
        const char* text;
        bool wrap;
        std::vector<int> lettersPerLine;
    } cases[] = {
        {"aaaa bbbb cccc", false, {12}}, {"aaaa bbbb cccc", true, {4, 4, 4}},
        {"aa bb cc dd", true, {6, 2}},    // "aa bb cc" is 96
        {"aaaaaaaaaa b", true, {10, 1}},  // the long word runs over on its own line
        {"aa\nbb cc dd", true, {2, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text->text = c.text;
        text->wrap = c.wrap;
        list.BuildAll();
        std::vector<int> perLine;
        float lastY = 1e9f;
        for (int q = 0; q < list.quadCount(); ++q) {
            if (Corner(q).y < lastY - 1) perLine.push_back(0);
            lastY = Corner(q).y;
            ++perLine.back();
        }
        EXPECT_EQ(perLine, c.lettersPerLine);
    }
}

TEST_F(UIText, ItalicTagsSlantWhatTheyEncloseAndShowAsTypedWithoutRichText) {
    BoxFont font;
    Text* text = ui.Element<Text>(&canvas->transform(), "Text", {0, 0}, {200, 100});
    text->font = &font;
    text->fontSize = 20;
    text->text = "a<i>b</i>c";
    list.BuildAll();
    ASSERT_EQ(list.quadCount(), 3) << "the tags take no glyphs";
    auto lean = [&](int q) {  // the top-left corner's shift right of the bottom-left one
        return list.vertices()[size_t(q) * 4 + 1].position.x - list.vertices()[size_t(q) * 4].position.x;
    };
    EXPECT_FLOAT_EQ(lean(0), 0);
    EXPECT_GT(lean(1), 3) << "'b' leans right";
    EXPECT_FLOAT_EQ(lean(2), 0);
    ExpectNear(Corner(2) - Corner(0), {24, 0}, 0.6f, "the tags take no room either");
    // The slant turns about the baseline: the glyph's foot below it leans left.
    EXPECT_LT(Corner(1).x, 182);

    text->richText = false;
    list.BuildAll();
    EXPECT_EQ(list.quadCount(), 10) << "a player's name shows its brackets";
}

// A font that has another font for each size on screen, as the game's font does.
struct SizedFont : BoxFont {
    mutable std::map<int, std::unique_ptr<BoxFont>> sizes;
    const UIFont& ForPixelHeight(float pixels) const override {
        auto& f = sizes[int(std::lround(pixels))];
        if (!f) f = std::make_unique<BoxFont>();
        return *f;
    }
};

TEST_F(UIText, GlyphsComeFromTheFontForTheTextsSizeOnScreen) {
    SizedFont font;
    Text* text = ui.Element<Text>(&canvas->transform(), "Text", {0, 0}, {200, 100});
    text->font = &font;
    text->fontSize = 20;
    text->text = "a";
    list.BuildAll();
    EXPECT_EQ(font.sizes.count(20), 1u) << "20 units at one pixel a unit";
    EXPECT_EQ(font.asked.size(), 0u) << "the base font is not read";

    // Twice the screen: the canvas doubles and so does the text's size in pixels.
    Canvas::SetScreen({1080, 1920}, 1);
    canvas->LayOutToScreen();
    list.BuildAll();
    EXPECT_EQ(font.sizes.count(40), 1u);
    ExpectNear(Size(0), {12 * 2, 20 * 2}, 1e-3f, "the glyph doubles on screen");
}

TEST_F(UIText, UprightGlyphsSitOnWholePixels) {
    BoxFont font;
    Text* text = ui.Element<Text>(&canvas->transform(), "Text", {0.3f, 0.6f}, {200, 100});
    text->font = &font;
    text->fontSize = 15;  // advances of 9 pixels, boxes from 1.5 below the baseline
    text->text = "abc";
    list.BuildAll();
    for (int q = 0; q < 3; ++q) {
        const Vec2 c = Corner(q);
        EXPECT_FLOAT_EQ(c.x, std::round(c.x)) << "glyph " << q;
        EXPECT_FLOAT_EQ(c.y, std::round(c.y)) << "glyph " << q;
    }
}

using UIMask = DrawFixture;

TEST_F(UIMask, WhatLiesUnderAMaskIsClippedToItForDrawingAndForThePointer) {
    // A 200 x 100 viewport at the centre (x 170..370, y 430..530) with a 400-wide row in it, and a
    // nested 50 x 50 mask at its right edge.
    Image* viewport = ui.Element(&canvas->transform(), "Viewport", {0, 0}, {200, 100});
    viewport->gameObject().AddComponent<Mask>();
    Image* row = ui.Element(&viewport->transform(), "Row", {0, 0}, {400, 20});
    Image* inner = ui.Element(&viewport->transform(), "Inner", {100, 0}, {50, 50});
    inner->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    ui.Element(&inner->transform(), "Dot", {0, 0}, {30, 30});
    Image* after = ui.Element(&canvas->transform(), "After", {0, 300}, {10, 10});

    list.BuildAll();
    const struct {
        bool clipped;
        Rect clip;
        int quads;
    } expected[] = {
        {false, {}, 2},                   // the viewport itself, and what comes after the mask, unclipped
        {true, {170, 430, 200, 100}, 1},  // the row
        {true, {345, 455, 25, 50}, 1},    // the dot: both masks (the inner one's graphic hidden)
    };
    ASSERT_EQ(list.batches().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.batches()[i].clipped, expected[i].clipped);
        ExpectNear(list.batches()[i].clip, expected[i].clip);
        EXPECT_EQ(list.batches()[i].indexCount, uint32_t(expected[i].quads * 6));
    }

    // The pointer reaches the row only inside the viewport.
    EXPECT_EQ(ui.events->Raycast({270, 480}), row);
    EXPECT_EQ(ui.events->Raycast({160, 480}), nullptr) << "the row's part outside the mask";
    EXPECT_EQ(ui.events->Raycast({270, 780}), after);
    viewport->gameObject().GetComponent<Mask>()->SetEnabled(false);
    EXPECT_EQ(ui.events->Raycast({160, 480}), row) << "a disabled mask clips nothing";
}

}  // namespace
}  // namespace mobtown
