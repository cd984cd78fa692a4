// The bag catalogue ("Data/Bag"): every bag's identifier, model template, unlock method and name.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/SkinSetting.h"

namespace mobtown {

struct BagItem {
    std::string BagIcon;  ///< icon of the skin menu, by icon name
    int32_t BagID = 0;
    int32_t BagType = 0;  ///< index of the bag model template
    UnlockMethod unlockMethod;
    std::string BagName;
    bool typeWithDiffMat = false;
    std::string showMat;  ///< material name, used when typeWithDiffMat is set
};

class BagSetting {
public:
    std::vector<BagItem> BagItems;

    /// The first record with this identifier, or null when the catalogue has none.
    const BagItem* GetBagItem(int32_t bagID) const;

private:
    mutable std::unordered_map<int32_t, size_t> itemDic;  // identifier -> index in the list
};

void Read(DataReader& r, BagItem& out);
void Read(DataReader& r, BagSetting& out);

}  // namespace mobtown
