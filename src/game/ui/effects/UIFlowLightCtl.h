// A highlight that sweeps across an image: the image is given its own material of the flow-light
// look ("Custom/FlowLight", drawn by the device as ScreenQuads.h describes), told each frame
// which part of its atlas the sprite covers, where the image lies on the screen and how the
// highlight moves over it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenQuads.h"

namespace mobtown {

class Image;
class Texture;

class UIFlowLightCtl : public Component {
public:
    static constexpr const char* kShaderName = kFlowLightShaderName;

    /// The highlight texture, and its tint.
    Texture* flowTex = nullptr;
    Color tintCol = Color::White();
    /// How fast the highlight moves, its tiling, and its strength and width.
    float speed = 2;
    Vec2 tiling{1, 1};
    float amScale = 0.05f;
    float width = 1;

    /// The sprite's rectangle as shares of its texture, from the image when it starts.
    float widthRate = 1, heightRate = 1, xOffsetRate = 0, yOffsetRate = 0;

    /// The image's own material (the image draws with it); none before Start, or when this
    /// object has no image.
    const Material* material() const { return material_.get(); }

    void Start() override;
    void Update() override { SetProperties(); }
    /// The image stops drawing with the material that goes with this.
    void OnDestroy() override;

private:
    void SetProperties();
    std::unique_ptr<Material> material_;
    WeakRef<Image> image_;
};

}  // namespace mobtown
