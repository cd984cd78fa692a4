/*
 * Converts durations to sample counts and measures a clip's peak and jumps, giving 0 for an empty
 * clip.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace mobtown {

size_t AudioClip::SamplesFor(double seconds) {
    // Half a second gives 22050 samples; zero or negative time gives none.
    return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kSampleRate));
}

float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float SeamJump(const AudioClip& clip) {
    return clip.samples.empty() ? 0 : std::fabs(clip.samples.back() - clip.samples.front());
}

float LargestStep(const AudioClip& clip) {
    float step = 0;
    // Starts at the second sample, so a clip of one has no step.
    for (size_t i = 1; i < clip.samples.size(); ++i)
        step = std::max(step, std::fabs(clip.samples[i] - clip.samples[i - 1]));
    return step;
}

}  // namespace mobtown
