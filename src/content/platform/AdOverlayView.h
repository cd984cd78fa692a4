// Draws the desktop host's advert card over the whole screen and lets the player press its
// button with the mouse, Enter, Space or the back key (Escape). Headless, or when the autopilot
// plays, it waits out the countdown and closes the card itself, as a patient player would.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace mobtown {
class ScreenText;
}

namespace mobtown::content {

class DemoHost;

/// A rectangle in screen pixels, origin bottom-left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
};

class AdOverlayView : public Component {
public:
    /// The host whose card this shows. The view keeps it for the scene's life and, when the
    /// scene ends, takes it from the bridge with its analytics written out.
    std::shared_ptr<DemoHost> host;
    /// Closes the card once the countdown has run, with no player (headless, the autopilot).
    bool answerByItself = false;

    void Awake() override;
    /// Runs the card's countdown on real time and reads the player.
    void Update() override;
    /// Queues the card's quads under its texts.
    void LateUpdate() override;
    void OnDestroy() override;

    /// Where the card's button is on the screen now.
    static ScreenRect ButtonRect();

private:
    void Finish();
    void ShowTexts(bool on);

    ScreenText* title_ = nullptr;
    ScreenText* line_ = nullptr;
    ScreenText* countdown_ = nullptr;
    ScreenText* button_ = nullptr;
    Mesh quad_{"AdOverlayQuad"};
    Material backdrop_, card_, buttonOn_, buttonOff_;
};

}  // namespace mobtown::content
