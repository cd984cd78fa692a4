// The UI's sprites, drawn by code on first use and kept: rounded panels and buttons to slice in
// nine, the icons, and the rank badges in three sizes. One look: flat, bright, rounded.
//
// Names: "UI/Panel", "UI/Button", "UI/Pill", "UI/Circle" (white, tinted by the image's colour);
// icons "Icon/Coin", "Icon/Key", "Icon/Trophy", "Icon/Skull", "Icon/Crown", "Icon/Clock",
// "Icon/Gift", "Icon/Lock", "Icon/Sound", "Icon/SoundOff", "Icon/Music", "Icon/Settings",
// "Icon/Back", "Icon/ArrowLeft", "Icon/ArrowRight", "Icon/ArrowUp", "Icon/ArrowDown",
// "Icon/Tick", "Icon/Cross" (in their own colours); "Icon/Rank_<r>_S|M|L" for ranks 0 to 9
// (the level table's icon names); "Icon/Skin_<id>" and "Icon/Bag_<id>", filmed from the models
// (ModelIcons.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Image.h"

namespace mobtown::content::UISprites {

/// The sprite of that name, drawn the first time it is asked for. An unknown name logs a warning
/// naming it and gives a plain sprite (no texture), so the image shows its colour alone.
const Sprite& Get(std::string_view name);
/// Whether the name is one of the sprites above.
bool Has(std::string_view name);
/// Every icon name (the ranks included), for galleries and the data check.
std::vector<std::string> IconNames();
/// How many sprites have been drawn so far (each once).
int DrawnCount();
/// Makes these the sprites the game finds by name (engine Sprites::Find); RegisterAll does it.
void RegisterSpriteProvider();

/// Pixel sizes of the rank badges: small, medium, large.
inline constexpr int kRankSizes[3] = {48, 96, 160};
inline constexpr int kRankCount = 10;
inline constexpr int kIconSize = 96;

}  // namespace mobtown::content::UISprites
