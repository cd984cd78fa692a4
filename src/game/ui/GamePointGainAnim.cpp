#include "game/ui/GamePointGainAnim.h"

namespace mobtown {

// Not built yet: the flying coins come with the coins' own work. Until then every coin lands at
// once.
float GamePointGainAnim::Run(Vec3, Vec3, int pointCount, Callback onItemComplete, Callback onAnimComplete,
                             float, float, float) {
    if (pointCount <= 0) return 0;
    for (int i = 0; i < pointCount; ++i)
        if (onItemComplete) onItemComplete();
    if (onAnimComplete) onAnimComplete();
    return 0;
}

}  // namespace mobtown
