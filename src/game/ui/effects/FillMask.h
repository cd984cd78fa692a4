// A bar that fills by resizing: its height follows the value as a share of its parent's height,
// its width stays as made.
#pragma once

#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class FillMask : public AdvanceComponent {
public:
    /// Its own width and its parent's height when it was made (canvas units).
    float originWidth = 0;
    float originHeight = 0;

    /// Sets the size to (originWidth, originHeight × clamp(v, 0, 1)). The same as SetFillAmount.
    void SetValue(float v);
    void SetFillAmount(float v) { SetValue(v); }

    void Awake() override;
    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
