// The death menu: who ate the player's crowd, its final place and a small experience reward,
// then back to the main menu (or to the chest room when the key set is full).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/flow/SequenceScheduler.h"
#include "game/platform/AdsTypes.h"
#include "game/ui/BaseView.h"

namespace mobtown {

class Button;
class Text;

class DeadMenu : public BaseView, public IInterstitialCallBack {
public:
    /// Seconds between two parts of the reveal.
    static constexpr float kRevealInterval = 0.2f;

    /// The menu's parts, shown one after another as each plays its clip; the last holds the
    /// buttons.
    std::vector<Animation*> showAnims;
    /// Experience paid on restart.
    int32_t RewardEX = 0;
    Text* RewardEXText = nullptr;
    Text* KillerNameText = nullptr;
    Text* RankText = nullptr;
    Button* RestartBtn = nullptr;
    Button* MainMenuBtn = nullptr;
    /// The buttons answer only while true: from the end of the reveal until one was pressed.
    bool canInteraction = false;

    /// Called by the round once the menu has opened: the killer's name, the player's place and
    /// the experience paid on restart.
    virtual void SetInfo(const std::string& killerName, int32_t rank, int32_t rewardEX);

    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
    void Back(const std::any&, ViewFinish) override {}
    void OnInterstitialClosed() override {}

    /// Pays RewardEX, then the chest room when the key set is full, else the main menu.
    void OnRestartButtonClick();
    /// Back to the main menu without the experience.
    void ToMainMenu();

    bool WantsFrameUpdates() const override { return false; }

private:
    Sequence Reveal();
    /// Takes the one press the menu answers; false when it is not the time for one.
    bool TakePress();
};

}  // namespace mobtown
