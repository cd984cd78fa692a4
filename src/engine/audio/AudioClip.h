// A sound held in memory: mono samples in [-1, 1] at the engine's one sample rate.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mobtown {

struct AudioClip {
    /// Samples per second of every clip; the device converts to its own rate.
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    /// Seconds the clip lasts.
    double length() const { return static_cast<double>(samples.size()) / kSampleRate; }
    /// The number of samples of `seconds` of sound, rounded to the nearest.
    static size_t SamplesFor(double seconds);
};

/// The largest magnitude of any sample (0 for an empty clip).
float Peak(const AudioClip& clip);
/// How far the last sample lies from the first: what a looping clip jumps by at its seam.
float SeamJump(const AudioClip& clip);
/// The largest jump between two neighbouring samples inside the clip.
float LargestStep(const AudioClip& clip);

}  // namespace mobtown
