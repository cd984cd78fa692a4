// The UI's sprites drawn by code: every name draws once and is kept, edges are smoothed, the
// sliced shapes keep their corners in the border, and unknown names fall back with a warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "content/Content.h"
#include "content/ui/Sdf.h"
#include "content/ui/UISprites.h"
#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprites.h"
#include "game/data/DataManager.h"
#include "game/data/LevelData.h"

namespace mobtown::content {
namespace {

// Counts of fully clear, partly covered and solid pixels.
struct Coverage {
    // Each pixel falls into exactly one of the three, so together they make up the pixel count.
    int clear = 0, edge = 0, solid = 0;
};
Coverage CoverageOf(const Texture& t) {
    Coverage c;
    // Pixels are four bytes with alpha last, so the walk starts at byte 3 and goes in steps of 4.
    for (size_t i = 3; i < t.pixels().size(); i += 4) {
        // 0 counts as clear and 255 as solid; anything from 1 to 254 is a smoothed edge.
        const uint8_t a = t.pixels()[i];
        (a == 0 ? c.clear : a == 255 ? c.solid : c.edge)++;
    }
    return c;
}

TEST(UISprites, EveryIconAndBadgeDrawsOnceWithSmoothEdgesAndIsKept) {
    const auto names = UISprites::IconNames();
    EXPECT_EQ(names.size(), 19u + 30u) << "19 icons, ten ranks in three sizes";
    // Collects the textures by address; the count after the loop shows that no two names share
    // one.
    std::set<const Texture*> textures;
    for (const std::string& name : names) {
        ASSERT_TRUE(UISprites::Has(name)) << name;
        const Sprite& s = UISprites::Get(name);
        ASSERT_NE(s.texture, nullptr) << name;
        textures.insert(s.texture);
        const Coverage c = CoverageOf(*s.texture);
        EXPECT_GT(c.solid, 0) << name;
        EXPECT_GT(c.clear, 0) << name << ": room around the shape";
        EXPECT_GT(c.edge, 0) << name << ": edges smoothed, not stepped";
        // Compares addresses, so a second Get has to return the kept sprite and not an equal copy.
        EXPECT_EQ(&UISprites::Get(name), &s) << name << " is drawn once";
    }
    EXPECT_EQ(textures.size(), names.size());
    // The index picks both the letter and the expected width, so kRankSizes has to run small,
    // medium, large: index 1 asks for Icon/Rank_4_M.
    for (int size = 0; size < 3; ++size)
        EXPECT_EQ(UISprites::Get("Icon/Rank_4_" + std::string(1, "SML"[size])).texture->width(),
                  UISprites::kRankSizes[size]);

    // Write the sheet out to look at: MOBTOWN_SPRITE_SHEET=file.png.
    if (const char* out = std::getenv("MOBTOWN_SPRITE_SHEET")) {
        // Adding columns - 1 before dividing rounds the rows up, so 49 names in 8 columns get 7
        // rows and the last, partly filled row is not cut off.
        const int cell = 168, columns = 8, rows = int(names.size() + columns - 1) / columns;
        PixelImage sheet;
        sheet.width = cell * columns;
        sheet.height = cell * rows;
        // Every byte starts at 235, a light grey ground that the icons are blended over.
        sheet.rgba.assign(size_t(sheet.width) * size_t(sheet.height) * 4, 235);
        for (size_t n = 0; n < names.size(); ++n) {
            const Texture& t = *UISprites::Get(names[n]).texture;
            // Icon 10 sits in column 2 of row 1, so it starts at x 340 and y 172. The 4 is the
            // margin inside the cell, which leaves 164 pixels before an icon would run into the
            // next one.
            const int ox = int(n % columns) * cell + 4, oy = int(n / columns) * cell + 4;
            for (int y = 0; y < t.height(); ++y)
                for (int x = 0; x < t.width(); ++x) {
                    // GetPixel counts rows from the bottom and the sheet from the top, so the row
                    // is turned over; without that the icons would stand on their heads.
                    const Color c = t.GetPixel(x, t.height() - 1 - y);
                    uint8_t* px = &sheet.rgba[(size_t(oy + y) * size_t(sheet.width) + size_t(ox + x)) * 4];
                    for (int k = 0; k < 3; ++k) {
                        const float v = k == 0 ? c.r : k == 1 ? c.g : c.b;
                        // Blends the icon over the ground by its alpha: white at half cover over
                        // 235 gives 117.5 + 127.5 = 245.
                        px[k] = uint8_t(float(px[k]) * (1 - c.a) + v * 255 * c.a);
                    }
                    px[3] = 255;
                }
        }
        std::string error;
        EXPECT_TRUE(WritePng(sheet, out, &error)) << error;
    }
}

TEST(UISprites, SlicedShapesKeepTheirRoundedCornersInsideTheBorder) {
    for (const char* name : {"UI/Panel", "UI/Button", "UI/Pill"}) {
        const Sprite& s = UISprites::Get(name);
        ASSERT_NE(s.texture, nullptr) << name;
        const Texture& t = *s.texture;
        // The outermost corner pixel must be fully clear, while the middle is fully solid.
        EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f) << name << ": the corner is cut";
        EXPECT_EQ(t.GetPixel(t.width() / 2, t.height() / 2).a, 1.0f) << name;
        // The row and column just inside the border are straight edges: the rounding is all in
        // the corners that do not stretch.
        const int bx = int(s.border[0]), by = int(s.border[1]);
        // Takes the first column past the border, one pixel in from the edge. Rounding that
        // reached beyond the border would lower the alpha here, and that part would be stretched
        // with the middle.
        EXPECT_GT(t.GetPixel(bx, 1).a, 0.9f) << name;
        EXPECT_GT(t.GetPixel(1, by).a, 0.9f) << name;
    }
    const Sprite& button = UISprites::Get("UI/Button");
    // Rows count from the bottom, so row 1 is in the lip and row 40 is on the face.
    EXPECT_LT(button.texture->GetPixel(32, 1).r, 0.8f) << "a darker lip along the bottom";
    EXPECT_EQ(button.texture->GetPixel(32, 40).r, 1.0f) << "a white face above it";
}

TEST(UISprites, AnUnknownNameIsLoggedAndShowsPlainColour) {
    LogCapture log;
    // Four ways to miss: no such icon, a rank beyond the ten, a size letter other than S, M or L,
    // and a wrong case.
    for (const char* name : {"Icon/Banana", "Icon/Rank_12_M", "Icon/Rank_3_X", "UI/panel"}) {
        EXPECT_FALSE(UISprites::Has(name)) << name;
        // The fallback is still a sprite, only without a texture, so callers of Get need no null
        // check.
        EXPECT_EQ(UISprites::Get(name).texture, nullptr) << name;
        EXPECT_TRUE(log.Contains(name)) << log.Text();
    }
}

TEST(UISprites, TheGameFindsEveryIconTheLevelTableNamesOnceTheContentIsRegistered) {
    // Has to run before the table is read and the icons are looked up, since the lookup through
    // Sprites relies on what the content registers.
    RegisterAll();
    const LevelData* levels = DataManager::LevelData();
    ASSERT_NE(levels, nullptr);
    ASSERT_FALSE(levels->LevelInfos.empty());
    for (const LevelItem& level : levels->LevelInfos)
        for (const std::string* icon : {&level.sIcon, &level.mIcon, &level.lIcon}) {
            const Sprite* found = Sprites::Find(*icon);
            ASSERT_NE(found, nullptr) << *icon;
            // Both ways of asking must lead to the same kept sprite, not to a copy.
            EXPECT_EQ(found, &UISprites::Get(*icon)) << *icon;
        }
    // Find answers an unknown name with null, unlike UISprites::Get, which falls back to a sprite
    // without a texture.
    EXPECT_EQ(Sprites::Find("Icon/NoSuchThing"), nullptr) << "an unknown name is not drawn as a plain sprite";
}

TEST(Sdf, ShapesAreSignedDistancesNegativeInside) {
    using namespace sdf;
    // Box sizes are half extents: the box of {10, 5} ends at y 5, so y 8 is 3 away. The rounded
    // corner curves around (6, 6), which is √32 from (10, 10), less the radius 4. The ring's 2 is
    // its full width, so its middle line is 1 deep, while the segment's 2 is a radius: 5 - 2 = 3.
    // In the hole of the subtracted circle the distance is 4, the way back to solid ground.
    const struct {
        const char* what;
        Shape shape;
        Vec2 at;
        float distance;
    } cases[] = {
        {"circle centre", Circle({0, 0}, 10), {0, 0}, -10},
        {"circle outside", Circle({0, 0}, 10), {13, 0}, 3},
        {"box side", RoundedBox({0, 0}, {10, 5}, 0), {0, 8}, 3},
        {"rounded corner", RoundedBox({0, 0}, {10, 10}, 4), {10, 10}, std::sqrt(32.0f) - 4},
        {"segment side", Segment({0, 0}, {10, 0}, 2), {5, 5}, 3},
        {"polygon inside", Polygon({{0, 0}, {10, 0}, {0, 10}}), {2, 2}, -2},
        {"polygon outside", Polygon({{0, 0}, {10, 0}, {0, 10}}), {-3, 5}, 3},
        {"ring", Ring(Circle({0, 0}, 10), 2), {0, 10}, -1},
        {"subtract hole", Subtract(Circle({0, 0}, 10), Circle({0, 0}, 4)), {0, 0}, 4},
        {"turned box", Rotate(RoundedBox({0, 0}, {10, 1}, 0), {0, 0}, 90), {0, 9}, -1},
    };
    // A shape is called like a function with a point and returns its distance; the tolerance
    // covers rounding in the roots and the rotation.
    for (const auto& c : cases) EXPECT_NEAR(c.shape(c.at), c.distance, 1e-3f) << c.what;
}

}  // namespace
}  // namespace mobtown::content
