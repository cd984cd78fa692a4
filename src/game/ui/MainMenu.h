// The main menu between rounds. On every entry it first shows what the last round earned, one
// pop-up after another (a level-up, then each waiting achievement reward, 0.4 s before each), and
// only then turns its buttons on: start, start big (a rewarded video: ten more members), settings
// and skins. The back key opens the quit pop-up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/flow/SequenceScheduler.h"
#include "game/platform/AdsTypes.h"
#include "game/ui/BaseView.h"

namespace mobtown {

class Animation;
class GameObject;
class Selectable;
class SkinTip;

class MainMenu : public BaseView, public IVideoADCallBack {
public:
    /// Seconds before each pop-up of the chain opens.
    static constexpr float kPopDelay = 0.4f;
    /// Seconds between two looks for a ready start-big video.
    static constexpr float kStartBigCheckInterval = 1;

    /// False while the pop-ups run: every button and the back key are ignored (and the buttons
    /// shown disabled).
    bool canInteraction = false;
    /// Achievements whose rewards are still to be shown this visit, in order.
    std::vector<int32_t> waitShowAchievementID;
    /// The start-big button, shown only while its video may be offered and one is ready.
    WeakRef<GameObject> StartBigGO;
    /// The start-big video may still be offered before this round.
    bool canStartBig = true;
    bool skinMenuOpen = false;
    /// Hidden while the skin menu is open.
    std::vector<WeakRef<GameObject>> reactionGOs;
    /// Its clip "jellyScale" pulses the start button.
    WeakRef<Animation> jellyAnim;
    WeakRef<SkinTip> skinTip;
    /// The buttons, for the focus and for turning them on and off. Start takes the focus whenever
    /// the menu waits for the player.
    WeakRef<Selectable> StartButton, StartBigButton, SettingButton, SkinButton;

    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
    /// The back key: the quit pop-up (only while the buttons are on).
    void Back(const std::any& parm, ViewFinish closeFinish) override;

    void OnStartButtonClick();
    void OnStartBigButtonClick();
    void OnSettingButtonClick();
    void OnSkinButtonClick();
    /// The skin menu opens (true) or starts to close (false).
    void ChangeBySkinMenu(bool skinMenuEnter);
    /// Shows the start-big button exactly when a video is ready and it may still be offered.
    bool CheckVideoState();
    /// The level-up pop-up when one is due (after 0.4 s), else the achievement rewards.
    void ShowRankUpgradePop();
    /// The next waiting achievement reward (after 0.4 s); with none left, the buttons turn on.
    void ShowAchievementRewardPop();
    void PlayJellyAnim();
    /// 100 coins and the coin label under the menu refreshed (a test aid; no flow uses it).
    void AddCoin();

    void OnVideoADClosed() override;
    void OnVideoADSkipped() override;

    /// Gives the focus back to the start button when the menu waits for the player and the focus
    /// was lost (a pop-up over it closed, a button went away).
    void Update() override;

private:
    Sequence WaitCutToThenPop();
    Sequence RankUpgradeAfterDelay();
    Sequence AchievementRewardAfterDelay();
    Sequence StartBigCheck();
    void SetCanInteraction(bool on);
    void FocusStart();

    SequenceHandle startBigCheck_;
};

}  // namespace mobtown
