// The 3D previews the UI shows: one skin body and one bag, each on a stage of its own far from
// the town, filmed by a camera into a render texture that a UI image shows. The preview lists
// cover every skin and bag of the catalogues, taken from the model templates.
#pragma once

#include "engine/core/Math.h"

namespace mobtown {
class Camera;
class RenderTexture;
class Scene;
class UIBagModel;
class UISkinModel;
}  // namespace mobtown

namespace mobtown::content {

struct SkinPreview {
    UISkinModel* model = nullptr;
    RenderTexture* texture = nullptr;  ///< owned by the stage
    Camera* camera = nullptr;
};
struct BagPreview {
    UIBagModel* model = nullptr;
    RenderTexture* texture = nullptr;
    Camera* camera = nullptr;
};

/// A stage at `stage` (world metres) with its camera and a `pixels`-square texture.
SkinPreview BuildSkinPreview(Scene& scene, Vec3 stage, int pixels);
BagPreview BuildBagPreview(Scene& scene, Vec3 stage, int pixels);

}  // namespace mobtown::content
