/*
 * Poses an object by starting a clip, rewinding it and sampling before the stop.
 */
#include "game/foundation/AnimationExtension.h"

namespace mobtown::AnimationExtension {

void Reset(Animation& anim, std::string_view playAnim) {
    if (!anim.Play(playAnim)) return;
    anim.SetNormalizedTime(playAnim, 0.0f);
    anim.Sample();
    anim.Stop();
}

}  // namespace mobtown::AnimationExtension
