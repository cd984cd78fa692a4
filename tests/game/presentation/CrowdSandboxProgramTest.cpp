// `mobtown --sandbox crowds`, run as a person would: it is listed, runs headless and takes its
// quality tier from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

namespace fs = std::filesystem;

class CrowdSandboxProgram : public ::testing::Test {
protected:
    /// Runs the program with `args`; returns its exit code and fills `output` (both streams).
    int Mobtown(const std::string& args, std::string& output) {
        return testing::RunProgram(MOBTOWN_BINARY, args, dir_, output);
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
