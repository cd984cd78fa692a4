// A bag model on a crowd body's back: a pooled item of the bag factory, one kind per bag template.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/foundation/PoolInstanceWithType.h"

namespace mobtown {

class Material;
class Mesh;
class MeshRenderer;

class Bag : public PoolInstanceWithType {
public:
    /// The catalogue identifier it shows, set by the factory when it hands the bag out.
    int32_t BagID = -1;
    /// The bag's renderer (on the model, set by its template).
    MeshRenderer* showRender = nullptr;

    /// The bag's mesh, looked up from the renderer once and then kept; null without one.
    const std::shared_ptr<Mesh>& meshFilter();

    /// Puts `mat` on the renderer as its material.
    void ChangeShow(std::shared_ptr<Material> mat);
    /// Puts the template's own material back.
    void ResetShow();

    void Awake() override;

    bool WantsFrameUpdates() const override { return false; }

private:
    std::shared_ptr<Mesh> _meshFilter;
    bool meshLookedUp_ = false;
    void KeepTemplateMaterials();
    std::vector<std::shared_ptr<Material>> templateMaterials_;
    bool templateMaterialsKept_ = false;
};

}  // namespace mobtown
