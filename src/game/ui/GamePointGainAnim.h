// A screen's coin burst: coins fly on curved paths from a button to the coin label, one after
// another, each running its callbacks as it lands.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class GamePointGainAnim : public AdvanceComponent {
public:
    using Callback = std::function<void()>;

    /// Launches `pointCount` coins from `startPos` to `endPos` (the screen's coordinates) and
    /// returns the seconds until the last has landed; 0, launching nothing, for no coins.
    /// `onItemComplete` runs as each coin lands, `onAnimComplete` as the last one does.
    virtual float Run(Vec3 startPos, Vec3 endPos, int pointCount, Callback onItemComplete,
                      Callback onAnimComplete, float timeRate, float middleRate, float baseHeight);
};

}  // namespace mobtown
