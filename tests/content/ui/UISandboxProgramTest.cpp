// `mobtown --sandbox ui` run as a person would: headless it plays its scripted tour to the end;
// in a window (under a virtual display) it draws and writes a screenshot of the gallery.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

namespace fs = std::filesystem;

class UISandboxProgram : public ::testing::Test {
protected:
    int Mobtown(const std::string& args, std::string& output) {
        return testing::RunProgram(MOBTOWN_BINARY, args, dir_, output);
    }
    testing::ScratchFolder scratch_{"ui-sandbox"};
    const fs::path& dir_ = scratch_.Path();
};

TEST_F(UISandboxProgram, HeadlessTheTourVisitsEveryLayerAndEnds) {
    std::string output;
    ASSERT_EQ(Mobtown("--sandbox ui --headless --frames 450", output), 0) << output;
    for (const char* step : {"open the settings pop-up", "back key closes the pop-up", "cut to the top bar",
                             "cut to the quit dialog", "a toast on the tips layer", "tour 1 done"})
        EXPECT_NE(output.find(step), std::string::npos) << step << "\n" << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
}

TEST_F(UISandboxProgram, InAWindowItDrawsTheGalleryAndWritesItsPicture) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    const fs::path shot = dir_ / "ui.png";
    std::string output;
    ASSERT_EQ(Mobtown("--sandbox ui --frames 30 --screenshot '" + shot.string() + "'", output), 0) << output;
    ASSERT_TRUE(fs::exists(shot)) << output;
    EXPECT_GT(fs::file_size(shot), 20000u) << "a picture of the whole gallery, not an empty screen";
}

}  // namespace
}  // namespace mobtown
