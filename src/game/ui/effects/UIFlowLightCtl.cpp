#include "game/ui/effects/UIFlowLightCtl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace mobtown {

namespace {
// Looked up once: the names the flow-light look reads.
struct FlowLightIDs {
    int tiling = Material::PropertyToID("_Tiling");
    int moveSpeed = Material::PropertyToID("_MoveSpeed");
    int amScale = Material::PropertyToID("_AmScale");
    int widthRate = Material::PropertyToID("_WidthRate");
    int heightRate = Material::PropertyToID("_HeightRate");
    int xOffset = Material::PropertyToID("_XOffset");
    int yOffset = Material::PropertyToID("_YOffset");
    int clipSoftX = Material::PropertyToID("_ClipSoftX");
    int clipSoftY = Material::PropertyToID("_ClipSoftY");
    int width = Material::PropertyToID("_Width");
    int color = Material::PropertyToID("_FlowlightColor");
};
const FlowLightIDs& IDs() {
    static const FlowLightIDs ids;
    return ids;
}
}  // namespace

void UIFlowLightCtl::Start() {
    const Image* image = GetComponent<Image>();
    if (!image) return;
    material_ = std::make_unique<Material>(Color::White(), kShaderName);
    material_->alphaBlend = true;
    material_->lit = false;
    // The sprite's uv rectangle is already its share of the texture.
    const Rect uv = image->sprite.uv;
    widthRate = uv.width;
    heightRate = uv.height;
    xOffsetRate = uv.x;
    yOffsetRate = uv.y;
    SetProperties();
}

void UIFlowLightCtl::SetProperties() {
    if (!material_) return;
    const FlowLightIDs& id = IDs();
    // "_FlowTex": the material's one texture slot holds the highlight; the image's own sprite
    // stays the image's.
    material_->mainTexture = flowTex;
    material_->SetColor(id.color, tintCol);
    material_->SetFloat(id.moveSpeed, speed);
    // Two floats for the tiling: the material keeps floats and colours only.
    material_->SetColor(id.tiling, {tiling.x, tiling.y, 0, 0});
    material_->SetFloat(id.amScale, amScale);
    material_->SetFloat(id.widthRate, widthRate);
    material_->SetFloat(id.heightRate, heightRate);
    material_->SetFloat(id.xOffset, xOffsetRate);
    material_->SetFloat(id.yOffset, yOffsetRate);
    material_->SetFloat(id.clipSoftX, 10);
    material_->SetFloat(id.clipSoftY, 10);
    material_->SetFloat(id.width, width);
}

}  // namespace mobtown
