/*
 * Keeps a renderer listed in its scene's RenderRegistry while it is enabled, and answers which
 * material and what world bounds it has for drawing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace mobtown {

void MeshRenderer::OnEnable() {
    RenderRegistry::Add(gameObject().scene().Extension<RenderRegistry>().renderers, this);
}
void MeshRenderer::OnDisable() {
    RenderRegistry::Remove(gameObject().scene().Extension<RenderRegistry>().renderers, this);
}

Material* MeshRenderer::MaterialFor(int subMesh) const {
    if (sharedMaterials.empty() || subMesh < 0) return nullptr;
    // Three sub-meshes with two materials use 0, 1, 1. The empty check above must come first, or
    // size() - 1 would wrap around.
    size_t i = std::min(static_cast<size_t>(subMesh), sharedMaterials.size() - 1);
    return sharedMaterials[i].get();
}

Bounds MeshRenderer::worldBounds() const {
    Vec3 p = transform().position();
    if (!mesh) return {p, p};
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace mobtown
