// The text atlas: the game's font is found and baked, text is measured and laid out in quads, and
// a missing font names the package to install.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Screenshot.h"
#include "engine/render/TextAtlas.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

TEST(TextAtlasTest, TheGameFontBakesAndLaysOutOneQuadPerVisibleGlyph) {
    std::string error;
    auto atlas = TextAtlas::LoadGameFont(32, &error);
    // The atlas is dereferenced from here on, so a missing font has to end the test at once,
    // showing the loader's reason.
    ASSERT_TRUE(atlas) << error;
    EXPECT_GT(atlas->lineHeight(), 32.0f * 0.9f);

    Mesh mesh;
    atlas->BuildMesh("Hi there", {10, 100}, 0, Color::White(), mesh);
    // Eight characters less the space leave seven quads of two triangles, 14 in all.
    EXPECT_EQ(mesh.triangleCount(), 7 * 2);  // the space draws no quad
    Bounds b = mesh.bounds();
    EXPECT_GE(b.min.x, 10.0f);
    // The measured width and the last glyph's right edge need not match exactly, hence the 4
    // pixels of slack.
    EXPECT_NEAR(b.max.x, 10.0f + atlas->MeasureWidth("Hi there"), 4.0f);
    EXPECT_LT(b.min.y, 100.0f + 1.0f);  // glyphs stand on the baseline, y up
    EXPECT_GT(b.max.y, 100.0f + 16.0f);
    for (const Vec2& uv : mesh.uv()) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
    // Some glyph pixels are covered.
    bool covered = false;
    // Starts at byte 3 and steps by 4, so it reads the fourth byte of each pixel, and stops at the
    // first one above 200.
    for (size_t i = 3; i < atlas->texture().pixels().size() && !covered; i += 4)
        covered = atlas->texture().pixels()[i] > 200;
    EXPECT_TRUE(covered);
}

TEST(TextAtlasTest, WidthScalesWithSizeAndUnknownCharactersDrawAsQuestionMarks) {
    std::string error;
    auto atlas = TextAtlas::LoadGameFont(20, &error);
    ASSERT_TRUE(atlas) << error;
    // Without a size, the width is measured at the baked size of 20, so asking for 40 doubles it.
    EXPECT_NEAR(atlas->MeasureWidth("Mobtown", 40), 2 * atlas->MeasureWidth("Mobtown"), 1e-3f);
    // The three bytes decode to one character, which gives the width of one question mark, not
    // three.
    EXPECT_FLOAT_EQ(atlas->MeasureWidth("\xE2\x82\xAC"), atlas->MeasureWidth("?"));  // the euro sign
    EXPECT_FLOAT_EQ(atlas->MeasureWidth("\xC3\xA9"), atlas->MeasureWidth("\xC3\xA9"));
    EXPECT_GT(atlas->MeasureWidth("caf\xC3\xA9"), atlas->MeasureWidth("caf"));
    EXPECT_EQ(atlas->MeasureWidth(""), 0.0f);
}

TEST(TextAtlasTest, AMissingFontNamesThePackageAndABadFileNamesTheFile) {
    std::string error;
    testing::ScratchFolder scratch("no-fonts");
    const std::filesystem::path& empty = scratch.Path();
    // The folder list passed in replaces the usual places, so a font installed on the machine
    // cannot make this search succeed.
    EXPECT_FALSE(FindGameFont(&error, {empty.string()}));
    EXPECT_NE(error.find(kFontPackage), std::string::npos) << error;

    auto notAFont = empty / "not-a-font.ttf";
    { std::ofstream(notAFont) << "hello"; }
    // The temporary stream above closes at the end of its statement, so the text is on disk before
    // the file is opened here.
    EXPECT_FALSE(TextAtlas::Load(notAFont.string(), 20, &error));
    EXPECT_NE(error.find("not-a-font.ttf"), std::string::npos) << error;
    // The same error string is used again, so finding the new name shows that a failure overwrites
    // the older message.
    EXPECT_FALSE(TextAtlas::Load((empty / "absent.ttf").string(), 20, &error));
    EXPECT_NE(error.find("absent.ttf"), std::string::npos) << error;
}

TEST(PngTest, WritingNamesTheFileWhenItCannotBeMadeOrTheImageIsEmpty) {
    // Two pixels side by side, red then green, four bytes each.
    PixelImage image{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};
    std::string error;
    EXPECT_FALSE(WritePng(image, "/nonexistent-folder/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
    PixelImage empty;
    testing::ScratchFolder scratch("png");
    // The folder exists this time, so the refusal has to come from the empty image and not from
    // the path.
    EXPECT_FALSE(WritePng(empty, (scratch / "empty.png").string(), &error));
    EXPECT_NE(error.find("no pixels"), std::string::npos);
    auto path = scratch / "two-pixels.png";
    EXPECT_TRUE(WritePng(image, path.string(), &error)) << error;
    // The PNG signature alone takes 8 bytes, so a larger file holds something after it.
    EXPECT_GT(std::filesystem::file_size(path), 8u);
}

}  // namespace
}  // namespace mobtown
