#include "game/ui/GameMenu.h"

namespace mobtown {

// Not built yet: the HUD's template and its panels come with the HUD's own work.
void GameMenu::UpdateTimeShow(float) {}
void GameMenu::ShowWarningCountdown(float, bool) {}
void GameMenu::ShowIntermission() {}
void GameMenu::ShowTimeRunOut(bool) {}
void GameMenu::HideFingerGuide() {}
void GameMenu::ShowPaused(bool) {}

}  // namespace mobtown
