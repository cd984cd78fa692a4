// The round report's record of a round: it opens with the main menu the round starts from,
// lists every view opened on the way by name, takes the balances at the start and when the
// boards are left, the player's figures and the ending at the finish, the ranking with what the
// boards paid, and ends the run after the last round asked for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "content/autoplay/RoundReport.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/store/Settings.h"
#include "game/core/Messenger.h"
#include "game/progression/GamePoint.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/LevelManager.h"
#include "game/round/GameStatics.h"
#include "game/screens/GameResult.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIManager.h"

namespace mobtown::content {
namespace {

using ::testing::ElementsAre;

// Drives the round report through a headless scene in the way a real round would: the fixture
// builds the view manager, the result and the report, and its helpers open and close views,
// broadcast the start and finish, and run frames. PlainView has no behaviour of its own, so only
// the opening and closing of a view matters. The tests then read the finished rounds and the one
// still open. Part of the state is static and outlives a scene, so the fixture resets it before
// and after each test. A round counts only when its events come in order: main menu, start,
// finish, boards, main menu.
class PlainView : public BaseView {};

// A view that a test opens needs an entry here, because SetUp registers a template for each one
// under "UI/" plus its path and TearDown removes the same keys.
const UIData* const kViews[] = {&UIInfo::MainMenu, &UIInfo::GameMenu, &UIInfo::Rankboard, &UIInfo::SkinMenu,
                                &UIInfo::UpgradePop};

class RoundRecord : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        ResetGameStatics();
        Settings::ResetForTests();
        // The quit request is not part of the scene. The test that plays its last round leaves it
        // set, and a later check that the run plays on would fail without this.
        App::ClearQuitRequest();
        for (const UIData* d : kViews)
            Templates::Register("UI/" + d->path, [](GameObject& root) { root.AddComponent<PlainView>(); });
        scene = std::make_unique<Scene>();
        ui = scene->CreateGameObject("UIManager")->AddComponent<UIManager>();
        result = scene->CreateGameObject("Result")->AddComponent<GameResult>();
        report = &AddRoundReport(*scene);
    }
    void TearDown() override {
        // The scene goes first, so its components are destroyed while the templates and static
        // state are still in place. The raw pointers below dangle from here on.
        scene.reset();
        for (const UIData* d : kViews) Templates::Unregister("UI/" + d->path);
        App::ClearQuitRequest();
        Settings::ResetForTests();
        ResetGameStatics();
    }

    void Show(const UIData& view) { ui->ShowUI(view); }
    void Close(const UIData& view) { ui->CloseUI(view); }
    void Frames(int n) {
        // The delta is fixed, so a test can count on exact frame numbers whatever the machine's
        // speed.
        for (int i = 0; i < n; ++i) scene->RunFrame(Time::kHeadlessDelta);
    }
    /// A round from the main menu's start to its rank board, the player third of three.
    void PlayARound(int coinsWon) {
        Close(UIInfo::MainMenu);
        Show(UIInfo::GameMenu);
        Messenger::Broadcast(MsgType::GameStart);
        Frames(10);
        // One kill, two plain conversions and one member taken from a rival. ConvertOther raises
        // both counters, so the report must show convert 3 and convertOther 1.
        GameStatistics::SetSingleRoundMaxSize(31);
        GameStatistics::KillComputer();
        GameStatistics::Convert();
        GameStatistics::Convert();
        GameStatistics::ConvertOther();
        result->Ranking() = {
            {4, "Brick", false, 0, 40, 6}, {7, "Moss", true, 0, 0, 2}, {0, "Me", false, 0, 12, 3}};
        // The finish is sent while each reward is still 0. The rewards written further down can
        // reach the report only if it reads the ranking again when the boards are left.
        Messenger::Broadcast(MsgType::GameFinish);
        Close(UIInfo::GameMenu);
        Show(UIInfo::Rankboard);
        // The board pays: the places' rewards, the player's coins and experience.
        result->Ranking()[2].reward = 30;
        result->Ranking()[0].reward = 50;
        GamePoint::SetPoint(GamePoint::Point() + coinsWon);
        LevelManager::SetCurrentEX(LevelManager::CurrentEX() + 30);
        Frames(5);
        Close(UIInfo::Rankboard);
        // After a finish, this opening does two jobs: it completes the played round with its
        // "after" balances, and it starts the record of the next one.
        Show(UIInfo::MainMenu);
    }

    std::unique_ptr<Scene> scene;
    UIManager* ui = nullptr;
    GameResult* result = nullptr;
    RoundReport* report = nullptr;
};

