#include "engine/ui/UIDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace mobtown {

void UIDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clipped_ = false;
}

void UIDrawList::SetClip(bool clipped, Rect clip) {
    clipped_ = clipped;
    clip_ = clipped ? clip : Rect{};
}

void UIDrawList::AddQuad(const Texture* texture, const Vec2 (&corners)[4], Rect uv, Color color,
                         const Material* material) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().material != material ||
        batches_.back().clipped != clipped_ || !(batches_.back().clip == clip_))
        batches_.push_back({texture, material, uint32_t(indices_.size()), 0, clipped_, clip_});
    const auto base = uint32_t(vertices_.size());
    const Vec2 uvs[4] = {uv.min(), {uv.x, uv.y + uv.height}, uv.max(), {uv.x + uv.width, uv.y}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batches_.back().indexCount += 6;
}

// Parents draw before (under) their children, earlier siblings before later ones. A mask's own
// graphic is clipped by the masks above it; its children by it as well.
void UIDrawList::BuildBelow(const Transform& transform) {
    if (!transform.gameObject().activeInHierarchy()) return;
    const Mask* mask = transform.GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    if (const Graphic* graphic = transform.GetComponent<Graphic>();
        graphic && graphic->enabled() && (!mask || mask->showMaskGraphic))
        graphic->Populate(*this);
    const bool wasClipped = clipped_;
    const Rect wasClip = clip_;
    if (mask) SetClip(true, wasClipped ? Intersect(wasClip, mask->ScreenRect()) : mask->ScreenRect());
    for (const Transform* child : transform.children()) BuildBelow(*child);
    SetClip(wasClipped, wasClip);
}

void UIDrawList::BuildAll() {
    Clear();
    Canvas::TopMostFirst(canvases_);
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) BuildBelow((*it)->transform());
}

}  // namespace mobtown
