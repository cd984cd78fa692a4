/*
 * Returns to the main menu one frame after entry, with a flag that lets only the first call of
 * ToMainMenu through.
 */
#include "game/screens/ProgressReward.h"

#include "engine/core/Log.h"
#include "game/screens/ReturnToMainMenu.h"

namespace mobtown {

void ProgressReward::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    // A flag left over from an earlier entry would make ToMainMenu return at once and keep the
    // view open.
    leaving = false;
    BaseView::OnEnter(parm, enterFinish);
    Log::Info("progress reward: not built yet, passing on");
    StartSequence(*this, LeaveNextFrame());
}

Sequence ProgressReward::LeaveNextFrame() {
    co_await NextFrame{};
    ToMainMenu();
}

void ProgressReward::ToMainMenu() {
    if (leaving) return;
    leaving = true;
    ReturnToMainMenu(*this);
}

}  // namespace mobtown
