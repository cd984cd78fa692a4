/*
 * Runs the menu as a chain that begins in OnEnter with the buttons off. The chain waits for the
 * screen cover, then shows a due level-up and the waiting rewards, and ends by enabling the
 * buttons and polling for a start-big video. Each pop-up carries the chain on through its
 * nextAction, and one that fails to open is stepped over at once. The button handlers and the back
 * key check canInteraction, which SetCanInteraction keeps in step with the buttons' own state.
 */
#include "game/ui/MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Selectable.h"
#include "game/core/RoundControl.h"
#include "game/platform/AdsController.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/GamePoint.h"
#include "game/progression/LevelManager.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/RankUpgradePop.h"
#include "game/ui/RewardSkinPop.h"
#include "game/ui/SkinTip.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIManager.h"
#include "game/ui/ViewFocus.h"

namespace mobtown {

void MainMenu::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    BaseView::OnEnter(parm, enterFinish);
    SetCanInteraction(false);
    canStartBig = true;
    if (GameObject* big = StartBigGO.Get()) big->SetActive(false);
    // The settlement runs before the waiting list is read; the other order would take the list as
    // it stood before this round was settled.
    AchievementManager::RoundSettlement();
    waitShowAchievementID = AchievementManager::GetWaitRewardList();
    AchievementManager::SetShouldTipSkinOnMainMenu(!waitShowAchievementID.empty());
    if (SkinTip* tip = skinTip.Get()) tip->CheckShouldShowSkinTip();
    skinMenuOpen = false;
    StartSequence(*this, WaitCutToThenPop());
}

Sequence MainMenu::WaitCutToThenPop() {
    // The pop-ups wait for the cover of the switch back from the round to lift.
    co_await Until{[] {
        // Without a UI manager the wait ends at once, so the chain still reaches the step that
        // enables the buttons.
        const UIManager* ui = UIManager::Instance();
        return !ui || !ui->IsCutTo;
    }};
    ShowRankUpgradePop();
}

// Also the level-up pop-up's nextAction. By then the flag is cleared, so this second pass goes on
// to the rewards unless another level-up has been flagged meanwhile.
void MainMenu::ShowRankUpgradePop() {
    if (LevelManager::ShouldShowLevelUpgrade())
        StartSequence(*this, RankUpgradeAfterDelay());
    else
        ShowAchievementRewardPop();
}

namespace {
// Opens the pop-up with its enter and answers the instance now open, or null.
template <typename Pop>
Pop* OpenPop(const UIData& pop) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    ui->ShowUIWithEnter(pop);
    return ui->GetOpenedView<Pop>(pop);
}
}  // namespace

Sequence MainMenu::RankUpgradeAfterDelay() {
    co_await Seconds{kPopDelay};
    // Cleared before the pop-up opens; left set, it would make ShowRankUpgradePop show the same
    // level-up again and the chain would not move on.
    LevelManager::SetShouldShowLevelUpgrade(false);
    auto* pop = OpenPop<RankUpgradePop>(UIInfo::UpgradePop);
    if (!pop) {
        // A pop-up that could not be made must not leave the menu with its buttons off.
        Log::Warning("the level-up pop-up {0} did not open", UIInfo::UpgradePop.path);
        ShowAchievementRewardPop();
        co_return;
    }
    // The callback holds a weak reference, so a pop-up that outlives the menu does nothing here.
    WeakRef<MainMenu> self(this);
    pop->nextAction = [self] {
        if (self) self->ShowRankUpgradePop();
    };
}

void MainMenu::ShowAchievementRewardPop() {
    if (!waitShowAchievementID.empty()) {
        StartSequence(*this, AchievementRewardAfterDelay());
        return;
    }
    SetCanInteraction(true);
    // A check from an earlier visit may still be polling; stopping it keeps a single poll running.
    StopSequence(startBigCheck_);
    startBigCheck_ = StartSequence(*this, StartBigCheck());
}

Sequence MainMenu::AchievementRewardAfterDelay() {
    co_await Seconds{kPopDelay};
    const int32_t id = waitShowAchievementID.front();
    // The id leaves the list before it is looked up, so an unknown one is skipped instead of met
    // again. With 3 and 7 waiting, 3 is taken first, then 7, and the empty list turns the buttons
    // on.
    waitShowAchievementID.erase(waitShowAchievementID.begin());
    const AchievementRecord* achievement = AchievementManager::GetAchievement(id);
    if (!achievement) {
        Log::Warning("no achievement {0} to show the reward of", id);
        ShowAchievementRewardPop();
        co_return;
    }
    // Called before the pop-up is opened, so a pop-up that fails to open does not skip it.
    AchievementManager::AchievementReward(id);
    Log::Info("show reward achievement id {0}", id);
    auto* pop = OpenPop<RewardSkinPop>(UIInfo::RewardPop);
    if (!pop) {
        Log::Warning("the reward pop-up {0} did not open", UIInfo::RewardPop.path);
        ShowAchievementRewardPop();
        co_return;
    }
    pop->SetInfo(*achievement);
    WeakRef<MainMenu> self(this);
    pop->nextAction = [self] {
        if (self) self->ShowAchievementRewardPop();
    };
}

