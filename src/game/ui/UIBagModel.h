// A bag in the UI: one renderer that can be switched to any bag by id, with that bag's mesh,
// colours and placement in the preview.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace mobtown {

class Material;
class Mesh;
class MeshRenderer;
class Transform;

class UIBagModel : public Component {
public:
    /// Where a bag sits in the preview: local position, rotation and scale.
    struct PositionInfo {
        Vec3 pos;
        Quat rotate;
        Vec3 scale{1, 1, 1};
        /// The local placement of `node`.
        static PositionInfo Of(const Transform& node);
    };

    WeakRef<MeshRenderer> bagRender;
    /// Parallel lists, one entry per bag the preview can show.
    std::vector<int> bagIDs;
    std::vector<std::shared_ptr<Mesh>> bagMeshs;
    std::vector<std::shared_ptr<Material>> bagMats;
    std::vector<PositionInfo> bagRenderPos;

    /// Shows bag `bagID` placed as listed; an id not in the list changes nothing.
    void ShowBag(int bagID);
    /// The same with `mat` in place of the bag's own material.
    void ShowBagWithMat(int bagID, std::shared_ptr<Material> mat);

    bool WantsFrameUpdates() const override { return false; }

private:
    int IndexOf(int bagID) const;
};

}  // namespace mobtown
