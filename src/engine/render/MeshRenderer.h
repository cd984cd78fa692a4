// Draws a mesh at its game object's transform, one material per sub-mesh.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace mobtown {

class MeshRenderer : public Component {
public:
    bool WantsFrameUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    /// The mesh drawn (shared between renderers); null draws nothing.
    std::shared_ptr<Mesh> mesh;
    /// Material i draws sub-mesh i; with fewer materials than sub-meshes the last one repeats.
    /// A null material draws nothing for its sub-mesh.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    bool castShadows = true;
    bool receiveShadows = true;
    /// Drawn with every other instanced renderer of the same mesh, sub-mesh, material and
    /// receiveShadows in instanced device calls, shadows cast and received as alone: for the many
    /// things of a town that share their looks. Read every frame, so it may change at any time; a
    /// sub-mesh whose material blends or has its instancing switch off is drawn alone.
    bool instanced = false;

    /// The first material, or null.
    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }
    /// Makes `m` the only material.
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        sharedMaterials.clear();
        sharedMaterials.push_back(std::move(m));
    }
    /// The material that draws `subMesh`, or null.
    Material* MaterialFor(int subMesh) const;

    /// The mesh's bounds in world space (empty at the object's position without a mesh).
    Bounds worldBounds() const;
};

}  // namespace mobtown
