// `mobtown --sandbox town` and plain `mobtown`, run as a person would: headless, with the
// balancing report written per crowd (the town) or the crowds' end (the game).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunProgram.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

namespace fs = std::filesystem;

class TownProgram : public ::testing::Test {
protected:
    int Mobtown(const std::string& args, std::string& output) {
        return testing::RunProgram(MOBTOWN_BINARY, args, dir_, output);
    }
    nlohmann::json Report() {
        std::ifstream in(dir_ / "report.json");
        return nlohmann::json::parse(in);
    }
    std::string ReportFlag() { return " --report '" + (dir_ / "report.json").string() + "'"; }
    testing::ScratchFolder scratch_{"town"};
    const fs::path& dir_ = scratch_.Path();
};

TEST_F(TownProgram, TheSandboxRunsHeadlessAndReportsEveryCrowdsRound) {
    std::string output;
    ASSERT_EQ(Mobtown("--sandbox town --headless --frames 300 --seed 2" + ReportFlag(), output), 0) << output;
    EXPECT_NE(output.find("ran 300 frames"), std::string::npos) << output;
    const nlohmann::json report = Report();
    EXPECT_EQ(report["scene"], "town");
    ASSERT_EQ(report["crowds"].size(), 10u);
    for (const auto& crowd : report["crowds"]) {
        EXPECT_EQ(crowd["sizes"].size(), 11u) << "a size for each of seconds 0 to 10";
        for (const char* field :
             {"name", "look", "grade", "preset", "steals", "membersWon", "membersLost", "kills", "end"})
            EXPECT_TRUE(crowd.contains(field)) << field;
    }
}

TEST_F(TownProgram, ThePlainGameOpensTheGameWhoseRoundBuildsTheTenCrowdsInTheTown) {
    std::string output;
    // Six seconds: the loader's bar keeps its pace for a few before it hands over to the round.
    ASSERT_EQ(Mobtown("--headless --frames 180" + ReportFlag(), output), 0) << output;
    EXPECT_EQ(Report()["crowds"].size(), 10u) << "the round's ten crowds";
    EXPECT_NE(output.find("map init"), std::string::npos) << "the round prepared the town's map";
    ASSERT_EQ(Mobtown("--help", output), 0);
    EXPECT_NE(output.find("town"), std::string::npos) << output;
}

}  // namespace
}  // namespace mobtown