TEST_F(RoundRecord, ARoundRunsFromItsMainMenuToTheMainMenuAfterItsBoards) {
    Show(UIInfo::SkinMenu);  // before the first main menu: not part of any round
    Close(UIInfo::SkinMenu);
    GamePoint::SetPoint(100);
    LevelManager::SetPlayerLevel(3);
    LevelManager::SetCurrentEX(12);
    Show(UIInfo::MainMenu);
    Show(UIInfo::UpgradePop);  // the menu's pop-ups belong to the round it starts
    Close(UIInfo::UpgradePop);
    Frames(3);
    GamePoint::SetPoint(110);  // spent or won in the menu before the start: "before" is at the start
    PlayARound(25);

    // This must stop the test on failure, because the next line takes a reference to the first
    // element.
    ASSERT_EQ(report->rounds().size(), 1u);
    const RoundReport::Round& r = report->rounds()[0];
    EXPECT_EQ(r.index, 0);
    EXPECT_FALSE(r.died);
    EXPECT_FALSE(r.overtime) << "no round controller: no extra time";
    // The player's row has id 0 and sits at index 2; places count from one.
    EXPECT_EQ(r.playerRank, 3);
    EXPECT_THAT(r.screens, ElementsAre("MainMenu", "UpgradePop", "GameMenu", "Rankboard"));
    EXPECT_EQ(r.before.coins, 110);
    // 110 coins at the start plus the 25 paid on the board. The 100 set before the main menu
    // appears nowhere.
    EXPECT_EQ(r.after.coins, 135);
    EXPECT_EQ(r.before.level, 3);
    EXPECT_EQ(r.before.ex, 12);
    EXPECT_EQ(r.after.ex, 42);
    EXPECT_EQ(r.maxSize, 31);
    EXPECT_EQ(r.kills, 1);
    EXPECT_EQ(r.convert, 3) << "a member taken from a rival counts as gained too";
    EXPECT_EQ(r.convertOther, 1);
    ASSERT_EQ(r.ranking.size(), 3u);
    EXPECT_EQ(r.ranking[0].name, "Brick");
    EXPECT_EQ(r.ranking[0].reward, 50) << "what the board paid, read when it is left";
    EXPECT_EQ(r.ranking[2].reward, 30);
    EXPECT_TRUE(r.ranking[1].isDead);
    // Three frames in the menu, ten in play and five on the board all belong to the round.
    EXPECT_EQ(r.frames, 3 + 10 + 5);

    ASSERT_NE(report->current(), nullptr) << "the next round opened with the main menu";
    EXPECT_THAT(report->current()->screens, ElementsAre("MainMenu"));
    EXPECT_FALSE(App::QuitRequested()) << "no round count asked for: the run plays on";
}

TEST_F(RoundRecord,
       TheMainMenuOpeningAgainBeforeAFinishDoesNotCloseTheRoundAndAFinishWithoutAStartIsNoRound) {
    Show(UIInfo::MainMenu);
    Messenger::Broadcast(MsgType::GameFinish);  // nothing started
    Close(UIInfo::MainMenu);
    Show(UIInfo::SkinMenu);
    Close(UIInfo::SkinMenu);
    Show(UIInfo::MainMenu);
    EXPECT_TRUE(report->rounds().empty());
    ASSERT_NE(report->current(), nullptr);
    // The second MainMenu is appended to the same list, which shows that the record was neither
    // closed nor restarted and that repeated views are kept.
    EXPECT_THAT(report->current()->screens, ElementsAre("MainMenu", "SkinMenu", "MainMenu"));
}

TEST_F(RoundRecord, TheRunEndsWhenTheLastRoundAskedForHasLeftItsBoards) {
    report->roundsToPlay = 2;
    Show(UIInfo::MainMenu);
    PlayARound(10);
    EXPECT_FALSE(App::QuitRequested());
    // Rounds chain without extra setup: the first call ended by opening the main menu, and this
    // one begins by closing it.
    PlayARound(10);
    EXPECT_TRUE(App::QuitRequested());
    EXPECT_EQ(report->rounds().size(), 2u);
    EXPECT_EQ(report->rounds()[1].index, 1);
    // Nothing changes the coins between the two rounds, so the end of one must equal the start of
    // the next.
    EXPECT_EQ(report->rounds()[1].before.coins, report->rounds()[0].after.coins);
}

TEST_F(RoundRecord, TheReportHoldsEveryRoundInTheRunReportsShapeAndEveryStoreEntry) {
    Show(UIInfo::MainMenu);
    PlayARound(20);
    // Set after the round is over, so it can show up only if Fill reads the store when it is
    // called.
    Settings::SetString("PlayerName", "Me");
    nlohmann::json doc;
    report->Fill(doc);
    ASSERT_EQ(doc["rounds"].size(), 1u);
    const nlohmann::json& r = doc["rounds"][0];
    for (const char* field : {"index", "end", "overtime", "playerRank", "ranking", "player", "coins", "level",
                              "ex", "screens", "frames"})
        EXPECT_TRUE(r.contains(field)) << field;
    EXPECT_EQ(r["end"], "timeout");
    // The whole object is compared, so a field added to or dropped from a ranking row fails here
    // too.
    EXPECT_EQ(r["ranking"][0], nlohmann::json({{"id", 4},
                                               {"name", "Brick"},
                                               {"isDead", false},
                                               {"bodyCount", 40},
                                               {"level", 6},
                                               {"reward", 50}}));
    EXPECT_EQ(r["player"],
              nlohmann::json({{"maxSize", 31}, {"kills", 1}, {"convert", 3}, {"convertOther", 1}}));
    EXPECT_EQ(r["coins"], nlohmann::json({{"before", 0}, {"after", 20}}));
    EXPECT_EQ(doc["store"]["PlayerName"], "Me");
    EXPECT_EQ(doc["store"].size(), Settings::Store().Entries().size());
}

}  // namespace
}  // namespace mobtown::content
