// A light that glides across an element again and again: a looping clip "FlowLight" moves the
// child named "Light" from beyond the right edge to beyond the left edge.
#pragma once

#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class FlowLightAnim : public AdvanceComponent {
public:
    static constexpr const char* kClipName = "FlowLight";
    static constexpr const char* kLightName = "Light";

    /// Seconds for one pass.
    float duration = 1.2f;
    /// How far beyond the element the light starts and ends, as a share of half its width.
    float lengthRate = 1.5f;

    /// Builds the clip on this object's clip player, makes it the default and plays it.
    void Start() override;
};

}  // namespace mobtown
