// The lucky round's gift box played through its buttons: the focus a player (and the autoplay)
// presses, the video that opens the box, what the box holds, the claim's coins and the rank board
// after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/app/UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/foundation/ToggleActive.h"
#include "game/platform/Platform.h"
#include "game/progression/GamePoint.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/SkinManager.h"
#include "game/progression/UserLocalData.h"
#include "game/round/GameStatics.h"
#include "game/screens/RewardMenu.h"
#include "game/ui/GamePointGainAnim.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIManager.h"
#include "support/ScriptedHost.h"

namespace mobtown::content {
namespace {

// What follows the menu; the rank board itself is another screen's business.
class NextBoard : public BaseView {};

// Plays the gift box menu against a scripted host and a plain view in place of the rank board. The
// usual path is Open, WatchTheGiftVideo, RunUntilOpen, a press on the claim button and a look at
// RankBoardOpen. The store, the statics, the input and the templates are shared between tests, so
// SetUp and TearDown both reset them.
class RewardMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Resources::SetRoot({});
        ResetGameStatics();
        Settings::ResetForTests();
        Canvas::SetScreen(kReferenceResolution, 1);
        RegisterAll();
        // Must come after RegisterAll, because it replaces the real rank board that was registered
        // there.
        Templates::Register("UI/" + UIInfo::Rankboard.path,
                            [](GameObject& root) { root.AddComponent<NextBoard>(); });
        host = ScriptedHost::Install();
        SetVideoReady(true);
        scene = std::make_unique<Scene>();
        scene->AddPreUpdateHook([] { Platform::DeliverCallbacks(); });  // as the game's frame does
        scene->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        scene->CreateGameObject("Skins")->AddComponent<SkinManager>();
        ui = scene->CreateGameObject("UIManager")->AddComponent<UIManager>();
    }
    void TearDown() override {
        // The scene goes first, while the host, the templates and the statics its objects may use
        // are still in place.
        scene.reset();
        Platform::Reset();
        RegisterAll();  // the real rank board again
        Settings::ResetForTests();
        ResetGameStatics();
        Input::Reset();
    }

    // Changes only the answer the host gives. The menu notices it when it next asks, so a test
    // runs a frame before it looks at the buttons.
    void SetVideoReady(bool ready) { host->answers["internalIsVideoAdsReady"] = ready; }

    // Runs one frame after showing the menu, so that the focus is already set when a test gets it.
    RewardMenu* Open() {
        ui->ShowUIWithEnter(UIInfo::RewardMenu);
        RunFrames(1);
        return ui->GetOpenedView<RewardMenu>(UIInfo::RewardMenu);
    }
    // Input is read at the start of a frame, so a key queued just before this call is seen in its
    // first frame.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::ReadFrame();
            frame.Process(kReferenceResolution, 1);
            scene->RunFrame(Time::kHeadlessDelta);
        }
    }
    Selectable* Focused() { return EventSystem::current() ? EventSystem::current()->selected() : nullptr; }
    /// Enter on the focused button, as a keyboard player and the autoplay press it.
    void PressFocused() {
        Input::QueueKey(Key::Enter, true);
        RunFrames(1);
        // The release gets a frame of its own, so a later Enter counts as a new press.
        Input::QueueKey(Key::Enter, false);
        RunFrames(1);
    }
    /// The gift button pressed and the video watched to its end.
    void WatchTheGiftVideo(RewardMenu& menu) {
        ASSERT_EQ(Focused(), menu.GainGiftButton);
        PressFocused();
        // Expects exactly one video since the call record was last empty, so a test that watches
        // several boxes must clear host->calls in between.
        ASSERT_EQ(host->CountOf("internalShowVideoAds"), 1);
        ScriptedHost::Raise("VideoAdsClosedCallBack");
        RunFrames(1);
    }
    // The claim button getting the focus is the sign that the box has opened. After 90 frames the
    // loop simply ends, and the caller's own checks show whether it opened.
    void RunUntilOpen(RewardMenu& menu) {
        for (int i = 0; i < 90 && Focused() != static_cast<Selectable*>(menu.ClaimButton); ++i) RunFrames(1);
    }
    bool RankBoardOpen() const { return ui->GetOpenedView<NextBoard>(UIInfo::Rankboard) != nullptr; }

    std::shared_ptr<ScriptedHost> host;
    std::unique_ptr<Scene> scene;
    UIManager* ui = nullptr;
    UiFrame frame;
};

