// The skin and bag identifiers that the game's rules name. Everything else about a look is
// catalogue data; the data check makes sure the catalogues hold these.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace mobtown {

/// The animal skins: a member won from a crowd whose leader wears one counts as a recruited animal.
inline constexpr std::array<int32_t, 3> kAnimalSkinIDs = {25, 26, 27};

/// The progress list, in order: each identifier names both a skin and a bag. The progress reward,
/// the reward menu and the chest room hand out from it.
inline constexpr std::array<int32_t, 11> kProgressRewardIDs = {21, 22, 23, 24, 25, 26, 33, 34, 35, 36, 37};

constexpr bool IsAnimalSkin(int32_t skinID) {
    return std::find(kAnimalSkinIDs.begin(), kAnimalSkinIDs.end(), skinID) != kAnimalSkinIDs.end();
}

}  // namespace mobtown
