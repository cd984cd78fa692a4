// The rank board played through its buttons: what each place pays, the doubled coins for a
// watched video, one payment however often the buttons are pressed, the rows of dead crowds, the
// rating pop-up's schedule, the level bar's two-stage fill, and where the board leads.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "content/ui/UISprites.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/LookIDs.h"
#include "game/data/StoreKeys.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/ToggleActive.h"
#include "game/progression/GamePoint.h"
#include "game/progression/RewardKey.h"
#include "game/screens/Rankboard.h"
#include "game/screens/RankboardItem.h"
#include "game/screens/RankboardLevel.h"
#include "game/ui/GamePointGainAnim.h"
#include "game/ui/GamePointUI.h"
#include "support/ScriptedHost.h"

namespace mobtown::content {
namespace {

/// Records each burst the board launches, then lets the real one fly.
class RecordingBurst : public GamePointGainAnim {
public:
    // One entry per launch, holding its number of flying coins. The length of the list therefore
    // tells how often the board paid.
    std::vector<int> bursts;
    // Seconds the last burst takes, as returned by the real animation. Tests use it to wait
    // exactly as long as the coins fly.
    float flight = 0;
    float Run(Vec3 startPos, Vec3 endPos, int pointCount, const Callback& onItemComplete,
              const Callback& onAnimComplete, float timeRate, float middleRate, float baseHeight) override {
        bursts.push_back(pointCount);
        flight = GamePointGainAnim::Run(startPos, endPos, pointCount, onItemComplete, onAnimComplete,
                                        timeRate, middleRate, baseHeight);
        return flight;
    }
};

class RankboardTest : public BoardFixture {
protected:
    /// Opens the board on the ranking, as the round does, and waits out its entry.
    Rankboard& OpenBoard() {
        ui->ShowUIWithEnter(UIInfo::Rankboard);
        Rankboard* board = Opened<Rankboard>(UIInfo::Rankboard);
        EXPECT_NE(board, nullptr);
        // The recorder replaces the board's own animation before any payment can happen. Each
        // opening adds a fresh one, so its list holds only the bursts of that opening, and a test
        // that loops over cases can expect exactly one entry each time.
        burst = board->gameObject().AddComponent<RecordingBurst>();
        board->pointGainAnim = burst;
        StepSeconds(2);
        EXPECT_TRUE(board->canInteraction) << "the entry is over";
        return *board;
    }
    /// Unlocks every item the progress reward could give, so the board leads to the main menu.
    static void OwnEveryProgressItem() {
        // Each id is unlocked both as a skin and as a bag, so no item is left to give whichever of
        // the two kinds it belongs to.
        for (int32_t id : kProgressRewardIDs) {
            SkinManager::S_UnlockSkin(id);
            SkinManager::S_UnlockBag(id);
        }
    }