TEST(RewardDecision, WhileASkinIsLockedTheFirstThirdSixthTenthAndEveryFourthBoxAfterHoldASkin) {
    using T = RewardMenu::RewardType;
    for (int n = 0; n <= 21; ++n) {
        // n counts the boxes opened before this one, so it is one less than the box's number: 0,
        // 2, 5 and 9 are the first, third, sixth and tenth box. From 5 on, the skin turns are
        // those with a remainder of 1 when divided by 4, which continues with 13, 17 and 21.
        const bool skin = n == 0 || n == 2 || (n >= 5 && n % 4 == 1);
        EXPECT_EQ(RewardMenu::DecideReward(n, true), skin ? T::Skin : T::Coin) << n << " boxes before";
        EXPECT_EQ(RewardMenu::DecideReward(n, false), T::Coin) << "every skin owned: " << n;
    }
}

TEST_F(RewardMenuTest, OnEntryTheBoxIsClosedAndTheFocusOnTheGiftWhenAVideoIsReadyElseOnNoThanks) {
    // Each pass starts from one answer and then flips it, so the gift is both offered and
    // withdrawn while the box waits.
    for (bool ready : {true, false}) {
        SetVideoReady(ready);
        RewardMenu* menu = Open();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->BoxGO->activeSelf());
        EXPECT_FALSE(menu->CoinGO->activeSelf());
        EXPECT_FALSE(menu->SkinGO->activeSelf());
        EXPECT_FALSE(menu->ClaimButton->gameObject().activeInHierarchy());
        EXPECT_EQ(menu->GainGiftButton->interactable(), ready);
        EXPECT_EQ(Focused(), ready ? static_cast<Selectable*>(menu->GainGiftButton) : menu->NoThanksButton);
        EXPECT_EQ(menu->HasADToggle->IsOn(), ready);
        // A video that turns up while the box waits is offered at once.
        SetVideoReady(!ready);
        RunFrames(1);
        EXPECT_EQ(menu->GainGiftButton->interactable(), !ready);
        // In the pass that began with a video ready, this is the withdrawal: the gift button turns
        // off and the focus moves to the no-thanks button.
        EXPECT_EQ(Focused(), !ready ? static_cast<Selectable*>(menu->GainGiftButton) : menu->NoThanksButton);
        menu->CloseUI({});
        RunFrames(1);
    }
}

TEST_F(RewardMenuTest, TheFirstBoxEverHoldsTheFirstLockedSkinWornAtOnceAndCountsWhenTheBoxHasOpened) {
    GamePoint::SetPoint(80);
    RewardMenu* menu = Open();
    WatchTheGiftVideo(*menu);
    EXPECT_EQ(menu->rewardType, RewardMenu::RewardType::Skin);
    // With nothing unlocked yet, 21 is the first skin the box can give.
    EXPECT_EQ(menu->rewardID, 21);
    EXPECT_TRUE(SkinManager::Instance()->IsSkinUnlock(21));
    EXPECT_EQ(UserLocalData::SkinID(), 21) << "worn at once";
    EXPECT_TRUE(GameStatistics::HasNewSkinUnlock());
    // The skin is already unlocked and worn when the video ends, but the box is counted only
    // later. A test that reads the count must run the opening first.
    EXPECT_EQ(RewardMenu::RewardTimes(), 0) << "counted when the box has opened";
    EXPECT_EQ(Focused(), nullptr) << "nothing to press while the box opens";
    RunUntilOpen(*menu);
    EXPECT_EQ(RewardMenu::RewardTimes(), 1);
    EXPECT_TRUE(menu->SkinGO->activeSelf());
    EXPECT_FALSE(menu->BoxGO->activeSelf());
    EXPECT_FALSE(menu->GainGiftButton->gameObject().activeInHierarchy()) << "the gift is not offered again";
    ASSERT_EQ(Focused(), menu->ClaimButton);
    PressFocused();
    RunFrames(1);
    EXPECT_TRUE(RankBoardOpen()) << "a skin goes straight on";
    EXPECT_EQ(ui->GetOpenedView<RewardMenu>(UIInfo::RewardMenu), nullptr);
    // The balance set at the start is unchanged, so a skin box pays no coins on the side.
    EXPECT_EQ(GamePoint::Point(), 80);
}

