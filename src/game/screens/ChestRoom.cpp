/*
 * Passes the player on to another screen one frame after entry. OnEnter puts the destination back
 * to the death menu and starts the wait; the opener may choose another destination before that
 * frame comes, and ToNextMenu then opens the chosen screen and closes this view.
 */
#include "game/screens/ChestRoom.h"

#include "engine/core/Log.h"
#include "game/progression/SkinManager.h"
#include "game/screens/DeadMenu.h"
#include "game/screens/ReturnToMainMenu.h"
#include "game/ui/UIInfo.h"

namespace mobtown {

void ChestRoom::NextToDeadMenu(std::string killer, int32_t rank) {
    nextMenu = NextMenu::GameOver;
    killerName = std::move(killer);
    finalRank = rank;
}

void ChestRoom::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    leaving = false;
    // Reset ahead of the base call, which receives the opener's finish action; resetting
    // afterwards could wipe the destination that action sets.
    nextMenu = NextMenu::GameOver;
    BaseView::OnEnter(parm, enterFinish);
    Log::Info("chest room: not built yet, passing on");
    StartSequence(*this, LeaveNextFrame());
}

Sequence ChestRoom::LeaveNextFrame() {
    co_await NextFrame{};
    ToNextMenu();
}

void ChestRoom::ToNextMenu() {
    if (leaving) return;
    leaving = true;
    switch (nextMenu) {
        case NextMenu::GameOver: {
            // The callback carries its own copies, so it does not depend on this view, which is
            // closed right after the request.
            const std::string killer = killerName;
            const int32_t rank = finalRank;
            ShowUIWithEnter(UIInfo::DeadMenu, [killer, rank](BaseView* view, const std::any&) {
                if (auto* dead = dynamic_cast<DeadMenu*>(view)) dead->SetInfo(killer, rank, 1);
            });
            CloseUI(ViewFinish{});
            return;
        }
        case NextMenu::TimeRunOut:
            ShowUIWithEnter(UIInfo::Rankboard);
            CloseUI(ViewFinish{});
            return;
        case NextMenu::ProgressReward:
            if (const SkinManager* skins = SkinManager::Instance(); skins && skins->HasProgressReward()) {
                ShowUIWithEnter(UIInfo::ProgressReward);
                CloseUI(ViewFinish{});
                return;
            }
            // With no reward waiting, this destination ends at the main menu too.
            break;
        case NextMenu::MainMenu:
            break;
    }
    ReturnToMainMenu(*this, NewRoundAt::BeforeClose);
}

}  // namespace mobtown
