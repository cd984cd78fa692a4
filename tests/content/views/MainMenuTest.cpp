// The main menu and its pop-ups, played through the keys as a player (or the autoplay) does: the
// pop-up chain before the buttons turn on, the focus on what comes next, start, start big for a
// video, the settings and the quit pop-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuFixture.h"
#include "content/scenarios/CrowdScenario.h"
#include "engine/app/App.h"
#include "engine/ui/Text.h"
#include "game/crowd/LooterBellWether.h"
#include "game/foundation/ToggleActive.h"
#include "game/progression/GamePoint.h"
#include "game/progression/UserLocalData.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/MainMenu.h"
#include "game/ui/QuitMenu.h"
#include "game/ui/RankUpgradePop.h"
#include "game/ui/RewardSkinPop.h"
#include "game/ui/SettingMenu.h"
#include "game/ui/UIInfo.h"

namespace mobtown::content {
namespace {

// Drives the main menu from its opening to the moment its buttons work. A test first prepares what
// the menu looks at (the level-up flag, the host's answers, the balance), then calls EnterMenu and
// runs frames. The menu's canInteraction flag marks the end of the pop-up chain, so tests about
// the buttons wait for it with UntilButtonsOn before they press a key.
class MainMenuFlow : public MenuFixture {
protected:
    // Runs no frame itself, so a test can still look at the menu as it was on opening, or time the
    // first pop-up from this point.
    MainMenu& EnterMenu() {
        ui->ShowUIWithEnter(UIInfo::MainMenu);
        MainMenu* menu = Open<MainMenu>(UIInfo::MainMenu);
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    /// Frames until the menu's buttons are on (a few seconds at most).
    void UntilButtonsOn(const MainMenu& menu) {
        // The limit is game time, so a menu that never gets ready ends in the failed check below
        // and not in an endless loop.
        const double start = Time::time();
        while (!menu.canInteraction && Time::time() - start < 5) Frames(1);
        ASSERT_TRUE(menu.canInteraction);
    }
    // Uses the state in the hierarchy, so the button also counts as hidden when one of its parents
    // is off.
    bool StartBigShown(const MainMenu& menu) const { return menu.StartBigGO->activeInHierarchy(); }
};

TEST_F(MainMenuFlow, WithNothingToShowTheButtonsTurnOnOnceTheCoverLiftsAndStartHasTheFocus) {
    ui->IsCutTo = true;  // the switch back from a round is still behind the cover
    MainMenu& menu = EnterMenu();
    // Two frames are enough once the cover is gone, as the end of this test shows, so ten frames
    // with the buttons still off prove that the cover is what holds them back.
    Frames(10);
    EXPECT_FALSE(menu.canInteraction);
    EXPECT_FALSE(menu.StartButton->interactable()) << "shown off while the menu is not ready";
    ui->IsCutTo = false;
    Frames(2);
    EXPECT_TRUE(menu.canInteraction);
    EXPECT_EQ(Open<RankUpgradePop>(UIInfo::UpgradePop), nullptr);
    EXPECT_EQ(FocusedName(), "Start");
}

TEST_F(MainMenuFlow, TheLevelUpPopUpComesFirstAndTheButtonsOnlyAfterItEachAfterAGap) {
    // The same level is used below as the index into levelInfos, so the two numbers must change
    // together.
    LevelManager::SetPlayerLevel(4);
    LevelManager::SetShouldShowLevelUpgrade(true);
    MainMenu& menu = EnterMenu();
    // Stops 0.05 s short of the gap. The next 0.1 s carries the clock about 0.05 s past it, so the
    // pop-up is caught between the two checks.
    Seconds(MainMenu::kPopDelay - 0.05);
    EXPECT_EQ(Open<RankUpgradePop>(UIInfo::UpgradePop), nullptr) << "not before the gap";
    Seconds(0.1);
    RankUpgradePop* pop = Open<RankUpgradePop>(UIInfo::UpgradePop);
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(LevelManager::ShouldShowLevelUpgrade()) << "shown once";
    EXPECT_FALSE(menu.canInteraction);
    const LevelItem& level = levels->levelInfos[4];
    // The expected text comes from the game's own InfoText, so this line checks that the right
    // level was used. The line break is checked separately below.
    EXPECT_EQ(pop->RankInfoText->text, RankUpgradePop::InfoText(level.Suffix, level.Title));
    EXPECT_NE(pop->RankInfoText->text.find('\n'), std::string::npos);
    EXPECT_EQ(audio->PlayCount(SoundType::LevelUp), 1);
    EXPECT_EQ(FocusedName(), "Ok") << "the pop-up's button waits for the player";

    // A second level-up came meanwhile: the chain looks again and shows it a gap after the first.
    LevelManager::SetShouldShowLevelUpgrade(true);
    // The back key goes to the pop-up on top, not to the menu (no quit pop-up).
    Press(Key::Escape);
    while (Open<RankUpgradePop>(UIInfo::UpgradePop)) Frames(1);
    // Taken on the first frame in which the pop-up is gone, so the gap is measured from the end of
    // its hide clip and not from the key press. The tolerance of 0.05 s allows for time moving in
    // whole frames.
    const double closed = Time::time();
    EXPECT_EQ(Open<QuitMenu>(UIInfo::QuitMenu), nullptr);
    while (!Open<RankUpgradePop>(UIInfo::UpgradePop) && Time::time() - closed < 2) Frames(1);
    EXPECT_NEAR(Time::time() - closed, MainMenu::kPopDelay, 0.05) << "the next pop-up a gap later";
    EXPECT_FALSE(menu.canInteraction);

    // With nothing more to show, the buttons turn on as the last pop-up closes.
    PressFocused();
    // Looks at every frame while the pop-up is still open, its hide clip included. No extra frame
    // runs after the loop, so the buttons must turn on in the same frame in which the pop-up goes.
    while (Open<RankUpgradePop>(UIInfo::UpgradePop)) {
        EXPECT_FALSE(menu.canInteraction);
        Frames(1);
    }
    EXPECT_TRUE(menu.canInteraction);
    EXPECT_EQ(FocusedName(), "Start");
    EXPECT_EQ(audio->PlayCount(SoundType::LevelUp), 2);
}

TEST_F(MainMenuFlow, ALevelUpPopUpThatCannotBeMadeLeavesNoDeadEnd) {
    // Only this test loses the template, since SetUp registers all of them again for the next one.
    Templates::Unregister("UI/" + UIInfo::UpgradePop.path);
    LevelManager::SetShouldShowLevelUpgrade(true);
    MainMenu& menu = EnterMenu();
    Seconds(MainMenu::kPopDelay + 0.05);
    EXPECT_TRUE(menu.canInteraction);
    // The flag is used up even though nothing was shown, so it cannot ask for the same pop-up
    // again.
    EXPECT_FALSE(LevelManager::ShouldShowLevelUpgrade());
    EXPECT_EQ(FocusedName(), "Start");
}

TEST_F(MainMenuFlow, StartClosesTheMenuAndStartsTheRoundOnce) {
    MainMenu& menu = EnterMenu();
    UntilButtonsOn(menu);
    PressFocused();
    EXPECT_EQ(Open<MainMenu>(UIInfo::MainMenu), nullptr);
    EXPECT_EQ(round.calls, std::vector<std::string>{"StartGame"});
    // Called directly, because the menu is closed and there is no focused button left to press.
    menu.OnStartButtonClick();
    EXPECT_EQ(round.calls.size(), 1u) << "a closed menu starts nothing more";
}

TEST_F(MainMenuFlow, AWatchedStartBigVideoGivesTenMoreAndHidesTheButtonUntilTheNextVisit) {
    host->answers["internalIsVideoAdsReady"] = true;
    MainMenu& menu = EnterMenu();
    UntilButtonsOn(menu);
    // 0.9 s and then 0.2 s more put one check on each side of the one-second mark.
    Seconds(0.9);
    EXPECT_FALSE(StartBigShown(menu)) << "looked for after a second";
    Seconds(0.2);
    EXPECT_TRUE(StartBigShown(menu));
    EXPECT_EQ(FocusedName(), "Start") << "start stays the next step";

    Press(Key::Up);
    ASSERT_EQ(FocusedName(), "StartBig");
    PressFocused();
    EXPECT_EQ(host->CountOf("internalShowVideoAds"), 1);
    // The fixture delivers host callbacks in a hook ahead of the scene's update, so frames have to
    // run before the result can be checked.
    ScriptedHost::Raise("VideoAdsClosedCallBack");
    Frames(2);
    EXPECT_EQ(round.calls, std::vector<std::string>{"StartBig"});
    EXPECT_FALSE(StartBigShown(menu));
    EXPECT_EQ(FocusedName(), "Start") << "the focus leaves the hidden button";
    // The host still answers that a video is ready, so only the menu's own memory of this visit
    // can keep the button hidden.
    Seconds(3);
    EXPECT_FALSE(StartBigShown(menu)) << "once a visit, though a video is still ready";
    menu.ChangeBySkinMenu(false);
    EXPECT_FALSE(StartBigShown(menu)) << "not even when leaving the skin menu looks again";

    // Closing and entering again is what starts a new visit. The wait of 1.1 s below then passes
    // the one-second mark once more.
    ui->CloseUI(UIInfo::MainMenu);
    MainMenu& again = EnterMenu();
    UntilButtonsOn(again);
    Seconds(1.1);
    EXPECT_TRUE(StartBigShown(again)) << "offered again on the next visit";
}

TEST_F(MainMenuFlow, ASkippedStartBigVideoGivesNothingAndTheOfferStays) {
    host->answers["internalIsVideoAdsReady"] = true;
    MainMenu& menu = EnterMenu();
    UntilButtonsOn(menu);
    Seconds(1.1);
    // Calls the handler directly, so the focus stays out of this test.
    menu.OnStartBigButtonClick();
    ScriptedHost::Raise("VideoAdsSkippedCallBack");
    Frames(2);
    EXPECT_TRUE(round.calls.empty());
    EXPECT_TRUE(StartBigShown(menu));
    // The first skip came while a video was ready and the offer stayed. The second comes with none
    // ready and the button goes, so the menu must ask the host again after a skip.
    host->answers["internalIsVideoAdsReady"] = false;
    menu.OnStartBigButtonClick();
    ScriptedHost::Raise("VideoAdsSkippedCallBack");
    Frames(2);
    EXPECT_FALSE(StartBigShown(menu)) << "no video ready any more";
}

TEST_F(MainMenuFlow, WithoutAHostNoVideoIsReadyAndStartBigNeverShows) {
    // Takes away the scripted host that SetUp installed. It has to happen before the menu opens,
    // so that the menu never sees a host.
    Platform::Reset();
    MainMenu& menu = EnterMenu();
    UntilButtonsOn(menu);
    Seconds(4);
    EXPECT_FALSE(StartBigShown(menu));
}

TEST_F(MainMenuFlow, BackOpensTheQuitPopUpBackAgainStaysAndQuitEndsTheProgram) {
    MainMenu& menu = EnterMenu();
    UntilButtonsOn(menu);
    Press(Key::Escape);
    ASSERT_NE(Open<QuitMenu>(UIInfo::QuitMenu), nullptr);
    EXPECT_EQ(FocusedName(), "Quit");
    Press(Key::Escape);
    // Gives the hide clip time to end, since the pop-up still counts as open while the clip plays.
    Seconds(0.3);
    EXPECT_EQ(Open<QuitMenu>(UIInfo::QuitMenu), nullptr);
    EXPECT_FALSE(App::QuitRequested());
    EXPECT_EQ(FocusedName(), "Start") << "the focus comes back to the menu";

    Press(Key::Escape);
    PressFocused();
    EXPECT_TRUE(App::QuitRequested());
    // The request lives in App's static state, which the fixture's TearDown does not touch, so it
    // would carry over into later tests.
    App::ClearQuitRequest();
}

TEST_F(MainMenuFlow, TheSettingsSwitchSoundAndMusicOffAndOnAndKeepThem) {
    MainMenu& menu = EnterMenu();
    UntilButtonsOn(menu);
    Press(Key::Down);
    ASSERT_EQ(FocusedName(), "Settings");
    PressFocused();
    auto* settings = Open<SettingMenu>(UIInfo::SettingMenu);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(FocusedName(), "Sound");
    EXPECT_TRUE(settings->SoundToggle->IsOn());
    PressFocused();
    EXPECT_FALSE(AudioManager::SoundOn());
    EXPECT_FALSE(settings->SoundToggle->IsOn()) << "the button reads Off";

    // The music is started while it is still switched on, so that switching it off has something
    // to stop.
    audio->PlayBGM();
    Press(Key::Down);
    ASSERT_EQ(FocusedName(), "Music");
    PressFocused();
    EXPECT_FALSE(AudioManager::MusicOn());
    EXPECT_FALSE(audio->BGMAudioSource->isPlaying()) << "the music stops at once";
    PressFocused();
    EXPECT_TRUE(AudioManager::MusicOn());
    EXPECT_TRUE(audio->BGMAudioSource->isPlaying()) << "and starts again";

    Press(Key::Escape);
    Seconds(0.3);
    EXPECT_EQ(Open<SettingMenu>(UIInfo::SettingMenu), nullptr);
    // Closing the pop-up must not undo the choice. Opening it again below shows that the toggle is
    // set from the stored value.
    EXPECT_FALSE(AudioManager::SoundOn()) << "kept in the store";
    ui->ShowUIWithEnter(UIInfo::SettingMenu);
    EXPECT_FALSE(Open<SettingMenu>(UIInfo::SettingMenu)->SoundToggle->IsOn()) << "shown as stored";
}

TEST_F(MainMenuFlow, AddCoinPaysAHundredAndTheMenusCoinLabelShowsTheBalance) {
    GamePoint::SetPoint(40);
    MainMenu& menu = EnterMenu();
    GamePointUI* label = menu.GetComponentInChildren<GamePointUI>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->currentPoint, 40);
    // 40 + 100 = 140. No frame runs before the checks, so the label has to follow the balance
    // within the call itself.
    menu.AddCoin();
    EXPECT_EQ(GamePoint::Point(), 140);
    EXPECT_EQ(label->currentPoint, 140);
}

// Adds a player crowd to the menu scene, for pop-ups whose buttons change the player's group or
// what it wears. The crowd lives in the fixture's scene, so it is built after the base SetUp and
// released before the base TearDown destroys that scene.
class MenuPops : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        crowds = std::make_unique<CrowdScenario>(*scene);
        player = &crowds->AddGroup(0, {0, 0, 0}, 3, 10, 10);
    }
    void TearDown() override {
        crowds.reset();
        MenuFixture::TearDown();
    }
    std::unique_ptr<CrowdScenario> crowds;
    LooterBellWether* player = nullptr;
};

