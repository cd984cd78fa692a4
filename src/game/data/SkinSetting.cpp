// Reading the skin catalogue and its cached look-ups.
#include "game/data/SkinSetting.h"

#include "game/data/DataBounds.h"

namespace mobtown {

// The result points into SkinItems, so it holds only while that list is left unchanged.
const SkinItem* SkinSetting::GetSkinItem(int32_t skinID) const {
    return FindCached<&SkinItem::SkinID>(SkinItems, itemDic, skinID);
}

Color SkinSetting::GetRepresentColor(int32_t skinID) const {
    // Colours are copied into a map of their own, so a repeated look-up does not touch the record.
    if (auto it = representColor.find(skinID); it != representColor.end()) return it->second;
    const SkinItem* item = GetSkinItem(skinID);
    // An unknown identifier is not remembered in either map, so each query for it scans the whole
    // list again and gives white.
    if (!item) return Color::White();
    representColor.emplace(skinID, item->RepresentColor);
    return item->RepresentColor;
}

void Read(DataReader& r, UnlockMethod& out) {
    r.Required("GainType", out.GainType);
    r.Optional("argInt", out.argInt, data_bounds::kUnlockArgument);
}

void Read(DataReader& r, SkinItem& out) {
    r.Optional("SkinIcon", out.SkinIcon);
    r.Required("SkinID", out.SkinID, data_bounds::kIdentifier);
    r.Required("SkinType", out.SkinType, data_bounds::kIdentifier);
    r.Required("skinKind", out.skinKind);
    r.Required("unlockMethod", out.unlockMethod);
    r.Required("SkinName", out.SkinName);
    r.Optional("RepresentColor", out.RepresentColor);
    r.Optional("typeWithDiffMat", out.typeWithDiffMat);
    r.Optional("showMat", out.showMat);
}

// Replacing the list after look-ups have begun would leave old indices and colours in the caches.
void Read(DataReader& r, SkinSetting& out) { r.Required("SkinItems", out.SkinItems); }

}  // namespace mobtown
