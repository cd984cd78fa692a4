// The pop-up the back key opens on the main menu: leave the game, or stay.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/ui/PanelAnimView.h"

namespace mobtown {

class Selectable;

class QuitMenu : public PanelAnimView {
public:
    /// Ends the program; set by whoever runs it (the game cannot end the program itself).
    std::function<void()> quitApplication;
    /// The confirm button; it has the focus while the pop-up waits (back again stays).
    WeakRef<Selectable> QuitButton;

    /// The confirm button: the program ends after this frame.
    void QuitGame();
    void OnEnter(const std::any& parm, const ViewFinish& enterFinish) override;
};

}  // namespace mobtown
