// The skin catalogue ("Data/Skin"): every skin's identifier, model template, rarity, unlock
// method, name and representative colour, with cached look-ups by identifier.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/DataReader.h"

namespace mobtown {

/// How a skin or bag is obtained.
enum class SkinGainType : int32_t { Free = 0, Money = 1, Achievement = 2 };
constexpr int DataEnumCount(SkinGainType) { return 3; }

/// Rarity; the opponent generator draws looks by it.
enum class SkinKind : int32_t { Common = 0, Rare = 1, Legendary = 2 };
constexpr int DataEnumCount(SkinKind) { return 3; }

struct UnlockMethod {
    SkinGainType GainType = SkinGainType::Free;
    /// Money: the price in coins; Achievement: the achievement's identifier; Free: unused.
    int32_t argInt = 0;
};

struct SkinItem {
    std::string SkinIcon;  ///< icon of the skin menu, by icon name
    int32_t SkinID = 0;    ///< the identifier used by store keys and UserLocalData
    int32_t SkinType = 0;  ///< index of the body model template (several skins may share one)
    SkinKind skinKind = SkinKind::Common;
    UnlockMethod unlockMethod;
    std::string SkinName;
    Color RepresentColor = Color::White();  ///< stands for the crowd in its prompts and pointer
    bool typeWithDiffMat = false;           ///< the template is shown with `showMat`
    std::string showMat;                    ///< material name, used when typeWithDiffMat is set
};

/// The first of `items` whose `Id` field is `id`, remembered in `cache` (identifier -> index) on
/// the first look-up; null when there is none. Shared by the skin and the bag catalogue.
template <auto Id, typename Item>
const Item* FindCached(const std::vector<Item>& items, std::unordered_map<int32_t, size_t>& cache,
                       int32_t id) {
    if (auto it = cache.find(id); it != cache.end()) return &items[it->second];
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].*Id == id) {
            cache.emplace(id, i);
            return &items[i];
        }
    return nullptr;
}

class SkinSetting {
public:
    std::vector<SkinItem> SkinItems;

    /// The first record with this identifier, or null when the catalogue has none.
    const SkinItem* GetSkinItem(int32_t skinID) const;
    /// Its RepresentColor; white for an identifier the catalogue does not have.
    Color GetRepresentColor(int32_t skinID) const;

private:
    // Filled on first look-up of an identifier, never cleared (the catalogue does not change).
    mutable std::unordered_map<int32_t, size_t> itemDic;  // identifier -> index in the list
    mutable std::unordered_map<int32_t, Color> representColor;
};

void Read(DataReader& r, UnlockMethod& out);
void Read(DataReader& r, SkinItem& out);
void Read(DataReader& r, SkinSetting& out);

}  // namespace mobtown
