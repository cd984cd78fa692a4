// The autoplay's hand on the screens: whatever button the top-most view put the keyboard focus
// on is what a player would press next, so the answerer presses it, with Enter through the
// frame's input as a key press arrives, once the focus has stood still for a moment. It knows no
// view: the views' focus is the choice. It waits while the cut-to cover is up or an advert card
// counts down, and says so in the log when a view waits for the player with nothing in focus.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace mobtown {
class BaseView;
class Canvas;
class Selectable;
}  // namespace mobtown

namespace mobtown::content {

class ScreenAnswerer : public Component {
public:
    /// Seconds the focus stays on one button before it is pressed: a player's look at the screen.
    float thinkSeconds = 0.5f;
    /// Seconds after a press before the same button, still in focus, is pressed again.
    float pressAgainSeconds = 1.5f;
    /// Seconds a view may wait for the player with nothing to press before the log says so.
    float deadEndSeconds = 4.0f;
    /// A canvas drawn over the views (the advert card): while it shows, nothing is pressed.
    WeakRef<Canvas> overlay;

    /// The button that will be pressed (the focus of the top-most view, if it can be pressed
    /// now); none while nothing waits for the player.
    Selectable* Choice() const;
    /// Presses made so far.
    int presses() const { return presses_; }

    void Update() override;

private:
    /// True while a cover or card is up and nothing should be pressed.
    bool Held() const;
    void WatchForDeadEnd(const BaseView* top);

    WeakRef<Selectable> watched_;
    float settled_ = 0;
    bool releaseNext_ = false;
    int presses_ = 0;
    WeakRef<BaseView> waitingView_;
    float waited_ = 0;
    bool deadEndLogged_ = false;
};

}  // namespace mobtown::content
