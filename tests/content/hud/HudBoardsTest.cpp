// The HUD's kill and achievement boards and the free key, driven by the crowds' own events and
// the player's taps: hold times with events waiting, the kills that count, the key's offer, its
// single return and its flight into the key strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/resources/DataReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Messenger.h"
#include "game/data/AchievementData.h"
#include "game/foundation/ToggleActive.h"
#include "game/progression/RewardKey.h"
#include "game/ui/AchievementEventBoard.h"
#include "game/ui/GameMenuRewardKey.h"
#include "game/ui/KillEventBoard.h"
#include "game/ui/RewardKeyUI.h"

namespace mobtown::content {
namespace {

using Boards = HudFixture;

/// What a board showed: each entry's text and how long it held, in seconds.
struct Showing {
    // A text is added when its entry appears and a hold when it ends, so an entry still up when
    // the watch stops has a text but no hold.
    std::vector<std::string> texts;
    std::vector<float> holds;
};

// Runs the frames itself and compares KeepShow before and after each one: a rise starts an entry
// and a fall ends it. Two entries are told apart only if the board drops KeepShow between them for
// at least one frame.
template <typename Board>
Showing Watch(HudFixture& f, const Board& board, const Text& text, float seconds) {
    Showing seen;
    int held = 0;
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
        const bool before = board.KeepShow();
        f.Frame();
        if (board.KeepShow()) {
            if (!before) seen.texts.push_back(text.text);
            ++held;
        } else if (before) {
            // Frames become seconds at 30 to the second, so 30 held frames make a hold of 1.
            seen.holds.push_back(float(held) / 30);
            held = 0;
        }
    }
    return seen;
}

TEST_F(Boards, ThreeKillsHoldOneSecondEachWhileMoreWaitAndTheLastTwo) {
    Crowds({5, 0, 0, 0});
    GameMenu& menu = OpenHud();
    const int sounds = audio->PlayCount(SoundType::Kill);
    // All three kills happen with no frame in between, so the second and third are waiting while
    // the first is shown. The holds should then be 1, 1 and 2 seconds.
    for (int g : {1, 2, 3}) Leader(0).KillPlayer(Leader(g));
    EXPECT_EQ(menu.killCountText->text, "kills: <i>3</i>");
    const Showing seen = Watch(*this, *menu.killBoard.Get(), *menu.killBoard->KilledNameText.Get(), 10);
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"Crowd 1", "Crowd 2", "Crowd 3"}));
    ASSERT_EQ(seen.holds.size(), 3u);
    // The tolerance of 0.05 s is one and a half frames, so a hold may be off by a single frame.
    EXPECT_NEAR(seen.holds[0], 1, 0.05f);
    EXPECT_NEAR(seen.holds[1], 1, 0.05f);
    EXPECT_NEAR(seen.holds[2], 2, 0.05f) << "nothing waits behind the last";
    EXPECT_EQ(audio->PlayCount(SoundType::Kill) - sounds, 3);
    EXPECT_TRUE(menu.killBoard->Idle());
    EXPECT_TRUE(menu.NoBoardShow());
}

TEST_F(Boards, KillsByOtherCrowdsAndRepeatedKillsChangeNothing) {
    Crowds({5, 0, 0});
    GameMenu& menu = OpenHud();
    LooterBellWether* other = &Leader(1);
    LooterBellWether* victim = &Leader(2);
    // Sent as a bare message, with a killer that is not the player's crowd; neither the count nor
    // the board may react.
    Messenger::Broadcast(MsgType::KillComputer, other, victim);
    RunSeconds(1);
    EXPECT_EQ(menu.killCountText->text, "kills: <i>0</i>");
    EXPECT_TRUE(menu.killBoard->Idle()) << "another crowd's kill is not announced";

    Leader(0).KillPlayer(Leader(1));
    LooterBellWether* player = &Leader(0);
    Messenger::Broadcast(MsgType::KillComputer, player, other);  // the same crowd once more
    const Showing seen = Watch(*this, *menu.killBoard.Get(), *menu.killBoard->KilledNameText.Get(), 6);
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"Crowd 1"}));
    ASSERT_EQ(seen.holds.size(), 1u);
    // A waiting entry would have cut this hold to one second, so the full two show that the repeat
    // was not queued.
    EXPECT_NEAR(seen.holds[0], 2, 0.05f) << "the repeat did not count as waiting";
}

TEST_F(Boards, AnAchievementReachedDuringAKillIsAnnouncedAtOnceOnItsOwnBoard) {
    // Takes a real record from the game's own data, so that the text and reward type expected
    // below are those the board looks up by ID.
    const auto records = LoadDataAsset<AchievementData>("Data/Achievement");
    ASSERT_TRUE(records && !records->achievements.empty());
    const AchievementRecord& reached = records->achievements.front();
    Crowds({5, 0});
    GameMenu& menu = OpenHud();
    Leader(0).KillPlayer(Leader(1));
    // Half a second in, the kill is still within its hold, so both boards are needed at once.
    RunSeconds(0.5f);
    ASSERT_FALSE(menu.killBoard->Idle());
    Messenger::Broadcast(MsgType::AchievementFinish, reached.ID);
    Frame();
    AchievementEventBoard& board = *menu.achievementBoard.Get();
    EXPECT_FALSE(board.Idle());
    EXPECT_EQ(board.achievementContent->text, reached.Content);
    EXPECT_EQ(board.modelToggle->IsOn(), reached.rewardType == AchievementRewardType::Skin);
    // In for 0.3 s, three seconds of hold when nothing waits, out in 0.3 s.
    RunSeconds(3.2f);
    // One frame and 3.2 seconds have passed, less than the 3.6 of the whole showing; 0.6 more goes
    // beyond it.
    EXPECT_FALSE(board.Idle());
    RunSeconds(0.6f);
    EXPECT_TRUE(board.Idle());
}

