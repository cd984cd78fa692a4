// The skin and bag model templates ("Player/Skin/Agent/Skin_{0}", "Player/Skin/Bag/Bag_{0}") and
// the colour-scheme materials the catalogues name.
#pragma once

#include <memory>
#include <string_view>

namespace mobtown {
class Material;
class SkinSetting;
class BagSetting;
}  // namespace mobtown

namespace mobtown::content {

/// Registers Skin_0 to Skin_8 (six people, then bear, cat and duck) and Bag_0 to Bag_5, and
/// makes the scheme materials from the data sets' catalogues when they are first asked for.
void RegisterSkinTemplates();

/// The material a catalogue names in `showMat`: "SkinMat/<scheme>" in the RepresentColor of the
/// first skin naming it, "BagMat/<scheme>" in the colour of the first skin of the same scheme
/// (white when no skin has it); null for a name no record uses.
std::shared_ptr<Material> SchemeMaterial(std::string_view name, const SkinSetting& skins,
                                         const BagSetting& bags);

}  // namespace mobtown::content
