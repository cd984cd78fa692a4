// The cut-to cover: a full-screen cover whose clip covers the screen, holds and uncovers. Views
// switch behind it: call CutTo, wait cutToCoverTime, then close one view and open the next.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {

class GameObject;

class UIEffect : public SingletonScene<UIEffect> {
public:
    /// The cover; its clip player's default clip plays when it is activated, and the clip's end
    /// ends the cut.
    WeakRef<GameObject> CutToGO;
    /// Seconds from CutTo until the screen is fully covered.
    float cutToCoverTime = 0.3f;

    /// Raises the cover and sets UIManager::IsCutTo.
    void CutTo();
    /// The cover's clip ended: the cover goes and IsCutTo clears.
    void OnCutToEnd();
    /// The game's one pattern around the cover: CutTo, then `atCover` once the screen is fully
    /// covered (cutToCoverTime of game time later).
    void CutToThen(std::function<void()> atCover);

    void Awake() override;
    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