/// Counts the offers of the free key over `seconds`.
int Offers(HudFixture& f, const GameMenuRewardKey& key, float seconds) {
    // Counts the changes from hidden to shown. An offer already up at the start is not counted,
    // because `was` begins with the current state.
    int offers = 0;
    bool was = key.OfferShown();
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
        f.Frame();
        offers += key.OfferShown() && !was;
        was = key.OfferShown();
    }
    return offers;
}

TEST_F(Boards, TheFreeKeyIsOfferedOnceARoundAndComesBackOnceIfNotTaken) {
    Crowds({5, 0});
    GameMenu& menu = OpenHud();
    const GameMenuRewardKey& key = *menu.gameMenuRewardKey.Get();
    EXPECT_EQ(Offers(*this, key, 2), 0) << "not earned yet";
    Leader(0).KillPlayer(Leader(1));
    // Eighty seconds leave room for the first offer and its one return; a third would raise the
    // count above two.
    EXPECT_EQ(Offers(*this, key, 80), 2);
    EXPECT_FALSE(key.OfferShown()) << "each offer leaves after crossing";
}

TEST_F(Boards, TheFreeKeyIsEarnedByLeadingInTheLastHundredSecondsOrByABigCrowd) {
    const struct {
        const char* what;
        // The leader is not in these numbers but counts towards the hundred: 99 members make a
        // hundred strong, 98 fall one short. In both of those cases the other crowd is larger and
        // the clock is at 120, so size alone decides.
        std::vector<int> members;  // the player's crowd first
        float secondsLeft;
        bool offered;
    } cases[] = {
        {"second, late", {5, 10}, 50, false},
        {"first, early", {20, 10}, 101, false},
        {"first, late", {20, 10}, 99, true},
        {"a hundred strong", {99, 200}, 120, true},
        {"one short of a hundred", {98, 200}, 120, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh fixture, since an offer made in one round would affect the next
        // case. The framework's own SetUp and TearDown still pair up around the loop.
        TearDown();
        SetUp();
        Crowds(c.members);
        GameMenu& menu = OpenHud();
        menu.UpdateTimeShow(c.secondsLeft);
        EXPECT_EQ(Offers(*this, *menu.gameMenuRewardKey.Get(), 1) == 1, c.offered);
    }
}

// A kill with 20 seconds left puts the player first and late, which would earn the key; the full
// store is what holds it back.
TEST_F(Boards, NoKeyIsOfferedWhileTheStoreIsFull) {
    RewardKey::Gain(RewardKey::MaxKeyCount);
    Crowds({5, 0});
    GameMenu& menu = OpenHud();
    Leader(0).KillPlayer(Leader(1));
    menu.UpdateTimeShow(20);
    EXPECT_EQ(Offers(*this, *menu.gameMenuRewardKey.Get(), 40), 0);
}

// Brings the HUD to the moment just after the free key was tapped, with one key already in the
// store. The tests start with the second key in flight.
class TakenKey : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        RewardKey::Gain(1);
        Crowds({5, 0});
        menu = &OpenHud();
        key = menu->gameMenuRewardKey.Get();
        Leader(0).KillPlayer(Leader(1));
        RunSeconds(2);  // the offer has floated in
        Button* take = key->goRoot->GetComponentInChildren<Button>();
        EXPECT_TRUE(key->OfferShown());
        EXPECT_NE(take, nullptr);
        if (!take) return;
        // Taps the button's centre on the screen, with down and up in separate frames, so the
        // press goes through the real pointer input and not straight to a handler.
        const Vec2 at = take->ScreenCenter();
        Input::QueuePointerDown(at);
        Frame();
        Input::QueuePointerUp(at);
        Frame();
    }
    GameMenu* menu = nullptr;
    GameMenuRewardKey* key = nullptr;
};

TEST_F(TakenKey, ATappedKeyFliesIntoTheNextSlotAndTheOfferDoesNotReturn) {
    EXPECT_FALSE(key->OfferShown());
    EXPECT_TRUE(Shown(menu->rewardKeyItem));
    EXPECT_TRUE(key->isGainAnim);
    // The store still holds only the key from SetUp; the tapped one is added at the end of the
    // flight, within the second that follows.
    EXPECT_EQ(RewardKey::KeyCount(), 1) << "the key is the store's once it has landed";
    RunSeconds(1);
    EXPECT_FALSE(key->isGainAnim);
    EXPECT_EQ(RewardKey::KeyCount(), 2);
    const RewardKeyUI& strip = *menu->rewardKeyItem.Get();
    ASSERT_EQ(strip.keyToggle.size(), 3u);
    // With one key held before, the new one belongs in the second slot, index 1, and the third
    // stays empty.
    EXPECT_TRUE(strip.keyToggle[1]->IsOn());
    EXPECT_FALSE(strip.keyToggle[2]->IsOn());
    EXPECT_EQ(Offers(*this, *key, 40), 0);
}

TEST_F(TakenKey, AFlightCutShortByTheRoundsEndStillLandsItsKey) {
    // Closes the HUD 0.2 seconds later, with the key not yet landed. Closing has to credit it, or
    // the player would lose a key already taken.
    RunSeconds(0.2f);
    ui->CloseUI(UIInfo::GameMenu);
    Frame();
    EXPECT_EQ(RewardKey::KeyCount(), 2);
}

}  // namespace
}  // namespace mobtown::content
