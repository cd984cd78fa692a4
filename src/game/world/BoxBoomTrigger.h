// A hook for scene animations: an animation event calls Boom, which raises the designer's event.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace mobtown {

class BoxBoomTrigger : public Component {
public:
    /// Wired by the scene set-up; may be left empty.
    std::function<void()> OnBoxBoom;

    bool WantsFrameUpdates() const override { return false; }
    void Boom() {
        if (OnBoxBoom) OnBoxBoom();
    }
};

}  // namespace mobtown