// Polls until the button has been shown once. While the skin menu is open CheckVideoState is not
// called, so the poll cannot bring the button up behind it.
Sequence MainMenu::StartBigCheck() {
    co_await Seconds{kStartBigCheckInterval};
    while (skinMenuOpen || !CheckVideoState()) co_await Seconds{kStartBigCheckInterval};
}

bool MainMenu::CheckVideoState() {
    const bool shown = canStartBig && AdsController::IsVideoAdsOK();
    if (GameObject* big = StartBigGO.Get()) big->SetActive(shown);
    return shown;
}

void MainMenu::SetCanInteraction(bool on) {
    canInteraction = on;
    for (const WeakRef<Selectable>& button : {StartButton, StartBigButton, SettingButton, SkinButton})
        if (Selectable* b = button.Get()) b->SetInteractable(on);
    if (on) FocusStart();
}

void MainMenu::FocusStart() { ViewFocus::Focus(StartButton.Get()); }

void MainMenu::Update() {
    if (!canInteraction || ViewFocus::Current()) return;
    const UIManager* ui = UIManager::Instance();
    // Lost focus is taken back only while this is the top view, so a view opened above the menu is
    // left alone.
    if (ui && ui->GetTopView() == this) FocusStart();
}

void MainMenu::Back(const std::any&, ViewFinish) {
    if (!canInteraction) return;
    ShowUIWithEnter(UIInfo::QuitMenu);
}

void MainMenu::OnStartButtonClick() {
    if (!canInteraction) return;
    // Turned off before closing starts, so a second press cannot start the round twice.
    SetCanInteraction(false);
    // The callback captures nothing of the menu and brings up the game view before it starts the
    // round.
    CloseUI([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::GameMenu);
        if (RoundControl* round = RoundControl::Current()) round->StartGame();
    });
}

void MainMenu::OnStartBigButtonClick() {
    if (!canInteraction) return;
    AdsController::PlayVideoAds(VideoADType::StartBig, this);
}

void MainMenu::OnVideoADClosed() {
    if (RoundControl* round = RoundControl::Current()) round->StartBig();
    // Keeps CheckVideoState from showing the button again until the next OnEnter resets the flag.
    // A skipped video leaves the flag set, so the offer stays.
    canStartBig = false;
    if (GameObject* big = StartBigGO.Get()) big->SetActive(false);
}

void MainMenu::OnVideoADSkipped() { CheckVideoState(); }

void MainMenu::OnSettingButtonClick() {
    if (!canInteraction) return;
    ShowUIWithEnter(UIInfo::SettingMenu);
}

void MainMenu::OnSkinButtonClick() {
    if (!canInteraction) return;
    // Returning here also avoids ChangeBySkinMenu, which would hide reactionGOs for a menu that
    // cannot open.
    if (!Templates::Contains("UI/" + UIInfo::SkinMenu.path)) {
        Log::Warning("no skin menu yet ({0})", UIInfo::SkinMenu.path);
        return;
    }
    ShowUIWithEnter(UIInfo::SkinMenu);
    ChangeBySkinMenu(true);
}

void MainMenu::ChangeBySkinMenu(bool skinMenuEnter) {
    skinMenuOpen = skinMenuEnter;
    for (const WeakRef<GameObject>& go : reactionGOs)
        if (GameObject* g = go.Get()) g->SetActive(!skinMenuEnter);
    if (skinMenuEnter) return;
    // Runs after the loop, so that the video's state decides whether the start-big button shows,
    // whatever the loop switched on.
    CheckVideoState();
    if (SkinTip* tip = skinTip.Get()) tip->CheckShouldShowSkinTip();
}

void MainMenu::PlayJellyAnim() { PlayAnim(jellyAnim.Get(), "jellyScale"); }

void MainMenu::AddCoin() {
    GamePoint::Gain(100);
    if (GamePointUI* label = GetComponentInChildren<GamePointUI>()) label->UpdateShow();
}

}  // namespace mobtown
