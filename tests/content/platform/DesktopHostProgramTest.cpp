// The program with each host: the desktop host writes the analytics of a headless run into the
// data folder and answers its adverts by itself; without a host nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

namespace fs = std::filesystem;

class DesktopHostProgram : public ::testing::Test {
protected:
    /// Runs the program with `args`; returns its exit code and fills `output` (both streams).
    int Mobtown(const std::string& args, std::string& output) {
        return testing::RunProgram(MOBTOWN_BINARY, args, dir_, output);
    }
    testing::ScratchFolder scratch_{"host-program"};
    const fs::path& dir_ = scratch_.Path();
};

TEST_F(DesktopHostProgram, AHeadlessRunWithTheDesktopHostKeepsItsAnalyticsInTheDataFolder) {
    std::string output;
    // 300 frames are 10 s: the sandbox asks for a video at 1 s, which is watched to its end.
    ASSERT_EQ(Mobtown("--headless --sandbox ads --frames 300 --host demo", output), 0) << output;
    const std::string lines = testing::ReadBytes(dir_ / "data" / "analytics.jsonl");
    EXPECT_NE(lines.find(R"("title":"Ads","name":"R_Shop","value":"Show")"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("title":"Ads","name":"R_Shop","value":"Success")"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("name":"R_Sum","value":"Success")"), std::string::npos) << lines;
}

TEST_F(DesktopHostProgram, WithoutAHostNothingIsWrittenAndTheTierIsMedium) {
    std::string output;
    ASSERT_EQ(Mobtown("--headless --sandbox crowds --frames 60 --host none", output), 0) << output;
    EXPECT_FALSE(fs::exists(dir_ / "data" / "analytics.jsonl"));
    EXPECT_NE(output.find("qualityMedium"), std::string::npos) << output;
}

TEST_F(DesktopHostProgram, AHeadlessRunWithTheDesktopHostHasTheSameTierOnEveryMachine) {
    std::string output;
    ASSERT_EQ(Mobtown("--headless --sandbox crowds --frames 30 --host demo", output), 0) << output;
    EXPECT_NE(output.find("qualityMedium"), std::string::npos) << output;
}

}  // namespace
}  // namespace mobtown
