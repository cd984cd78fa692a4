/*
 * Swaps the material on a bag's renderer and restores the template's own.
 */
#include "game/progression/Bag.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace mobtown {

void Bag::Awake() { KeepTemplateMaterials(); }

// The template's materials are kept before anything changes them, on whichever comes first.
void Bag::KeepTemplateMaterials() {
    // The flag makes this a one-time copy; a second one, after ChangeShow, would save the changed
    // material as the template's. Without a renderer the flag stays unset, so a later call can try
    // again.
    if (templateMaterialsKept_ || !showRender) return;
    templateMaterialsKept_ = true;
    templateMaterials_ = showRender->sharedMaterials;
}

const std::shared_ptr<Mesh>& Bag::meshFilter() {
    if (!meshLookedUp_ && showRender) {
        meshLookedUp_ = true;
        _meshFilter = showRender->mesh;
    }
    return _meshFilter;
}

void Bag::ChangeShow(std::shared_ptr<Material> mat) {
    KeepTemplateMaterials();
    if (showRender) showRender->SetSharedMaterial(std::move(mat));
}

void Bag::ResetShow() {
    KeepTemplateMaterials();
    if (showRender) showRender->sharedMaterials = templateMaterials_;
}

}  // namespace mobtown
