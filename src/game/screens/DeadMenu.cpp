/*
 * Reveals the death menu part by part, then accepts a single press that leads away. OnEnter starts
 * Reveal, which raises canInteraction at its end; both exits go through TakePress, which lowers it
 * again. Restart pays the experience and may lead to the chest room, while the other exit pays
 * nothing.
 */
#include "game/screens/DeadMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneObjectExtension.h"
#include "game/progression/LevelManager.h"
#include "game/progression/RewardKey.h"
#include "game/screens/ChestRoom.h"
#include "game/screens/ReturnToMainMenu.h"
#include "game/ui/UIInfo.h"

namespace mobtown {

void DeadMenu::SetInfo(const std::string& killerName, int32_t rank, int32_t rewardEX) {
    if (KillerNameText) KillerNameText->text = killerName;
    if (RankText) RankText->text = GameUtility::GetRankStr(rank);
    RewardEX = rewardEX;
    if (RewardEXText) RewardEXText->text = "Reward : " + GameUtility::NumberToString(rewardEX);
}

void DeadMenu::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    // Stays false through the whole reveal, so a click on a part already shown is ignored although
    // its button is interactable.
    canInteraction = false;
    for (Button* button : {RestartBtn, MainMenuBtn})
        if (button) button->SetInteractable(true);
    BaseView::OnEnter(parm, enterFinish);
    if (!RestartBtn) Log::Error("death menu: the template has no restart button");
    StartSequence(*this, Reveal());
}

Sequence DeadMenu::Reveal() {
    if (EventSystem* events = EventSystem::current()) events->SetSelected(nullptr);
    for (Animation* part : showAnims) SceneObjectExtension::SmartSetActive(part, false);
    for (Animation* part : showAnims) {
        // An empty slot costs no interval: three parts take 0.6 seconds, as the wait after the
        // last one counts too.
        if (!part) continue;
        SceneObjectExtension::SmartSetActive(part, true);
        part->Play();
        co_await Seconds{kRevealInterval};
    }
    // Raised before the check for the missing button, because ToMainMenu goes through TakePress
    // and would do nothing while this is false.
    canInteraction = true;
    if (!RestartBtn) {
        // Without its buttons the menu would hold the player forever: it goes back by itself,
        // once its entry is over.
        co_await NextFrame{};
        ToMainMenu();
        co_return;
    }
    if (EventSystem* events = EventSystem::current()) events->SetSelected(RestartBtn);
}

// Dropping the flag here makes the two buttons share one press: whichever comes first wins, and a
// second click in the same frame gets false.
bool DeadMenu::TakePress() {
    if (!canInteraction) return false;
    canInteraction = false;
    for (Button* button : {RestartBtn, MainMenuBtn})
        if (button) button->SetInteractable(false);
    if (EventSystem* events = EventSystem::current()) events->SetSelected(nullptr);
    return true;
}

void DeadMenu::OnRestartButtonClick() {
    // The press is taken before anything is paid, so a double click cannot add the experience
    // twice.
    if (!TakePress()) return;
    if (LevelManager* levels = LevelManager::Instance()) levels->AddEX(RewardEX);
    if (RewardKey::KeyFull()) {
        ShowUIWithEnter(UIInfo::ChestRoom, [](BaseView* view, const std::any&) {
            if (auto* room = dynamic_cast<ChestRoom*>(view)) room->NextToMainMenu();
        });
        CloseUI(ViewFinish{});
        return;
    }
    ReturnToMainMenu(*this, NewRoundAt::BeforeClose);
}

void DeadMenu::ToMainMenu() {
    if (!TakePress()) return;
    ReturnToMainMenu(*this, NewRoundAt::BeforeClose);
}

}  // namespace mobtown
