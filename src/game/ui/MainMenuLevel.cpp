/*
 * Takes the level and experience from LevelManager each time the badge is enabled, with no refresh
 * while it stays in view; a widget that is not set is skipped and the others are still filled.
 */
#include "game/ui/MainMenuLevel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelManager.h"

namespace mobtown {

void MainMenuLevel::OnEnable() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    if (Image* rank = RankImage.Get())
        Sprites::SetNative(*rank, levels->GetLevelIcon(LevelManager::PlayerLevel(), 1));
    if (Slider* bar = EXProgress.Get()) bar->SetValue(levels->GetEXProgress(), false);
    if (Text* text = ProgressText.Get()) text->text = levels->GetEXProgressStr();
}

}  // namespace mobtown
