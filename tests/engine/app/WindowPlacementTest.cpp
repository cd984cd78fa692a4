// The window's kept place and size: what a kept file may hold, when a placement counts as on a
// display, and that a bad or stray file is ignored with a line naming it rather than obeyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/WindowPlacement.h"
#include "engine/core/Log.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

const std::vector<ScreenRect> kOneDisplay = {{0, 0, 1920, 1080}};
// A second display to the left of the first, lower down.
const std::vector<ScreenRect> kTwoDisplays = {{0, 0, 1920, 1080}, {-1280, 200, 1280, 1024}};

TEST(WindowPlacement, AKeptPlacementReadsBackAsItWasWritten) {
    for (const WindowPlacement& p :
         {WindowPlacement{{100, 40, 540, 960}, false}, WindowPlacement{{-1200, 300, 1280, 720}, true}}) {
        std::string problem;
        auto back = ParseWindowPlacement(WindowPlacementText(p), &problem);
        ASSERT_TRUE(back) << problem;
        EXPECT_EQ(*back, p);
    }
}

TEST(WindowPlacement, TextsThatAreNotAKeptPlacementAreRefusedNamingTheField) {
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {"{\"x\": 1, \"y\": 2, \"width\": 540", "not a JSON object"},
        {R"({"y": 2, "width": 540, "height": 960, "fullscreen": false})", "\"x\""},
        {R"({"x": "10", "y": 2, "width": 540, "height": 960, "fullscreen": false})", "\"x\""},
        {R"({"x": 1.5, "y": 2, "width": 540, "height": 960, "fullscreen": false})", "\"x\""},
        {R"({"x": 1, "y": 2, "width": 20, "height": 960, "fullscreen": false})", "\"width\" is 20"},
        {R"({"x": 1, "y": 2, "width": 540, "height": 99999, "fullscreen": false})", "\"height\" is 99999"},
        {R"({"x": 1, "y": 99999999999, "width": 540, "height": 960, "fullscreen": false})", "\"y\""},
        {R"({"x": 1, "y": 2, "width": 540, "height": 960})", "\"fullscreen\""},
        {R"({"x": 1, "y": 2, "width": 540, "height": 960, "fullscreen": 1})", "\"fullscreen\""},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(ParseWindowPlacement(c.text, &problem)) << c.text;
        EXPECT_NE(problem.find(c.mentions), std::string::npos) << c.text << ": " << problem;
    }
}

TEST(WindowPlacement, AFrameIsOnADisplayOnlyWhenEnoughOfItLiesOnOne) {
    const struct {
        ScreenRect frame;
        const std::vector<ScreenRect>* displays;
        bool on;
    } cases[] = {
        {{100, 100, 540, 960}, &kOneDisplay, true},
        {{1920 - 64, 100, 540, 960}, &kOneDisplay, true},   // its last 64 points still show
        {{1920 - 63, 100, 540, 960}, &kOneDisplay, false},  // one point short
        {{-600, -900, 540, 960}, &kOneDisplay, false},      // above and left of the display
        {{-1000, 400, 540, 960}, &kOneDisplay, false},
        {{-1000, 400, 540, 960}, &kTwoDisplays, true},    // the display on the left holds it
        {{-1000, 1200, 540, 960}, &kTwoDisplays, false},  // below both
        {{100, 100, 540, 960}, nullptr, false},           // no display known
    };
    const std::vector<ScreenRect> none;
    for (const auto& c : cases)
        EXPECT_EQ(IsOnSomeDisplay(c.frame, c.displays ? *c.displays : none), c.on)
            << c.frame.x << "," << c.frame.y;
}

TEST(WindowPlacement, SavedThenLoadedInTheDataFolderAndAnUnusableFileIsIgnoredWithALineNamingIt) {
    testing::ScratchFolder folder("window");
    LogCapture log;
    EXPECT_FALSE(LoadWindowPlacement(folder.Path(), kOneDisplay));
    EXPECT_EQ(log.Text(), "") << "no file yet is nothing to say";

    const WindowPlacement kept{{300, 50, 600, 900}, true};
    std::string error;
    ASSERT_TRUE(SaveWindowPlacement(folder.Path(), kept, &error)) << error;
    EXPECT_EQ(LoadWindowPlacement(folder.Path(), kOneDisplay), kept);
    EXPECT_EQ(folder.NamesStartingWith("window"), std::vector<std::string>{kWindowPlacementFileName})
        << "nothing but the file is left behind";

    // Off every display now (the display it was on is gone): ignored, said so.
    EXPECT_FALSE(LoadWindowPlacement(folder.Path(), {{2000, 0, 1920, 1080}}));
    EXPECT_TRUE(log.Contains("off every display")) << log.Text();
    EXPECT_TRUE(log.Contains(kWindowPlacementFileName)) << log.Text();

    log.Clear();
    testing::WriteBytes(folder / kWindowPlacementFileName, "{\"x\": 1, \"y\": 1, \"width\": 5");
    EXPECT_FALSE(LoadWindowPlacement(folder.Path(), kOneDisplay));
    EXPECT_TRUE(log.Contains("not a JSON object")) << log.Text();
}

TEST(WindowPlacement, AFolderThatCannotBeWrittenFailsTheSaveWithTheReason) {
    testing::ScratchFolder folder("window");
    std::string error;
    EXPECT_FALSE(SaveWindowPlacement(folder / "missing", {{0, 0, 540, 960}, false}, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace mobtown
