// Putting a clip player into the first pose of one of its clips.
#pragma once

#include <string_view>

#include "engine/ui/Animation.h"

namespace mobtown::AnimationExtension {

/// Plays `playAnim`, sets its normalised time to 0, applies that pose at once and stops: the object
/// shows the clip's first frame and nothing plays. An unknown clip changes nothing (the player warns).
void Reset(Animation& anim, std::string_view playAnim);
inline void Reset(Animation* anim, std::string_view playAnim) {
    if (anim) Reset(*anim, playAnim);
}

}  // namespace mobtown::AnimationExtension
