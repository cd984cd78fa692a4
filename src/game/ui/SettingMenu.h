// The settings pop-up of the main menu: sound effects and music, each on or off, kept in the
// settings store.
#pragma once

#include "engine/core/Object.h"
#include "game/ui/PanelAnimView.h"

namespace mobtown {

class Selectable;
class ToggleActive;

class SettingMenu : public PanelAnimView {
public:
    /// Each shows the switch's state (on: the `actives`, off: the `deactives`).
    WeakRef<ToggleActive> MusicToggle;
    WeakRef<ToggleActive> SoundToggle;
    /// The sound button; it has the focus when the pop-up opens.
    WeakRef<Selectable> SoundButton;

    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
    /// Flips the sound effects and shows the new state.
    void OnSoundToggleClick();
    /// Music on: switches it off and stops it; off: switches it on and starts it.
    void OnMusicToggleClick();

private:
    void Show();
};

}  // namespace mobtown
