// The skin and bag icons of the menus ("Icon/Skin_<id>", "Icon/Bag_<id>"), rendered from the
// models: a baker films each catalogue entry once, one a frame, into a texture of its own that
// lives for the program. Until its frame has come an icon shows nothing (a clear texture).
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace mobtown {
class Camera;
class UIBagModel;
class UISkinModel;
}  // namespace mobtown

namespace mobtown::content {

inline constexpr int kModelIconSize = 128;

/// The icon's sprite for a name of the two families, made (blank) on first ask; null for any
/// other name.
const Sprite* ModelIcon(std::string_view name);
/// Whether the icon has been filmed.
bool ModelIconBaked(std::string_view name);

/// Films one icon a frame with the previews' models until every skin and bag has its icon.
class ModelIconBaker : public Component {
public:
    WeakRef<UISkinModel> skins;
    WeakRef<UIBagModel> bags;
    /// The camera of each stage; its target is set to the icon being filmed.
    WeakRef<Camera> skinCamera, bagCamera;

    int remaining() const;
    void LateUpdate() override;

private:
    size_t nextSkin_ = 0, nextBag_ = 0;
};

/// Builds the two stages with their cameras and the baker (`stage` for skins, beside it bags).
ModelIconBaker& BuildModelIconBaker(class mobtown::Scene& scene, Vec3 stage);

}  // namespace mobtown::content
