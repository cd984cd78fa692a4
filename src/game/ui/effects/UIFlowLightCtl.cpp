#include "game/ui/effects/UIFlowLightCtl.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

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
    int rect = Material::PropertyToID("_Rect");
};
const FlowLightIDs& IDs() {
    static const FlowLightIDs ids;
    return ids;
}
}  // namespace

void UIFlowLightCtl::Start() {
    Image* image = GetComponent<Image>();
    if (!image) return;
    material_ = std::make_unique<Material>(Color::White(), kShaderName);
    material_->alphaBlend = true;
    material_->lit = false;
    image->material = material_.get();
    image_ = image;
    // The sprite's uv rectangle is already its share of the texture.
    const Rect uv = image->sprite.uv;
    widthRate = uv.width;
    heightRate = uv.height;
    xOffsetRate = uv.x;
    yOffsetRate = uv.y;
    SetProperties();
}

void UIFlowLightCtl::SetProperties() {
    if (!material_ || !image_) return;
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
    // Where the image lies on the screen: a UI object's world x-y is its screen position.
    const std::array<Vec3, 4> corners = image_->rectTransform().GetWorldCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    material_->SetColor(id.rect, {x0, y0, x1 - x0, y1 - y0});
}

void UIFlowLightCtl::OnDestroy() {
    if (Image* image = image_.Get(); image && image->material == material_.get()) image->material = nullptr;
}

}  // namespace mobtown
