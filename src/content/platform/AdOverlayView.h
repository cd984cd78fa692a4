// Draws the desktop host's advert card on a canvas over everything else, and lets the player
// press its one button: a click, Enter or the controller's A (the button has the focus), or the
// back key (Escape). The card's backdrop takes every click, so nothing under it is touched.
// Headless, or when the autopilot plays, it waits out the countdown and closes the card itself,
// as a patient player would.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace mobtown {
class Button;
class Canvas;
class Text;
}  // namespace mobtown

namespace mobtown::content {

class DemoHost;

class AdOverlayView : public Component {
public:
    /// The canvas order of the card: above every view of the game.
    static constexpr int kSortOrder = 30000;

    /// The host whose card this shows. The view keeps it for the scene's life and, when the
    /// scene ends, takes it from the bridge with its analytics written out.
    std::shared_ptr<DemoHost> host;
    /// Closes the card once the countdown has run, with no player (headless, the autopilot).
    bool answerByItself = false;

    /// Builds the card's canvas (hidden until a card shows) and the scene's event system if it
    /// has none.
    void Awake() override;
    /// Takes the back key while a card shows, before any update hears it, as a phone's advert
    /// does: the card is pressed and the game's views never see the key. Run in the frame's
    /// pre-update phase, after input.
    void TakeBackKey();
    /// Runs the card's countdown on real time and brings the card up to date.
    void Update() override;
    void OnDestroy() override;

    /// The card's button on the screen, in pixels from the bottom-left corner.
    Rect ButtonScreenRect() const;
    Canvas* canvas() const { return canvas_; }

private:
    void Finish();

    Canvas* canvas_ = nullptr;
    Text* title_ = nullptr;
    Text* line_ = nullptr;
    Text* countdown_ = nullptr;
    Text* label_ = nullptr;
    Button* button_ = nullptr;
    bool shown_ = false;
};

}  // namespace mobtown::content
