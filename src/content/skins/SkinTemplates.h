// The skin and bag model templates ("Player/Skin/Agent/Skin_{0}", "Player/Skin/Bag/Bag_{0}") and
// the colour-scheme materials the catalogues name.
#pragma once

namespace mobtown {
class SkinSetting;
class BagSetting;
}  // namespace mobtown

namespace mobtown::content {

/// Registers Skin_0 to Skin_8 (six people, then bear, cat and duck) and Bag_0 to Bag_5.
void RegisterSkinTemplates();

/// Registers a material for every `showMat` of the catalogues: "SkinMat/<scheme>" in the
/// skin's RepresentColor, "BagMat/<scheme>" in the colour of the skin of the same scheme
/// (white when no skin has it).
void RegisterSkinMaterials(const SkinSetting& skins, const BagSetting& bags);

/// Both of the above, with the catalogues of the data sets (no materials when they are missing).
void RegisterSkinContent();

}  // namespace mobtown::content
