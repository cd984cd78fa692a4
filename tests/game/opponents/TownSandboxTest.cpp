// The ten crowds in the town: the round's set-up dresses, grades and places the computer crowds
// from the data sets, and under their own behaviour they steal, grow and stay inside the town;
// the balancing report says what each crowd did, the same for the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "content/scenarios/CrowdScenario.h"
#include "content/scenarios/TownReport.h"
#include "content/scenarios/TownSandbox.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/MapInfo.h"
#include "game/data/DataManager.h"
#include "game/data/QualityManager.h"
#include "game/opponents/Computer.h"
#include "game/opponents/FakePlayerGenerator.h"
#include "game/round/GameStatics.h"
#include "game/world/Stolenable.h"

namespace mobtown {
namespace {

using content::TownSandbox;

// Owns one scene at a time and starts every test from cleared process-wide state: clock, settings,
// game statics and input all outlive a scene. Tests either build the bare scenario and start the
// round themselves, or take the whole sandbox through Sandbox() and run it with Seconds().
class Town : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        scene.reset();
        Input::Reset();
        Settings::ResetForTests();
        ResetGameStatics();
    }
    // Also called in the middle of a test to begin a second run, so it must undo everything the
    // run before it left. The old scene goes first, so its objects are destroyed before the
    // statics are reset. The tier is fixed at Medium after the reset, to give each run the same
    // one.
    void Fresh() {
        scene.reset();
        Time::Reset();
        Settings::ResetForTests();
        ResetGameStatics(1);
        QualityManager::SetCurrentQuality(Quality::Medium);
        Input::Reset();
        scene = std::make_unique<Scene>();
        // The tests drive the scene themselves, so input is read by a hook ahead of each frame's
        // update. It is added on every Fresh(), because each new scene starts without it.
        scene->AddPreUpdateHook([] { Input::ReadFrame(); });
    }
    // Builds into the current scene, so Fresh() must come before it, and the result should not be
    // used after the next Fresh(). Models are left out, and the autopilot stands in for a person
    // at the stick.
    TownSandbox Sandbox(uint64_t seed = 1) {
        content::TownSandboxOptions options;
        options.autopilot = true;
        options.models = false;
        options.seed = seed;
        return content::BuildTownSandbox(*scene, options);
    }
    // Thirty frames make a second, so Seconds(40) runs 1200 frames. Rounding keeps a product just
    // below a whole number from losing a frame.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s * 30)); ++i) scene->RunFrame(Time::kHeadlessDelta);
    }
    std::unique_ptr<Scene> scene;
};

TEST_F(Town, TheRoundsSetUpDressesGradesAndPlacesNineComputerCrowds) {
    content::TownScenario& town = content::BuildTownScenario(*scene);
    ASSERT_NE(town.town.map, nullptr) << "the shipped town";
    const auto& leaders = town.crowd->leaders();
    ASSERT_EQ(leaders.size(), 10u);
    ASSERT_EQ(town.computers.size(), 9u);
    const ComputerDifficulty& grades = *DataManager::ComputerData();
    const AIPresets& presets = *DataManager::AIData();
    const Vec3 playerStart = leaders[0]->transform().position();
    std::set<int> looks;
    std::set<std::string> names;
    // Group 0 is the player's and has no Computer, so the two lists are offset by one: leader 1
    // goes with computers[0], leader 9 with computers[8].
    for (size_t g = 1; g < leaders.size(); ++g) {
        const LooterBellWether& leader = *leaders[g];
        const Computer& computer = *town.computers[g - 1];
        EXPECT_EQ(leader.controller, &computer);
        ASSERT_NE(computer.difficulty, nullptr);
        // Compares addresses, not contents: the grade must point at an entry inside the loaded
        // table, and a copy with equal values would fail. The decision preset below is held to the
        // same rule.
        EXPECT_TRUE(computer.difficulty >= grades.computerInfos.data() &&
                    computer.difficulty < grades.computerInfos.data() + grades.computerInfos.size());
        EXPECT_FLOAT_EQ(computer.growThreshold, computer.difficulty->GrowThreshold);
        ASSERT_NE(computer.aiBehavior.decision, nullptr);
        ASSERT_NE(computer.aiBehavior.sensitive, nullptr);
        EXPECT_TRUE(computer.aiBehavior.decision >= presets.decisionPresets.data() &&
                    computer.aiBehavior.decision <
                        presets.decisionPresets.data() + presets.decisionPresets.size());
        EXPECT_EQ(computer.checkStep, computer.aiBehavior.sensitive->FixFrameInterval);
        const GroupSizeRange& range = computer.difficulty->GroupRange;
        EXPECT_GE(leader.TotalSize(), range.start) << "group " << g;
        EXPECT_LE(leader.TotalSize(), range.end) << "group " << g;
        EXPECT_GT(Vec3::Distance(leader.transform().position(), playerStart),
                  MapInfo::kComputerStartClearance);
        EXPECT_EQ(leader.SkinID, leader.BagID);
        EXPECT_FALSE(FakePlayerGenerator::IsSimilarSkin(leaders[0]->SkinID, leader.SkinID));
        // insert() reports false for a value already in the set, so a look given to two computer
        // crowds fails here; the names are checked the same way.
        EXPECT_TRUE(looks.insert(leader.SkinID).second) << "look " << leader.SkinID << " twice";
        EXPECT_FALSE(leader.PlayerName.empty());
        EXPECT_TRUE(names.insert(leader.PlayerName).second);
        EXPECT_FALSE(computer.CanMove()) << "standing behind the menu";
    }
    // Up to here the crowds are placed but may not move. Starting the round lets the nine
    // computers go, and no frame is run before the checks, so their first decision has to be made
    // inside this call.
    content::StartTownRound(town);
    for (const Computer* computer : town.computers) {
        EXPECT_TRUE(computer->CanMove());
        EXPECT_NE(computer->Decision(), DecisionType::None) << "the first decision comes at once";
    }
    EXPECT_FALSE(leaders[0]->controller->IsStartPlay()) << "the player's crowd waits for the stick";
}

