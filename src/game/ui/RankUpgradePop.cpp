/*
 * Fills the pop-up from the current level's record on entry and spreads the follow-up work over
 * the two stages of closing. The crowd gains its member as the hide starts, while the opener's
 * callback waits until the hide has ended. Managers and widgets are looked up at the time of use,
 * and a step whose object is absent is skipped.
 */
#include "game/ui/RankUpgradePop.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/platform/AudioManager.h"
#include "game/progression/LevelManager.h"
#include "game/ui/ViewFocus.h"

namespace mobtown {

std::string RankUpgradePop::InfoText(std::string_view suffix, std::string_view title) {
    std::string upper(title);
    // std::toupper is undefined for negative values other than EOF, hence the cast to unsigned
    // char first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return fmt::format("{0}\n{1}", suffix, upper);
}

void RankUpgradePop::OnEnter(const std::any& parm, const ViewFinish& enterFinish) {
    PanelAnimView::OnEnter(parm, enterFinish);
    if (const LevelManager* levels = LevelManager::Instance())
        if (const LevelItem* level = levels->GetCurLevelInfo()) {
            if (Image* icon = RankIcon.Get()) Sprites::SetNative(*icon, level->lIcon);
            if (Text* info = RankInfoText.Get()) info->text = InfoText(level->Suffix, level->Title);
        }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::LevelUp);
    ViewFocus::Focus(OkButton.Get());
}

void RankUpgradePop::OnQuitStart() {
    PanelAnimView::OnQuitStart();
    const LooterManager* crowds = LooterManager::Instance();
    if (crowds && !crowds->BellWethers.empty() && crowds->BellWethers[0])
        crowds->BellWethers[0]->CreateLooterForStart(1, true);
}

void RankUpgradePop::OnHideAnimEnd() {
    PanelAnimView::OnHideAnimEnd();
    // Taken first: the action may open this pop-up again and set a new one.
    std::function<void()> next = std::move(nextAction);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    nextAction = nullptr;
    if (next) next();
}

}  // namespace mobtown
