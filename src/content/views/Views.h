// The game's view templates, registered under their resource paths ("UI/View/MainMenu", ...).
#pragma once

namespace mobtown::content {

/// Registers every view template of the game below.
void RegisterViews();

/// The in-round HUD (HudViews.cpp).
void RegisterHudViews();
/// The loader, the main menu and its pop-ups (MenuViews.cpp).
void RegisterMenuViews();
/// The rank board, the death menu, the chest room and the progress reward (BoardViews.cpp).
void RegisterBoardViews();
/// Its two big templates (RankboardView.cpp, DeadMenuView.cpp).
void RegisterRankboardView();
void RegisterDeadMenuView();
/// The reward menu, the coin and flash items (CoinViews.cpp).
void RegisterCoinViews();

}  // namespace mobtown::content
