// The templates of the main menu and its pop-ups, one registration per file of this folder.
#pragma once

namespace mobtown::content {

/// "UI/View/MainMenu" (MainMenuView.cpp).
void RegisterMainMenuView();
/// "UI/View/UpgradePop" and "UI/View/RewardPop" (MenuRewardPops.cpp).
void RegisterMenuRewardPops();
/// "UI/View/QuitMenu" and "UI/View/SettingMenu" (MenuSmallPops.cpp).
void RegisterMenuSmallPops();

}  // namespace mobtown::content
