// Eases: how a change runs over its time, as a function from 0..1 to (about) 0..1, for clips and
// tweens. The curves are tweeny's.
#pragma once

namespace mobtown {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    OutBack,     ///< overshoots a little, then settles: pop-ups
    OutBounce,   ///< bounces at the end: coins landing
    OutElastic,  ///< springs about the end
};

/// The eased fraction at `t` (clamped to 0..1); 0 at 0 and 1 at 1 for every ease.
float Eased(Ease ease, float t);

}  // namespace mobtown