TEST_F(Town, UnderTheirOwnBehaviourTheComputerCrowdsStealGrowAndStayInTheTown) {
    TownSandbox sandbox = Sandbox();
    const auto& leaders = sandbox.town->crowd->leaders();
    // Taken before any frame runs and indexed by group like leaders, so growth is measured against
    // each crowd's own start.
    std::vector<int> startSizes;
    startSizes.reserve(leaders.size());
    for (const LooterBellWether* leader : leaders) startSizes.push_back(leader->TotalSize());
    Seconds(40);
    int stealing = 0, grown = 0;
    for (size_t g = 1; g < leaders.size(); ++g) {
        const LooterBellWether& leader = *leaders[g];
        // Adds 0 or 1, so this counts crowds that stole at least once, not their thefts.
        stealing += leader.stealCount > 0;
        grown += leader.TotalSize() > startSizes[g];
        // An eliminated crowd still counts in the two sums above; only the check of its position
        // is skipped.
        if (leader.hasKilled) continue;
        const Vec3 at = leader.transform().position();
        EXPECT_LT(std::fabs(at.x), 113.0f) << leader.PlayerName << " left the town";
        EXPECT_LT(std::fabs(at.z), 113.0f) << leader.PlayerName << " left the town";
    }
    // The limits leave room for a bad round: one of the nine may steal nothing, and four may end
    // no larger than they began.
    EXPECT_GE(stealing, 8) << "of the nine computer crowds";
    EXPECT_GE(grown, 5);
    EXPECT_GT(leaders[0]->stealCount, 0) << "the autopilot plays the player's crowd";
    int stolen = 0;
    for (const Stolenable* item : sandbox.town->town.stealables) stolen += item->beStolen();
    EXPECT_GT(stolen, 0);
}

TEST_F(Town, TheReportTellsEachCrowdsRoundTheSameWayForTheSameSeed) {
    // Each run starts from Fresh(), so nothing carries over between seeds, and the report is
    // filled while its scene still stands.
    auto run = [&](uint64_t seed) {
        Fresh();
        TownSandbox sandbox = Sandbox(seed);
        Seconds(20);
        nlohmann::json report;
        sandbox.report->Fill(report);
        return report;
    };
    // Two runs of seed 4 must agree in every field. Seed 5 guards the opposite case: a report that
    // ignored the seed would pass the first comparison and fail the second.
    const nlohmann::json a = run(4), b = run(4), c = run(5);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "another seed, another round";
    const auto& crowds = a["crowds"];
    ASSERT_EQ(crowds.size(), 10u);
    for (const auto& crowd : crowds) {
        // One size at the start and one after each second: 20 seconds give 21 entries.
        EXPECT_EQ(crowd["sizes"].size(), 21u) << "seconds 0 to 20";
        EXPECT_TRUE(crowd["name"].is_string());
        const bool player = crowd["group"] == 0;
        if (!player) {
            EXPECT_EQ(crowd["look"]["skin"], crowd["look"]["bag"]) << "skin n with bag n";
        }
        // One comparison checks both directions: the player's crowd must have a null grade, and a
        // computer crowd must not. The preset follows the same rule.
        EXPECT_EQ(crowd["grade"].is_null(), player);
        EXPECT_EQ(crowd["preset"].is_null(), player);
        EXPECT_EQ(crowd["sizes"].back(), crowd["finalSize"]);
        EXPECT_TRUE(crowd["end"]["how"] == "alive" || crowd["end"]["how"] == "eliminated");
    }
}

}  // namespace
}  // namespace mobtown
