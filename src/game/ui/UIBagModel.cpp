/*
 * Turns a bag id into its index in bagIDs and uses that index in the parallel lists to dress the
 * one shared renderer.
 */
#include "game/ui/UIBagModel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace mobtown {

UIBagModel::PositionInfo UIBagModel::PositionInfo::Of(const Transform& node) {
    return {node.localPosition(), node.localRotation(), node.localScale()};
}

int UIBagModel::IndexOf(int bagID) const {
    auto it = std::find(bagIDs.begin(), bagIDs.end(), bagID);
    return it == bagIDs.end() ? -1 : int(it - bagIDs.begin());
}

void UIBagModel::ShowBag(int bagID) {
    const int i = IndexOf(bagID);
    // A bag without a listed material is not shown, since its index would run past the end of
    // bagMats.
    if (i < 0 || size_t(i) >= bagMats.size()) return;
    ShowBagWithMat(bagID, bagMats[size_t(i)]);
}

void UIBagModel::ShowBagWithMat(int bagID, std::shared_ptr<Material> mat) {
    const int i = IndexOf(bagID);
    MeshRenderer* render = bagRender.Get();
    if (i < 0 || !render) return;
    const auto at = size_t(i);
    render->SetSharedMaterial(std::move(mat));
    // Where the mesh or placement list is shorter than bagIDs, the renderer keeps what it had
    // before.
    if (at < bagMeshs.size()) render->mesh = bagMeshs[at];
    if (at < bagRenderPos.size()) {
        const PositionInfo& p = bagRenderPos[at];
        render->transform().SetLocalPlacement(p.pos, p.rotate, p.scale);
    }
}

}  // namespace mobtown
