// The in-round HUD: the clock, the kill count, the countdowns before the break and the end, the
// break panel, the time-out panel with its extra-time offer, and the "paused" panel shown when
// the window lost its focus. The round controller keeps the time and calls the display
// operations; the HUD calls back through RoundControl.
#pragma once

#include <any>

#include "game/ui/BaseView.h"

namespace mobtown {

class GameMenu : public BaseView {
public:
    /// Every whole-second change of the clock.
    virtual void UpdateTimeShow(float remainTime);
    /// 65 to 61 seconds left (`isBreak`) and 5 to 1 seconds left.
    virtual void ShowWarningCountdown(float remainTime, bool isBreak);
    /// 60 seconds left: the break starts.
    virtual void ShowIntermission();
    /// The clock reached 0; `canGainTime`: an extra-time chance is left and a video is ready.
    virtual void ShowTimeRunOut(bool canGainTime);
    /// The player first moved.
    virtual void HideFingerGuide();
    /// The window lost its focus during the round (`paused`), or the round went on again.
    virtual void ShowPaused(bool paused);
};

}  // namespace mobtown