TEST_F(RewardMenuTest, WhatTheBoxHoldsFollowsTheBoxesOpenedAndTheSkinsStillLocked) {
    // With one box before, it is no skin's turn, so coins come. With five before it is, and since
    // 21 to 26 are owned the next locked skin is 33. With none before it is a skin's turn too, but
    // nothing is left to unlock, so coins take its place.
    const struct {
        const char* what;
        int rewardTimes;
        std::vector<int> owned;
        RewardMenu::RewardType type;
        int skin;  // the skin given, for a skin
    } cases[] = {
        {"the second box", 1, {21}, RewardMenu::RewardType::Coin, 0},
        {"21 to 26 owned, 33 locked, five boxes before",
         5,
         {21, 22, 23, 24, 25, 26},
         RewardMenu::RewardType::Skin,
         33},
        {"every reward skin owned, on a skin's turn",
         0,
         {21, 22, 23, 24, 25, 26, 33, 34, 35, 36, 37},
         RewardMenu::RewardType::Coin,
         0},
    };
    for (const auto& c : cases) {
        // Clears the skins, the box count and the balance left by the previous case, so it has to
        // come before the lines that set up this one.
        Settings::ResetForTests();
        RewardMenu::SetRewardTimes(c.rewardTimes);
        for (int id : c.owned) SkinManager::S_UnlockSkin(id);
        GamePoint::SetPoint(10);
        // WatchTheGiftVideo expects a single video call, and the previous case has already left
        // one in the record.
        host->calls.clear();
        RewardMenu* menu = Open();
        WatchTheGiftVideo(*menu);
        EXPECT_EQ(menu->rewardType, c.type) << c.what;
        if (c.type == RewardMenu::RewardType::Skin) {
            EXPECT_EQ(menu->rewardID, c.skin) << c.what;
            EXPECT_EQ(UserLocalData::SkinID(), c.skin) << c.what;
            EXPECT_EQ(GamePoint::Point(), 10) << c.what;
        } else {
            // The payment is worked out from the balance, which started at 10, and then compared
            // with the amount the menu reports and the text it shows.
            const int paid = GamePoint::Point() - 10;
            EXPECT_TRUE(paid == 150 || paid == 200 || paid == 250) << c.what << ": " << paid;
            EXPECT_EQ(menu->rewardPoint, paid) << c.what;
            EXPECT_EQ(menu->rewardPointText->text, "+" + std::to_string(paid)) << c.what;
            EXPECT_EQ(UserLocalData::SkinID(), 10) << c.what << ": the worn skin stays";
        }
        RunUntilOpen(*menu);
        EXPECT_EQ(RewardMenu::RewardTimes(), c.rewardTimes + 1) << c.what;
        menu->CloseUI({});
        RunFrames(1);
    }
}

TEST_F(RewardMenuTest, ClaimingCoinsFliesElevenToFourteenIntoTheLabelThenTheRankBoardFollows) {
    // One box before means this one holds coins. Skin 21 is unlocked to match, as the first box
    // would have given it.
    RewardMenu::SetRewardTimes(1);
    SkinManager::S_UnlockSkin(21);
    GamePoint::SetPoint(30);
    RewardMenu* menu = Open();
    WatchTheGiftVideo(*menu);
    // Read after the video, when the coins are already in the balance. The label still shows the
    // old 30, and claiming must leave this number as it is.
    const int balance = GamePoint::Point();
    ASSERT_EQ(menu->rewardType, RewardMenu::RewardType::Coin);
    EXPECT_EQ(menu->gamePoint->PointText->text, "30") << "the label waits for the coins";
    RunUntilOpen(*menu);
    PressFocused();
    // Each flying coin is a child of the burst, so the child count right after the press is the
    // number of coins launched.
    const int coins = menu->pointGainAnim->mTransform()->childCount();
    EXPECT_GE(coins, 11);
    EXPECT_LE(coins, 14);
    EXPECT_EQ(Focused(), nullptr) << "no button is pressed twice";
    EXPECT_FALSE(menu->ClaimButton->interactable());
    int frames = 0;
    // Stops after 150 frames, five seconds at 30 frames a second, so a rank board that never opens
    // fails the check below and does not hang the test.
    while (!RankBoardOpen() && frames < 30 * 5) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_TRUE(RankBoardOpen());
    // The longest flight is 1.54 s plus 14 delays of at most 80 ms, then a second's wait.
    EXPECT_GE(frames, 30 * 2);
    // 1.54 + 1.12 + 1 = 3.66 s, which is 109 whole frames at 30 a second. Three more are allowed
    // for frames spent between the steps, so the limit is 112.
    EXPECT_LE(frames, int(30 * (1.54f + 14 * 0.08f + 1)) + 3);
    EXPECT_EQ(GamePoint::Point(), balance) << "paid once";
    EXPECT_EQ(menu->gamePoint->PointText->text, std::to_string(balance));
}

