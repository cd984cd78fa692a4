// The whole game played headless by the autoplay, through its menus, rounds and boards, with no
// host (so every offer takes its no-video way): ten rounds give a sane report, and one seed gives
// the same report twice apart from what the clock says.
#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/RunProgram.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

// A round with its menus and boards is about 4,500 frames; this many per round asked for ends a
// run that stopped playing rather than letting it hang.
constexpr int kFramesPerRoundAtMost = 9000;

class AutoplayRun : public ::testing::Test {
protected:
    /// Plays `rounds` rounds on `seed` in `folder`; the report, or null when the run failed.
    nlohmann::json Play(int rounds, int seed, const testing::ScratchFolder& folder) {
        const std::string report = (folder / "report.json").string();
        const std::string args = "--headless --autoplay --host none --rounds " + std::to_string(rounds) +
                                 " --seed " + std::to_string(seed) + " --frames " +
                                 std::to_string(rounds * kFramesPerRoundAtMost) + " --report '" + report +
                                 "'";
        std::string output;
        const int code = testing::RunProgram(MOBTOWN_BINARY, args, folder.Path(), output);
        EXPECT_EQ(code, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
        if (code != 0) return nullptr;
        return nlohmann::json::parse(testing::ReadBytes(report), nullptr, false);
    }

    /// The report without what depends on the clock: the run's wall time and the date of the
    /// last start in the store.
    static nlohmann::json WithoutTiming(nlohmann::json report) {
        report.erase("wallSeconds");
        if (report.contains("store")) report["store"].erase("LastPlayTime");
        return report;
    }
};

TEST_F(AutoplayRun, TenRoundsPlayedThroughTheScreensGiveASaneReport) {
    testing::ScratchFolder folder("autoplay-ten");
    const nlohmann::json report = Play(10, 3, folder);
    ASSERT_TRUE(report.is_object());
    ASSERT_EQ(report["rounds"].size(), 10u) << "the run ended before its tenth round's boards were left";
    EXPECT_EQ(report["seed"], 3);
    EXPECT_EQ(report["store"]["PlayRoundCount"], 10);

    int previousCoins = -1;
    for (const nlohmann::json& r : report["rounds"]) {
        const std::string at = "round " + r["index"].dump();
        const auto& ranking = r["ranking"];
        ASSERT_EQ(ranking.size(), 10u) << at;
        std::set<int> ids;
        for (size_t i = 0; i < ranking.size(); ++i) {
            ids.insert(ranking[i]["id"].get<int>());
            if (i > 0) {
                EXPECT_GE(ranking[i - 1]["bodyCount"], ranking[i]["bodyCount"]) << at << " is ordered";
            }
        }
        EXPECT_EQ(ids.size(), 10u) << at << ": every crowd once";
        const int rank = r["playerRank"];
        ASSERT_GE(rank, 1) << at;
        ASSERT_LE(rank, 10) << at;
        EXPECT_EQ(ranking[rank - 1]["id"], 0) << at << ": the player stands at its rank";

        const std::string end = r["end"];
        const auto& screens = r["screens"];
        ASSERT_GE(screens.size(), 3u) << at;
        EXPECT_EQ(screens.front(), "MainMenu") << at;
        auto opened = [&](const char* name) {
            for (const auto& s : screens)
                if (s == name) return true;
            return false;
        };
        EXPECT_TRUE(opened("GameMenu")) << at;
        if (end == "death") {
            EXPECT_TRUE(opened("DeadMenu")) << at;
            EXPECT_TRUE(ranking[rank - 1]["isDead"]) << at;
        } else {
            EXPECT_EQ(end, "timeout") << at;
            EXPECT_TRUE(opened("Rankboard") || opened("RewardMenu")) << at;
        }
        EXPECT_FALSE(r["overtime"]) << at << ": with no host there is no video for the extra time";

        EXPECT_GE(r["coins"]["after"], r["coins"]["before"]) << at;
        if (previousCoins >= 0) {
            EXPECT_GE(r["coins"]["before"], previousCoins) << at;
        }
        previousCoins = r["coins"]["after"];
        EXPECT_GE(r["level"]["after"], r["level"]["before"]) << at;
        EXPECT_GE(r["player"]["maxSize"], 1) << at;
        // A round the player survives runs out the two minutes of its clock; an eaten one ends there.
        if (end == "timeout") {
            EXPECT_GT(r["frames"], 120 * 30) << at << ": at least the two minutes of the clock";
        }
    }
}

TEST_F(AutoplayRun, OneSeedGivesTheSameReportTwiceApartFromTheClock) {
    testing::ScratchFolder first("autoplay-same-a"), second("autoplay-same-b");
    // The two runs side by side: each is a program of its own.
    auto other = std::async(std::launch::async, [&] { return Play(3, 11, second); });
    const nlohmann::json a = Play(3, 11, first), b = other.get();
    ASSERT_TRUE(a.is_object());
    ASSERT_TRUE(b.is_object());
    ASSERT_EQ(a["rounds"].size(), 3u);
    EXPECT_EQ(WithoutTiming(a).dump(1), WithoutTiming(b).dump(1));
}

}  // namespace
}  // namespace mobtown
