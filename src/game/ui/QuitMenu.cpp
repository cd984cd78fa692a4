/*
 * Hands a click on the confirm button to the quitApplication callback, and gives that button the
 * focus on entry.
 */
#include "game/ui/QuitMenu.h"

#include "engine/core/Log.h"
#include "game/ui/ViewFocus.h"

namespace mobtown {

void QuitMenu::QuitGame() {
    if (!canInteraction) return;
    if (!quitApplication) {
        Log::Warning("the quit pop-up has no way to end the program");
        return;
    }
    // Cleared before the call, so a further click returns at the top.
    canInteraction = false;
    quitApplication();
}

void QuitMenu::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    PanelAnimView::OnEnter(parm, enterFinish);
    ViewFocus::Focus(QuitButton.Get());
}

}  // namespace mobtown
