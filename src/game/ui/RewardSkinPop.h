// The reward pop-up the main menu opens for an achievement's reward (a skin or a bag, already
// unlocked): the reward on its stage, the achievement's text, and a button to wear it at once.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "game/data/AchievementData.h"
#include "game/ui/PanelAnimView.h"

namespace mobtown {

class Selectable;
class Text;
class ToggleActive;
class UIBagModel;
class UISkinModel;

class RewardSkinPop : public PanelAnimView {
public:
    AchievementRewardType rewardType = AchievementRewardType::Skin;
    int32_t rewardID = 0;
    /// On: the skin's look; off: the bag's.
    WeakRef<ToggleActive> rewardToggle;
    WeakRef<UISkinModel> skinModel;
    WeakRef<UIBagModel> bagModel;
    WeakRef<Text> achievementText;
    /// The "wear it" button; it has the focus while the pop-up waits.
    WeakRef<Selectable> UseButton;
    /// Run once after the pop-up has closed, then forgotten; the opener sets it.
    std::function<void()> nextAction;

    /// Shows the achievement's reward and text.
    void SetInfo(const AchievementRecord& achievement);
    /// Wears the reward now, then closes with the hide clip.
    void OnUseButtonClick();
    /// Puts on the skin or bag `rewardID`: the looks given up return to the opponents' pools, the
    /// worn ones leave them, the player's crowd is re-dressed and no opponent keeps looking like
    /// the player.
    static void Wear(AchievementRewardType rewardType, int32_t rewardID);

    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
    /// The hide clip ended: the pop-up closes, then nextAction runs.
    void OnHideAnimEnd() override;
};

}  // namespace mobtown
