#include "engine/ui/UIDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace mobtown {
namespace {

// Parents draw before (under) their children, earlier siblings before later ones.
void BuildBelow(const Transform& transform, UIDrawList& list) {
    if (!transform.gameObject().activeInHierarchy()) return;
    if (const Graphic* graphic = transform.GetComponent<Graphic>(); graphic && graphic->enabled())
        graphic->Populate(list);
    for (const Transform* child : transform.children()) BuildBelow(*child, list);
}

}  // namespace

void UIDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void UIDrawList::AddQuad(const Texture* texture, const Vec2 (&corners)[4], Rect uv, Color color) {
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, uint32_t(indices_.size()), 0});
    const auto base = uint32_t(vertices_.size());
    const Vec2 uvs[4] = {uv.min(), {uv.x, uv.y + uv.height}, uv.max(), {uv.x + uv.width, uv.y}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    batches_.back().indexCount += 6;
}

void UIDrawList::BuildAll() {
    Clear();
    Canvas::TopMostFirst(canvases_);
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) BuildBelow((*it)->transform(), *this);
}

}  // namespace mobtown