TEST_F(MenuPops, TheLevelUpPopUpGivesThePlayerTheHeldBackMemberAsItClosesThenRunsItsNextAction) {
    ui->ShowUIWithEnter(UIInfo::UpgradePop);
    auto* pop = Open<RankUpgradePop>(UIInfo::UpgradePop);
    ASSERT_NE(pop, nullptr);
    int next = 0;
    pop->nextAction = [&] { ++next; };
    const int before = player->GroupSize();
    // A press runs two frames, which is enough for the new member to arrive but not for the hide
    // clip to end, so the next action must still be waiting.
    PressFocused();
    EXPECT_EQ(player->GroupSize(), before + 1) << "as the hide clip starts";
    EXPECT_EQ(next, 0);
    PressFocused();  // a second press during the hide clip does nothing
    Seconds(0.3);
    EXPECT_EQ(player->GroupSize(), before + 1);
    EXPECT_EQ(next, 1) << "once, after the pop-up closed";
    EXPECT_EQ(Open<RankUpgradePop>(UIInfo::UpgradePop), nullptr);
}

TEST_F(MenuPops, TheRewardPopUpShowsTheRewardAndWearsItOnlyWhenAsked) {
    // One row is one reward and one answer. Bag 22 accepted leaves skin 10 and bag 22, skin 23
    // accepted leaves skin 23 and bag 10, and skin 23 declined leaves both at 10.
    struct Case {
        AchievementRewardType type;
        bool wear;
        int skin, bag;  // what the player wears afterwards
    };
    const Case cases[] = {
        {AchievementRewardType::Bag, true, 10, 22},
        {AchievementRewardType::Skin, true, 23, 10},
        {AchievementRewardType::Skin, false, 10, 10},
    };
    for (const Case& c : cases) {
        // All rows share one scene and one store, so both the stored ids and the crowd's looks go
        // back to 10 before each row. Otherwise the bag from the first row would still be worn in
        // the second.
        UserLocalData::SetSkinID(10);
        UserLocalData::SetBagID(10);
        player->SetPlayerInfo(0, 10, 10, false);
        ui->ShowUIWithEnter(UIInfo::RewardPop);
        auto* pop = Open<RewardSkinPop>(UIInfo::RewardPop);
        ASSERT_NE(pop, nullptr);
        AchievementRecord record;
        record.rewardType = c.type;
        record.rewardID = c.type == AchievementRewardType::Bag ? 22 : 23;
        record.Content = "Win three rounds in a row";
        pop->SetInfo(record);
        int next = 0;
        pop->nextAction = [&] { ++next; };
        EXPECT_EQ(pop->achievementText->text, "Win three rounds in a row");
        EXPECT_EQ(pop->rewardToggle->IsOn(), c.type == AchievementRewardType::Skin) << "skin or bag look";
        EXPECT_EQ(FocusedName(), "Use");
        // Moves the focus from Use to the button that declines, so the same Enter press below
        // serves both answers.
        if (!c.wear) Press(Key::Right);
        PressFocused();
        Seconds(0.3);
        EXPECT_EQ(Open<RewardSkinPop>(UIInfo::RewardPop), nullptr);
        EXPECT_EQ(next, 1);
        EXPECT_EQ(UserLocalData::SkinID(), c.skin);
        EXPECT_EQ(UserLocalData::BagID(), c.bag);
        // The store and the crowd are checked separately, because a stored id alone would not show
        // that the living crowd had changed its looks.
        EXPECT_EQ(player->SkinID, c.skin) << "the player's crowd wears it at once";
        EXPECT_EQ(player->BagID, c.bag);
    }
}

}  // namespace
}  // namespace mobtown::content