TEST_F(RewardMenuTest, NoThanksGivesNothingAndBackDoesNothing) {
    GamePoint::SetPoint(5);
    RewardMenu* menu = Open();
    ui->Back();
    RunFrames(1);
    EXPECT_EQ(ui->GetOpenedView<RewardMenu>(UIInfo::RewardMenu), menu) << "the back key passes by";
    // Taking the video away moves the focus to the no-thanks button, so the test needs no arrow
    // keys to reach it.
    SetVideoReady(false);
    RunFrames(1);
    ASSERT_EQ(Focused(), menu->NoThanksButton);
    PressFocused();
    RunFrames(1);
    EXPECT_TRUE(RankBoardOpen());
    EXPECT_EQ(GamePoint::Point(), 5);
    // A refused box is not counted, so the player's next box is still the first and still holds a
    // skin.
    EXPECT_EQ(RewardMenu::RewardTimes(), 0);
    EXPECT_EQ(UserLocalData::SkinID(), 10);
}

TEST_F(RewardMenuTest, WhileTheVideoPlaysTheMenuLeavesTheFocusAloneAndTheWatchedVideoOpensTheBox) {
    RewardMenu* menu = Open();
    ASSERT_EQ(Focused(), menu->GainGiftButton);
    PressFocused();
    // The advert takes the focus; the host has no other video ready while this one plays.
    EventSystem::current()->SetSelected(nullptr);
    SetVideoReady(false);
    // Without the advert, one frame with no video ready would be enough for the menu to focus its
    // no-thanks button, so ten frames with no focus show that it is holding back.
    RunFrames(10);
    EXPECT_EQ(Focused(), nullptr) << "no button of the menu is offered under the advert";
    ScriptedHost::Raise("VideoAdsClosedCallBack");
    RunFrames(1);
    EXPECT_EQ(menu->rewardType, RewardMenu::RewardType::Skin);
    RunUntilOpen(*menu);
    EXPECT_EQ(Focused(), menu->ClaimButton);
}

TEST_F(RewardMenuTest, ASkippedVideoGivesNothingAndTheGiftIsOfferedAgain) {
    RewardMenu* menu = Open();
    ASSERT_EQ(Focused(), menu->GainGiftButton);
    PressFocused();
    ScriptedHost::Raise("VideoAdsSkippedCallBack");
    RunFrames(1);
    // The gift button has the focus again after one frame, so the player can try the video once
    // more without reopening the menu.
    EXPECT_EQ(Focused(), menu->GainGiftButton);
    EXPECT_TRUE(menu->BoxGO->activeSelf());
    EXPECT_EQ(RewardMenu::RewardTimes(), 0);
    EXPECT_FALSE(SkinManager::Instance()->IsSkinUnlock(21));
}

TEST_F(RewardMenuTest, AMenuMissingAPartOfItsTemplateLogsItAndPassesOnToTheRankBoard) {
    // Replaces the real template with a bare RewardMenu that has no buttons or texts under it.
    // TearDown registers the real one again.
    Templates::Register("UI/" + UIInfo::RewardMenu.path,
                        [](GameObject& root) { root.AddComponent<RewardMenu>(); });
    // Has to exist before the menu is shown, so that it catches what the menu logs while it
    // starts.
    LogCapture log;
    ui->ShowUIWithEnter(UIInfo::RewardMenu);
    RunFrames(1);
    EXPECT_TRUE(log.Contains("GainGiftButton"));
    // A menu that cannot work must still hand over to the next screen, or the player would be
    // stuck after the round.
    EXPECT_TRUE(RankBoardOpen());
}

}  // namespace
}  // namespace mobtown::content
