// Test helper: a clip of one level held for a number of seconds.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace mobtown::testing {

inline std::shared_ptr<const AudioClip> FlatClip(double seconds, float level = 0.25f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "flat";
    clip->samples.assign(AudioClip::SamplesFor(seconds), level);
    return clip;
}

}  // namespace mobtown::testing
