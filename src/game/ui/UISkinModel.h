// A body in the UI: one model that can be switched to any skin by id, showing that skin's body,
// colours and baked poses, playing its idle clip. Shown on a render texture by the views that
// present skins (the skin menu, the reward pop-ups, the boards).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshAnimationPlayer.h"

namespace mobtown {

class Material;
class Mesh;
class MeshRenderer;

class UISkinModel : public Component {
public:
    /// What drives one body's poses: the baked clips of that body (clip 0 idle). Our bodies are
    /// posed by baked frames rather than by bone nodes.
    struct BonesArr {
        std::vector<MeshAnimationPlayer::Clip> bones;
    };

    WeakRef<MeshAnimationPlayer> anim;
    WeakRef<MeshRenderer> skinRender;
    /// Parallel lists, one entry per skin the preview can show.
    std::vector<int> skinIDs;
    std::vector<std::shared_ptr<Mesh>> skinMeshs;
    std::vector<std::shared_ptr<Material>> skinMats;
    std::vector<BonesArr> skinBones;

    /// Shows skin `skinID` and plays its default clip; an id not in the list changes nothing.
    void PlayAnim(int skinID);
    /// The same with `mat` in place of the skin's own material.
    void PlayAnimWithMat(int skinID, std::shared_ptr<Material> mat);

    bool WantsFrameUpdates() const override { return false; }

private:
    int IndexOf(int skinID) const;
};

}  // namespace mobtown
