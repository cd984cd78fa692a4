// Reading the bag catalogue and its cached look-up.
#include "game/data/BagSetting.h"

#include "game/data/DataBounds.h"

namespace mobtown {

// itemDic is mutable so that this const look-up can fill it. It holds list positions, so BagItems
// must not be reordered or shortened once look-ups have begun.
const BagItem* BagSetting::GetBagItem(int32_t bagID) const {
    return FindCached<&BagItem::BagID>(BagItems, itemDic, bagID);
}

void Read(DataReader& r, BagItem& out) {
    r.Optional("BagIcon", out.BagIcon);
    r.Required("BagID", out.BagID, data_bounds::kIdentifier);
    r.Required("BagType", out.BagType, data_bounds::kIdentifier);
    r.Required("unlockMethod", out.unlockMethod);
    r.Required("BagName", out.BagName);
    r.Optional("typeWithDiffMat", out.typeWithDiffMat);
    r.Optional("showMat", out.showMat);
}

void Read(DataReader& r, BagSetting& out) { r.Required("BagItems", out.BagItems); }

}  // namespace mobtown
