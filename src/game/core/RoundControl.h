// What the screens ask of the round. The round controller sits at the top of the game and
// drives the views; the views sit below it and reach it only through this interface.
#pragma once

namespace mobtown {

class RoundControl {
public:
    virtual ~RoundControl() = default;

    /// The loader's bar is full: music, the main menu, the first round prepared.
    virtual void RealStartGame() = 0;
    /// The main menu's start button, right after it opened the HUD.
    virtual void StartGame() = 0;
    /// The start-big video was watched: ten more members for the player at once.
    virtual void StartBig() = 0;
    /// A finished round's boards go back to the main menu: the next round is prepared.
    virtual void CreateNewGame() = 0;
    /// The HUD's break panel: the player continues.
    virtual void FinishIntermission() = 0;
    /// The extra-time video was watched.
    virtual void GainExtTime() = 0;
    /// The extra-time offer was declined or ran out.
    virtual void GiveUpExtTime() = 0;
    /// The "paused" panel shown after the window lost its focus: the player continues.
    virtual void ContinueAfterPause() = 0;
    /// The round's stage for analytics tags: 1 to 5.
    virtual int GetStage() const = 0;

    /// The scene's round controller, or none (a sandbox, a test without one).
    static RoundControl* Current() { return current_; }
    static void SetCurrent(RoundControl* control) { current_ = control; }

private:
    static inline RoundControl* current_ = nullptr;
};

}  // namespace mobtown
