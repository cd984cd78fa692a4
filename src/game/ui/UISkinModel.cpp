/*
 * Finds a skin id's index in skinIDs and uses it on the parallel lists to set mesh, material and
 * clips, then plays clip 0.
 */
#include "game/ui/UISkinModel.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"

namespace mobtown {

int UISkinModel::IndexOf(int skinID) const {
    auto it = std::find(skinIDs.begin(), skinIDs.end(), skinID);
    return it == skinIDs.end() ? -1 : int(it - skinIDs.begin());
}

void UISkinModel::PlayAnim(int skinID) {
    const int i = IndexOf(skinID);
    // A listed id without a material entry also changes nothing here, while PlayAnimWithMat merely
    // skips a missing mesh or clip entry.
    if (i < 0 || size_t(i) >= skinMats.size()) return;
    PlayAnimWithMat(skinID, skinMats[size_t(i)]);
}

void UISkinModel::PlayAnimWithMat(int skinID, std::shared_ptr<Material> mat) {
    const int i = IndexOf(skinID);
    if (i < 0) return;
    const auto at = size_t(i);
    if (MeshRenderer* render = skinRender.Get()) {
        if (at < skinMeshs.size()) render->mesh = skinMeshs[at];
        render->SetSharedMaterial(std::move(mat));
    }
    if (MeshAnimationPlayer* player = anim.Get()) {
        if (at < skinBones.size()) player->clips = skinBones[at].bones;
        player->Play(0);
    }
}

}  // namespace mobtown
