// `mobtown --sandbox crowds`, run as a person would: it is listed, runs headless and takes its
// quality tier from the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

namespace fs = std::filesystem;

class CrowdSandboxProgram : public ::testing::Test {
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
    testing::ScratchFolder scratch_{"crowds"};
    const fs::path& dir_ = scratch_.Path();
};

TEST_F(CrowdSandboxProgram, RunsHeadlessAtTheTierGivenOnTheCommandLine) {
    struct Case {
        const char* quality;
        const char* tierLine;
    };
    for (const Case c : {Case{"100", "qualityLow"}, Case{"300", "qualityHigh"}}) {
        std::string output;
        const int code = Mobtown(
            std::string("--sandbox crowds --headless --frames 90 --seed 3 --quality ") + c.quality, output);
        ASSERT_EQ(code, 0) << output;
        EXPECT_NE(output.find("ran 90 frames"), std::string::npos) << output;
        EXPECT_NE(output.find("scene crowds"), std::string::npos) << output;
        EXPECT_NE(output.find(c.tierLine), std::string::npos) << c.quality;
    }
}

TEST_F(CrowdSandboxProgram, IsListedInTheHelp) {
    std::string output;
    ASSERT_EQ(Mobtown("--help", output), 0) << output;
    EXPECT_NE(output.find("crowds"), std::string::npos) << output;
}

}  // namespace
}  // namespace mobtown
