// The death menu played through its buttons: the killer and the place, the experience paid on
// restart and not on the way back without it, one press only, and the chest room on a full key
// set; and boards whose templates lost their buttons, which must not hold the player.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Text.h"
#include "game/progression/RewardKey.h"
#include "game/screens/DeadMenu.h"
#include "game/screens/Rankboard.h"

namespace mobtown::content {
namespace {

class DeadMenuTest : public BoardFixture {
protected:
    /// Opens the menu as the round does after the player's crowd was eaten, and waits out the reveal.
    DeadMenu& OpenMenu(int rank, const std::string& killer = "Big Wanda") {
        ui->ShowUIWithEnter(UIInfo::DeadMenu, [rank, killer](BaseView* view, const std::any&) {
            static_cast<DeadMenu*>(view)->SetInfo(killer, rank, 1);
        });
        DeadMenu* menu = Opened<DeadMenu>(UIInfo::DeadMenu);
        EXPECT_NE(menu, nullptr);
        StepSeconds(1.2);
        return *menu;
    }
};

TEST_F(DeadMenuTest, ShowsTheKillerThePlaceAndTheReward) {
    const char* places[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};
    for (int rank = 1; rank <= 10; ++rank) {
        DeadMenu& menu = OpenMenu(rank);
        EXPECT_EQ(menu.RankText->text, places[rank - 1]);
        EXPECT_EQ(menu.KillerNameText->text, "Big Wanda");
        EXPECT_EQ(menu.RewardEXText->text, "Reward : 1");
        EXPECT_EQ(menu.RewardEX, 1);
        ui->CloseUI(UIInfo::DeadMenu);
        Step();
    }
}

TEST_F(DeadMenuTest, TheRevealShowsThePartsInTurnAndThenFocusesRestart) {
    ui->ShowUIWithEnter(UIInfo::DeadMenu);
    DeadMenu& menu = *Opened<DeadMenu>(UIInfo::DeadMenu);
    ASSERT_GE(menu.showAnims.size(), 2u);
    auto shownCount = [&] {
        int n = 0;
        for (Animation* part : menu.showAnims) n += part->gameObject().activeSelf();
        return n;
    };
    EXPECT_EQ(shownCount(), 1) << "the first part at once";
    EXPECT_EQ(Focused(), nullptr) << "no focus on a button still hidden";
    Step(6);  // 0.2 s
    EXPECT_EQ(shownCount(), 2);
    StepSeconds(1.2);
    EXPECT_EQ(shownCount(), int(menu.showAnims.size()));
    EXPECT_TRUE(menu.RestartBtn->isActiveAndEnabled());
    EXPECT_EQ(Focused(), menu.RestartBtn);
}

TEST_F(DeadMenuTest, RestartPaysTheExperienceOnceAndReturnsToTheMainMenu) {
    DeadMenu& menu = OpenMenu(5);
    PressFocused();
    PressFocused();
    menu.OnRestartButtonClick();
    EXPECT_EQ(LevelManager::CurrentEX(), 1);
    Step(3);
    EXPECT_EQ(round.newGames, 1);
    EXPECT_NE(Opened<EnteredView>(UIInfo::MainMenu), nullptr);
    EXPECT_EQ(Opened<DeadMenu>(UIInfo::DeadMenu), nullptr);
}

TEST_F(DeadMenuTest, TheMainMenuButtonGoesBackWithoutTheExperience) {
    DeadMenu& menu = OpenMenu(9);
    Tap(*menu.MainMenuBtn);
    Step(3);
    EXPECT_EQ(LevelManager::CurrentEX(), 0);
    EXPECT_EQ(round.newGames, 1);
    EXPECT_NE(Opened<EnteredView>(UIInfo::MainMenu), nullptr);
}

TEST_F(DeadMenuTest, WithThreeKeysRestartGoesThroughTheChestRoomToTheMainMenu) {
    RewardKey::Gain(3);
    OpenMenu(4);
    TakeOpened();
    PressFocused();
    EXPECT_EQ(LevelManager::CurrentEX(), 1);
    Step(5);
    EXPECT_EQ(TakeOpened(), (std::vector<std::string>{"ChestRoom", "MainMenu"}));
    EXPECT_EQ(round.newGames, 1);
    EXPECT_EQ(Opened<BaseView>(UIInfo::ChestRoom), nullptr);
    EXPECT_EQ(Opened<BaseView>(UIInfo::DeadMenu), nullptr);
}

TEST_F(DeadMenuTest, TheBackKeyDoesNotLeaveTheMenu) {
    OpenMenu(3);
    Input::QueueKey(Key::Escape, true);
    Step();
    Input::QueueKey(Key::Escape, false);
    Step(3);
    EXPECT_NE(Opened<DeadMenu>(UIInfo::DeadMenu), nullptr);
    EXPECT_EQ(round.newGames, 0);
}

// A board whose template lost its parts must not hold the player: it says so and goes on.
TEST_F(DeadMenuTest, BoardsBuiltWithoutTheirButtonsLogAndGoOnToTheMainMenu) {
    const struct {
        const UIData* view;
        void (*build)(GameObject&);
    } cases[] = {
        {&UIInfo::DeadMenu, [](GameObject& root) { root.AddComponent<DeadMenu>(); }},
        {&UIInfo::Rankboard, [](GameObject& root) { root.AddComponent<Rankboard>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view->name);
        Rank(1);
        Templates::Register("UI/" + c.view->path, c.build);
        const int before = round.newGames;
        ui->ShowUIWithEnter(*c.view);
        StepSeconds(3);
        EXPECT_EQ(Opened<BaseView>(*c.view), nullptr);
        EXPECT_NE(Opened<EnteredView>(UIInfo::MainMenu), nullptr);
        EXPECT_EQ(round.newGames, before + 1);
        EXPECT_EQ(LevelManager::CurrentEX(), 0) << "a board pays only a place it has a row for";
        ui->CloseUI(UIInfo::MainMenu);
        Step();
    }
}

}  // namespace
}  // namespace mobtown::content