    // Owned by the board's game object, and pointed at a new recorder by every OpenBoard call.
    RecordingBurst* burst = nullptr;
};

TEST_F(RankboardTest, EachPlacePaysItsExperienceAndCoinsOnNext) {
    OwnEveryProgressItem();
    const struct {
        int place;
        int ex, coins;
        const char* title;
    } cases[] = {
        {1, 20, 200, "1st"}, {2, 10, 100, "2nd"}, {4, 2, 20, "4th"}, {7, 1, 10, "7th"}, {10, 1, 10, "10th"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // A level-up would take the level's requirement off the experience, and the check for a
        // plain 20 after first place would fail.
        LevelManager::SetPlayerLevel(5);  // a level that needs more than 20 experience
        LevelManager::SetCurrentEX(0);
        // Starting from 30 rather than 0 shows that the pay is added to the balance and does not
        // replace it.
        GamePoint::SetPoint(30);
        Rank(c.place);
        Rankboard& board = OpenBoard();
        EXPECT_EQ(board.TitleRankText->text, c.title);
        EXPECT_EQ(board.RewardPointText->text, std::to_string(c.coins));
        EXPECT_EQ(board.DoubleRewardPointText->text, std::to_string(2 * c.coins));
        EXPECT_EQ(Focused(), board.NextBtn) << "no video: the focus is on Next";
        PressFocused();
        EXPECT_EQ(LevelManager::CurrentEX(), c.ex);
        EXPECT_EQ(GamePoint::Point(), 30 + c.coins) << "the balance is written before the coins fly";
        ASSERT_EQ(burst->bursts.size(), 1u);
        // The number of flying coins does not follow the pay: first place's 200 and tenth place's
        // 10 both launch 7 or 8.
        EXPECT_TRUE(burst->bursts[0] == 7 || burst->bursts[0] == 8) << burst->bursts[0];
        // The round counter keeps growing over the cases, so each case compares with its own
        // starting value.
        const int before = round.newGames;
        StepSeconds(3.5);  // the coins fly for up to 2 s, and the board waits a second more
        EXPECT_EQ(round.newGames, before + 1) << "back to the main menu with a new round";
        EXPECT_NE(Opened<EnteredView>(UIInfo::MainMenu), nullptr);
        EXPECT_EQ(Opened<Rankboard>(UIInfo::Rankboard), nullptr);
        // The main menu is closed again, or the next case would find it open even if its board led
        // nowhere.
        ui->CloseUI(UIInfo::MainMenu);
        Step();
    }
}

TEST_F(RankboardTest, AWatchedVideoDoublesTheCoinsButNotTheExperience) {
    auto host = ScriptedHost::Install();
    // The answer must be in place before the board opens, because the board chooses its focus and
    // its toggle during the entry.
    host->answers["internalIsVideoAdsReady"] = true;
    LevelManager::SetPlayerLevel(5);
    Rank(1);
    Rankboard& board = OpenBoard();
    EXPECT_TRUE(board.HasADToggle->IsOn());
    ASSERT_EQ(Focused(), board.DoubleGinBtn) << "a video is ready: the focus is on x2";
    PressFocused();
    EXPECT_EQ(host->CountOf("internalShowVideoAds"), 1);
    EXPECT_EQ(GamePoint::Point(), 0) << "nothing before the video is watched";
    // Raising the report only queues it. The fixture's pre-update hook delivers it in the next
    // frame, so the payment needs the Step that follows.
    ScriptedHost::Raise("VideoAdsClosedCallBack");
    Step();
    EXPECT_EQ(LevelManager::CurrentEX(), 20);
    // First place's 200 coins twice, while the experience above stays at the plain 20.
    EXPECT_EQ(GamePoint::Point(), 400);
    ASSERT_EQ(burst->bursts.size(), 1u);
    // Twice the 7 or 8 coins of an ordinary payment.
    EXPECT_TRUE(burst->bursts[0] == 14 || burst->bursts[0] == 16) << burst->bursts[0];
    EXPECT_GT(burst->flight, 1) << "the coins fly";

    // The video's second report and a press of Next while the coins fly pay nothing more.
    ScriptedHost::Raise("VideoAdsClosedCallBack");
    // The tap runs two frames, so it also delivers the second report raised just before it. Both
    // chances of paying again are covered by the checks below.
    Tap(*board.NextBtn);
    EXPECT_EQ(GamePoint::Point(), 400);
    EXPECT_EQ(LevelManager::CurrentEX(), 20);
    EXPECT_EQ(burst->bursts.size(), 1u);

    // The label has counted up to the balance once the last coin's count-up is over.
    StepSeconds(burst->flight + 0.6);
    // 0.6 seconds after the flight is late enough for the label to finish counting and still
    // inside the board's one-second wait, so the label and the open board can be checked together.
    EXPECT_EQ(board.gamePoint->currentPoint, 400);
    EXPECT_NE(Opened<Rankboard>(UIInfo::Rankboard), nullptr) << "the board waits a second after the coins";
}

TEST_F(RankboardTest, ASkippedVideoPaysNothingAndTheBoardStaysOnOffer) {
    auto host = ScriptedHost::Install();
    host->answers["internalIsVideoAdsReady"] = true;
    Rank(3);
    Rankboard& board = OpenBoard();
    PressFocused();
    // The host stops offering a video before the skip is delivered, so the board finds none ready
    // when it refreshes its offer.
    host->answers["internalIsVideoAdsReady"] = false;
    ScriptedHost::Raise("VideoAdsSkippedCallBack");
    Step();
    EXPECT_EQ(GamePoint::Point(), 0);
    EXPECT_FALSE(board.DoubleGinBtn->interactable());
    EXPECT_FALSE(board.HasADToggle->IsOn()) << "reads \"No video\" now";
    EXPECT_EQ(Focused(), board.NextBtn) << "the focus leaves the button that cannot be pressed";
    PressFocused();
    // Third place's plain coins: the skipped video has not used up the board's single payment.
    EXPECT_EQ(GamePoint::Point(), 50);
}

TEST_F(RankboardTest, NextPressedTwicePaysOnce) {
    LevelManager::SetPlayerLevel(5);
    Rank(2);
    Rankboard& board = OpenBoard();
    Tap(*board.NextBtn);
    Tap(*board.NextBtn);
    // Calling the handler directly goes round the button's own disabled state, so the board itself
    // has to refuse the second payment. If it did not, the balance would be 200 instead of 100.
    board.OnNextButtonClick();  // even a press the disabled button would not pass on
    EXPECT_EQ(GamePoint::Point(), 100);
    EXPECT_EQ(LevelManager::CurrentEX(), 10);
    EXPECT_EQ(burst->bursts.size(), 1u);
}

TEST_F(RankboardTest, DeadCrowdsFillTheBottomRowsWithNoRewardInGrey) {
    // With three dead, places 8 to 10 are out and have a body count of 0. In the loop these are
    // the indices from 7 up.
    Rank(2, 3);
    Rankboard& board = OpenBoard();
    ASSERT_EQ(board.rankBoardItems.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i + 1);
        const RankboardItem& row = *board.rankBoardItems[size_t(i)];
        const GameResult::PlayerInfo& entry = result->Ranking()[size_t(i)];
        const bool dead = i >= 7;
        EXPECT_TRUE(row.gameObject().activeSelf());
        EXPECT_EQ(row.playerRankText->text, GameUtility::GetRankStr(i + 1));
        EXPECT_EQ(row.playerNameText->text, entry.playerName);
        EXPECT_EQ(row.groupSizeText->text, std::to_string(entry.bodyCount));
        EXPECT_EQ(row.rewardCountText->text, dead ? "0" : std::to_string(Rankboard::rankRewardEX[size_t(i)]));
        // The board writes the pay back into the shared ranking. The figure is the place's
        // experience, not its coins.
        EXPECT_EQ(entry.reward, dead ? 0 : Rankboard::rankRewardEX[size_t(i)])
            << "the ranking records the pay";
        EXPECT_EQ(row.isDeadToggle->IsOn(), dead);
        EXPECT_EQ(row.isPlayerToggle->IsOn(), i == 1) << "only the player's row wears its marker";
        // Comparing the two truth values checks both directions: dead rows are grey, and living
        // rows are not.
        EXPECT_EQ(row.rewardCountText->color == RankboardItem::DeadGrey, dead);
        EXPECT_EQ(row.LevelIcon->color == RankboardItem::DeadGrey, dead);
        EXPECT_EQ(row.playerNameText->color == row.rankColor[4], dead);
        const Sprite& small = UISprites::Get(levels->GetLevelIcon(entry.playerLevel, 0));
        EXPECT_EQ(row.LevelIcon->sprite.texture, small.texture) << "the small icon of the crowd's level";
    }
    EXPECT_EQ(board.rankBoardItems[0]->playerNameText->color, board.rankBoardItems[0]->rankColor[1]);
    EXPECT_EQ(board.rankBoardItems[5]->playerNameText->color, board.rankBoardItems[5]->rankColor[0]);

    // A shorter ranking hides the rows it does not fill.
    ui->CloseUI(UIInfo::Rankboard);
    // Eight entries fill indices 0 to 7, so the eighth row stays and the last two must be hidden,
    // although they were shown at the previous opening.
    result->Ranking().resize(8);
    Rankboard& again = OpenBoard();
    EXPECT_TRUE(again.rankBoardItems[7]->gameObject().activeSelf());
    EXPECT_FALSE(again.rankBoardItems[8]->gameObject().activeSelf());
    EXPECT_FALSE(again.rankBoardItems[9]->gameObject().activeSelf());
}

TEST_F(RankboardTest, TheRatingPopUpOpensOnlyAtTheSchedulesVictoryCount) {
    // Index 0 of the schedule asks for 3 victories and index 1 for 5. The count must match
    // exactly: 5 victories at index 0 offer nothing, although 3 has been passed. A player who has
    // rated is not asked even at a matching count.
    const struct {
        int victories, scheduleIndex;
        bool rated, offered;
    } cases[] = {{3, 0, false, true},
                 {4, 0, false, false},
                 {5, 1, false, true},
                 {5, 0, false, false},
                 {3, 0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.victories);
        StoreKeys::VictoryRoundCount.Set(c.victories);
        StoreKeys::RateLevelIndex.Set(c.scheduleIndex);
        StoreKeys::AlreadyRate.Set(c.rated);
        Rank(1);
        Rankboard& board = OpenBoard();
        auto* rate = Opened<EnteredView>(UIInfo::RateUs);
        EXPECT_EQ(rate != nullptr, c.offered);
        EXPECT_TRUE(board.canInteraction);
        if (rate) ui->CloseUI(UIInfo::RateUs);
        ui->CloseUI(UIInfo::Rankboard);
        Step();
    }
}

TEST_F(RankboardTest, WithoutARatingPopUpTheBoardStillGoesOn) {
    Templates::Unregister("UI/" + UIInfo::RateUs.path);
    StoreKeys::VictoryRoundCount.Set(3);
    Rank(1);
    Rankboard& board = OpenBoard();
    EXPECT_EQ(Focused(), board.NextBtn);
    PressFocused();
    EXPECT_EQ(GamePoint::Point(), 200);
}

TEST_F(RankboardTest, ALevelUpFillsTheOldBarThenSwitchesTheIconAndFillsTheNewOneWithinASecond) {
    // Requirements 10, 30, 40; from 5 of 10, the first place's 20 experience ends at 15 of 30.
    levels->levelInfos.resize(3);
    const int needs[] = {10, 30, 40};
    for (int i = 0; i < 3; ++i) {
        levels->levelInfos[size_t(i)].NeedEX = needs[i];
        levels->levelInfos[size_t(i)].mIcon = "Icon/Rank_" + std::to_string(i) + "_M";
    }
    LevelManager::SetPlayerLevel(0);
    LevelManager::SetCurrentEX(5);
    OwnEveryProgressItem();
    Rank(1);
    Rankboard& board = OpenBoard();
    RankboardLevel& bar = *board.levelUI;
    EXPECT_EQ(bar.ProgressText->text, "5/10");
    EXPECT_FLOAT_EQ(bar.EXProgress->value(), 0.5f);
    const Texture* oldIcon = UISprites::Get("Icon/Rank_0_M").texture;
    const Texture* newIcon = UISprites::Get("Icon/Rank_1_M").texture;
    EXPECT_EQ(bar.RankImage->sprite.texture, oldIcon);

    // The key is queued by hand because PressFocused runs a second frame for the release, and the
    // first frame of the bar's movement would be missed. Here the loop's first Step reads the
    // release.
    Input::QueueKey(Key::Enter, true);
    Step();  // the press: the payment starts in this frame
    Input::QueueKey(Key::Enter, false);
    // The stored level changes at once; only the bar takes time to catch up. 5 + 20 = 25, less the
    // 10 needed, leaves 15 in level 1.
    EXPECT_EQ(LevelManager::PlayerLevel(), 1);
    struct Shown {
        std::string text;
        const Texture* icon;
    };
    std::vector<Shown> shown;
    // Forty frames at 30 per second run a third of a second past the expected end, so a bar that
    // overshoots or starts again would be seen.
    for (int f = 0; f < 40; ++f) {
        Step();
        shown.push_back({bar.ProgressText->text, bar.RankImage->sprite.texture});
    }
    // The old bar fills to 10/10 with the old icon, then the new level counts from 0 to 15.
    size_t firstNew = 0;
    while (firstNew < shown.size() && shown[firstNew].text.ends_with("/10")) ++firstNew;
    // Also keeps firstNew - 1 a valid index below. The last frame of the old bar is left out of
    // the icon check because the icon may already have switched in it.
    ASSERT_GT(firstNew, 1u);
    // The icon switches in the frame the old bar is done.
    for (size_t i = 0; i + 1 < firstNew; ++i) EXPECT_EQ(shown[i].icon, oldIcon) << shown[i].text;
    ASSERT_LT(firstNew, shown.size());
    EXPECT_EQ(shown[firstNew - 1].text, "10/10") << "the old level is shown full";
    // A quarter of a second is 7.5 frames; the tolerance accepts a switch after 6 to 9 of them.
    EXPECT_NEAR(double(firstNew) / 30, 0.25, 0.07) << "a quarter of the second: 5 of the 20 fill the old bar";
    for (size_t i = firstNew; i < shown.size(); ++i) {
        EXPECT_TRUE(shown[i].text.ends_with("/30")) << shown[i].text;
        EXPECT_EQ(shown[i].icon, newIcon);
    }
    // Done by one second after the press.
    EXPECT_EQ(shown[29].text, "15/30");
    EXPECT_NE(shown[25].text, "15/30") << "the second stage takes the rest of the second";
    // 15 of 30 gives the same half-full bar as 5 of 10 at the start, so this value alone would not
    // show that the bar moved; the recorded texts do.
    EXPECT_FLOAT_EQ(bar.EXProgress->value(), 0.5f);
    EXPECT_FALSE(bar.isAnim);
}

TEST_F(RankboardTest, TheBoardLeadsToTheChestRoomTheProgressRewardOrTheMainMenu) {
    using V = std::vector<std::string>;
    const struct {
        const char* what;
        bool keysFull, progressLeft;
        V screens;
    } cases[] = {
        {"three keys", true, true, {"ChestRoom", "ProgressReward", "MainMenu"}},
        {"three keys, every progress item owned", true, false, {"ChestRoom", "MainMenu"}},
        {"a progress item left", false, true, {"ProgressReward", "MainMenu"}},
        {"nothing more to show", false, false, {"MainMenu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys and unlocked items live in the settings, and would otherwise carry over from one
        // case to the next.
        Settings::ResetForTests();
        if (c.keysFull) RewardKey::Gain(3);
        if (!c.progressLeft) OwnEveryProgressItem();
        Rank(4);
        OpenBoard();
        // Drops the board's own opening, so the list compared below starts with the screen that
        // follows it.
        TakeOpened();
        const int before = round.newGames;
        PressFocused();
        // Covers up to 2 seconds of flight and the board's 1-second wait, with a second left for
        // the screens in between to pass.
        StepSeconds(4);
        EXPECT_EQ(TakeOpened(), c.screens);
        EXPECT_EQ(round.newGames, before + 1) << "one new round on the way";
        EXPECT_EQ(RewardKey::KeyCount(), c.keysFull ? 3 : 0)
            << "the room spends no key while it is not built";
        for (const UIData* data : UIInfo::All()) {
            // The main menu is the one view that may still be open; every other screen on the way
            // must have closed itself.
            if (data == &UIInfo::MainMenu) continue;
            EXPECT_EQ(Opened<BaseView>(*data), nullptr) << data->name;
        }
        ui->CloseUI(UIInfo::MainMenu);
        Step();
    }
}

TEST_F(RankboardTest, NextShowsPressableWithItsPanelAndAnswersOnceTheEntryIsOver) {
    Rank(6);
    ui->ShowUIWithEnter(UIInfo::Rankboard);
    Rankboard& board = *Opened<Rankboard>(UIInfo::Rankboard);
    // Limits the wait to 60 frames, so a panel that does not appear fails the assertion instead of
    // looping forever. OpenBoard is not used, as it would wait out the very entry under test.
    int frames = 0;
    while (!board.NextBtnGO->activeSelf() && frames++ < 60) Step();
    ASSERT_TRUE(board.NextBtnGO->activeSelf());
    EXPECT_TRUE(board.NextBtn->interactable()) << "not greyed out while the panel grows in";
    EXPECT_FALSE(board.canInteraction);
    // The button accepts the tap, but the board ignores it while canInteraction is false. The
    // early press must not use up the payment either, as the later one still pays sixth place's 20
    // coins.
    Tap(*board.NextBtn);
    EXPECT_EQ(GamePoint::Point(), 0) << "too early: nothing paid";
    StepSeconds(0.3);
    EXPECT_EQ(Focused(), board.NextBtn);
    PressFocused();
    EXPECT_EQ(GamePoint::Point(), 20);
}

TEST_F(RankboardTest, TheBackKeyDoesNotLeaveTheBoard) {
    Rank(1);
    OpenBoard();
    Input::QueueKey(Key::Escape, true);
    Step();
    Input::QueueKey(Key::Escape, false);
    // Extra frames give a wrongly started closing time to show before the checks.
    Step(3);
    EXPECT_NE(Opened<Rankboard>(UIInfo::Rankboard), nullptr);
    EXPECT_EQ(GamePoint::Point(), 0);
}

}  // namespace
}  // namespace mobtown::content
