// The program with each host: the desktop host writes the analytics of a headless run into the
// data folder and answers its adverts by itself; without a host nothing is written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

namespace fs = std::filesystem;

class DesktopHostProgram : public ::testing::Test {
protected:
    /// Runs the program with `args`; returns its exit code and fills `output` (both streams).
    int Mobtown(const std::string& args, std::string& output) {
        const fs::path out = dir_ / "out";
        const std::string command = "'" MOBTOWN_BINARY "' " + args + " --data-dir '" +
                                    (dir_ / "data").string() + "' >'" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        output = testing::ReadBytes(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
