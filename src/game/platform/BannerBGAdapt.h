// The strip under the banner: at start it takes the banner's height, 52 density-independent
// pixels of the host's screen density, in the units of the UI it lies in. Without a density
// (no host, or a display that does not say) it keeps its template height.
#pragma once

#include "engine/core/Component.h"

namespace mobtown {

class RectTransform;

class BannerBGAdapt : public Component {
public:
    /// The banner's height in density-independent pixels.
    static constexpr float kBannerHeight = 52;

    /// The rectangle of the views (the view manager's); when unset, the canvas the strip is on.
    RectTransform* viewRect = nullptr;

    void Start() override;
};

}  // namespace mobtown
