// The rank board's level badge: the main menu's badge (the player's rank icon, experience bar and
// "7/20" text), whose bar fills as the board's experience is paid. A level-up fills the bar to the
// old level's requirement first, then switches the icon and fills from 0.
#pragma once

#include <cstdint>

#include "game/ui/MainMenuLevel.h"

namespace mobtown {

class RankboardLevel : public MainMenuLevel {
public:
    /// The values when the badge became active.
    int32_t startNeedEX = 0, startEX = 0, startLevel = 0;
    bool isAnim = false;
    bool hasUpgrade = false;
    bool firstStage = false;
    /// The first stage's share of the duration when the level changed.
    float durationRate = 0;
    /// Seconds of the whole fill, and the clock of the stage running.
    float duration = 0, timer = 0;

    /// Animates the bar from the values it remembered to the current ones, over `duration`
    /// seconds in all; called after the experience was added.
    void PlayGainEXAnim(float duration);

    /// Shows the badge as the main menu does and remembers it, with no animation.
    void OnEnable() override;
    void Update() override;
    bool WantsFrameUpdates() const override { return true; }

private:
    void ShowIcon(int32_t level);
    void ShowValue(int32_t value, int32_t need);
};

}  // namespace mobtown
