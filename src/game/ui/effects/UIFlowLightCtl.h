// A highlight that sweeps across an image: the image is given its own material of the flow-light
// look ("Custom/FlowLight"), told each frame which part of its atlas the sprite covers and how
// the highlight texture moves over it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace mobtown {

class Texture;

class UIFlowLightCtl : public Component {
public:
    static constexpr const char* kShaderName = "Custom/FlowLight";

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

    /// The image's own material; none before Start, or when this object has no image.
    const Material* material() const { return material_.get(); }

    void Start() override;
    void Update() override { SetProperties(); }

private:
    void SetProperties();
    std::unique_ptr<Material> material_;
};

}  // namespace mobtown
