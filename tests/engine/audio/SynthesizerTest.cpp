// The synthesizer: clips of the recipe's exact length, the pitches asked for, envelopes that
// start and end in silence, loops whose seam joins, and mixes kept within [-1, 1].
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synthesizer.h"

namespace mobtown {
namespace {

// Recipes are built by hand, rendered with Synthesize, and judged by measuring the samples that
// come back. OneLayer makes the smallest recipe, one layer as long as the clip, and tests then
// change its fields before rendering. MeasuredPitch counts zero crossings in a window of the clip,
// while peaks and seam steps check loudness and looping. Nothing is compared with stored audio, so
// tolerances allow for the coarseness of each measurement.
SoundRecipe OneLayer(Waveform wave, float pitch, float length, float glide = 0) {
    SoundRecipe r;
    r.name = "test";
    r.length = length;
    SoundLayer l;
    l.wave = wave;
    l.pitch = pitch;
    l.length = length;
    l.glide = glide;
    // The order is attack, decay, sustain level, release. The 1 ms rise and 5 ms fall leave nearly
    // the whole layer at full level.
    l.envelope = {0.001f, 0, 1, 0.005f};
    r.layers.push_back(l);
    return r;
}

// Pitch from upward zero crossings between two times of the clip.
double MeasuredPitch(const AudioClip& clip, double from, double to) {
    const size_t a = AudioClip::SamplesFor(from), b = AudioClip::SamplesFor(to);
    int crossings = 0;
    // Starting at a + 1 keeps i - 1 inside the window. A crossing needs a sample strictly below
    // zero first, so a stretch of zeros counts none and silence measures as 0 Hz.
    for (size_t i = a + 1; i < b; ++i)
        if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0) ++crossings;
    // One crossing more or less shifts the result by 1 / (to - from): 1.25 Hz over 0.8 s, but 10
    // Hz over 0.1 s. Short windows therefore need wider tolerances.
    return crossings / (to - from);
}

TEST(Synthesizer, AClipHasExactlyTheRecipesLength) {
    for (float seconds : {0.01f, 0.2f, 1.37f}) {
        const RenderedSound s = Synthesize(OneLayer(Waveform::Sine, 440, seconds));
        EXPECT_EQ(s.clip.samples.size(), AudioClip::SamplesFor(seconds)) << seconds << " s";
        EXPECT_NEAR(s.clip.length(), seconds, 1.0 / AudioClip::kSampleRate);
    }
}

TEST(Synthesizer, EveryWaveformSoundsAtThePitchAskedFor) {
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        const RenderedSound s = Synthesize(OneLayer(wave, 330, 1.0f));
        EXPECT_NEAR(MeasuredPitch(s.clip, 0.1, 0.9), 330, 330 * 0.01)
            << "waveform " << static_cast<int>(wave);
        // OneLayer sets no gain, so the 0.5 comes from the recipe's and layer's defaults.
        EXPECT_NEAR(Peak(s.clip), 0.5f, 0.06f) << "waveform " << static_cast<int>(wave) << " at its gain";
    }
}

TEST(Synthesizer, AGlideMovesThePitchByItsSemitonesOverTheSound) {
    const RenderedSound up = Synthesize(OneLayer(Waveform::Sine, 400, 1.0f, 12));
    // The average over a short window is close to the pitch at its middle. At 0.05 s of a 12
    // semitone glide that is 400 * 2^0.05, about 414 Hz; at 0.95 s it is about 773 Hz.
    EXPECT_NEAR(MeasuredPitch(up.clip, 0.0, 0.1), 400 * std::exp2(0.05), 15) << "near the start";
    EXPECT_NEAR(MeasuredPitch(up.clip, 0.9, 1.0), 400 * std::exp2(0.95), 25) << "an octave up by the end";
    const RenderedSound down = Synthesize(OneLayer(Waveform::Sine, 800, 1.0f, -12));
    EXPECT_NEAR(MeasuredPitch(down.clip, 0.9, 1.0), 800 * std::exp2(-0.95), 15);
}

TEST(Synthesizer, AnEnvelopeRisesDecaysToItsSustainAndEndsInSilence) {
    // A square wave stays at its full level through each half cycle, so the loudest sample of a
    // short window follows the envelope closely.
    SoundRecipe r = OneLayer(Waveform::Square, 220, 1.0f);
    r.layers[0].gain = 0.8f;
    // Over one second the attack ends at 0.1 s, the decay at 0.3 s, and the release runs from 0.7
    // s to the end. The windows below are placed by these times.
    r.layers[0].envelope = {0.1f, 0.2f, 0.5f, 0.3f};
    const AudioClip clip = Synthesize(r).clip;
    auto loudest = [&](double from, double to) {
        float peak = 0;
        for (size_t i = AudioClip::SamplesFor(from); i < AudioClip::SamplesFor(to); ++i)
            peak = std::max(peak, std::fabs(clip.samples[i]));
        return peak;
    };
    EXPECT_LT(std::fabs(clip.samples.front()), 0.01f) << "no click at the start";
    EXPECT_NEAR(loudest(0.0, 0.05), 0.8f * 0.5f, 0.05f) << "halfway up the attack";
    EXPECT_NEAR(loudest(0.09, 0.11), 0.8f, 0.05f) << "full at the attack's end";
    EXPECT_NEAR(loudest(0.35, 0.65), 0.8f * 0.5f, 0.03f) << "held at the sustain level";
    // At 0.85 s half of the 0.3 s release is gone, which leaves 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(loudest(0.84, 0.86), 0.8f * 0.5f * 0.5f, 0.03f) << "halfway through the release";
    EXPECT_LT(std::fabs(clip.samples.back()), 0.01f) << "no click at the end";
}

TEST(Synthesizer, NotesOfATrackSoundAtTheirBeats) {
    SoundRecipe r;
    r.name = "tune";
    r.tempo = 120;  // half a second a beat
    r.length = 2;
    NoteTrack t;
    t.envelope = {0.001f, 0, 1, 0.005f};
    // Each note is start beat, length in beats, pitch. At half a second a beat, the second note
    // starts at 1.0 s and ends at 1.5 s; the windows below stay 0.05 s clear of the edges.
    t.notes = {{0, 1, 440}, {2, 1, 660}};  // a rest on beat 1
    r.tracks.push_back(t);
    const AudioClip clip = Synthesize(r).clip;
    EXPECT_NEAR(MeasuredPitch(clip, 0.05, 0.45), 440, 440 * 0.03);
    EXPECT_EQ(MeasuredPitch(clip, 0.55, 0.95), 0) << "the rest is silent";
    EXPECT_NEAR(MeasuredPitch(clip, 1.05, 1.45), 660, 660 * 0.03);
}

TEST(Synthesizer, WhatRingsPastALoopsEndIsHeardAtItsStartAndTheSeamJoins) {
    // 301 Hz: the clip's last sample falls on a crest of the sine.
    SoundRecipe r = OneLayer(Waveform::Sine, 301, 1.0f);
    r.layers[0].start = 0.75f;
    // The layer ends at 1.25 s, so its last 0.25 s wraps to the clip's start. The release begins
    // at 1.2 s, which is 0.2 s after wrapping, just where the measured window ends.
    r.layers[0].length = 0.5f;  // a quarter of a second past the end
    r.layers[0].envelope = {0.05f, 0, 1, 0.05f};
    const AudioClip cut = Synthesize(r).clip;
    // Only the loop flag differs between the two renderings, so any difference in the samples
    // comes from it.
    r.loop = true;
    const AudioClip looped = Synthesize(r).clip;
    EXPECT_EQ(looped.samples.size(), cut.samples.size());
    EXPECT_NEAR(MeasuredPitch(looped, 0.0, 0.2), 301, 301 * 0.05) << "the tail, wrapped to the start";
    EXPECT_EQ(MeasuredPitch(cut, 0.0, 0.2), 0) << "a clip that does not loop drops it";
    EXPECT_LE(SeamJump(looped), LargestStep(looped) * 1.01f) << "the seam is like any other step";
    // By the clip's end the sine has run 0.25 * 301 = 75.25 cycles, a quarter past a whole one, so
    // the cut clip stops near its loudest and begins again in silence.
    EXPECT_GT(SeamJump(cut), 0.1f) << "cut off mid-sound, the seam would click";
}

TEST(Synthesizer, AMixLouderThanFullScaleIsScaledDownAndItsPeakReported) {
    SoundRecipe r = OneLayer(Waveform::Square, 200, 0.5f);
    r.layers.push_back(r.layers[0]);
    // Two identical layers run in step, so their peaks add: 0.9 + 0.9 = 1.8. mixPeak reports that
    // sum from before the scaling, while the clip itself ends up at 1.
    r.layers[0].gain = r.layers[1].gain = 0.9f;
    const RenderedSound s = Synthesize(r);
    EXPECT_NEAR(s.mixPeak, 1.8f, 0.1f);
    EXPECT_LE(Peak(s.clip), 1.0f);
    EXPECT_NEAR(Peak(s.clip), 1.0f, 1e-6f);

    r.layers[1].gain = 0.4f;
    EXPECT_NEAR(Synthesize(r).mixPeak, 1.3f, 0.1f);
    r.gain = 0.5f;
    // 1.3 * 0.5 = 0.65, measured with both layers unchanged.
    EXPECT_NEAR(Synthesize(r).mixPeak, 0.65f, 0.06f) << "the recipe's gain applies to the whole mix";
}

TEST(Synthesizer, RenderingIsRepeatableAndEachNoiseLayerIsItsOwn) {
    SoundRecipe first = OneLayer(Waveform::Noise, 8000, 0.2f);
    // The sample vectors are compared exactly, so the noise must not depend on earlier renderings.
    EXPECT_EQ(Synthesize(first).clip.samples, Synthesize(first).clip.samples);
    EXPECT_GT(Peak(Synthesize(first).clip), 0.3f) << "noise is heard";

    // The same noise layer as the second layer, after a silent one: another noise, unrelated.
    SoundRecipe second = first;
    second.layers.insert(second.layers.begin(), first.layers[0]);
    // With the first layer at gain 0, clip b holds only the noise of the second layer.
    second.layers[0].gain = 0;
    const AudioClip a = Synthesize(first).clip, b = Synthesize(second).clip;
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        ab += a.samples[i] * b.samples[i];
        aa += a.samples[i] * a.samples[i];
        bb += b.samples[i] * b.samples[i];
    }
    // Dividing by the square root of both energies makes the result independent of loudness: 1 for
    // equal noises, near 0 for unrelated ones. The earlier peak check shows that the noise is not
    // silent, which would make the divisor zero.
    EXPECT_LT(std::fabs(ab / std::sqrt(aa * bb)), 0.1) << "correlation of the two noises";
}

}  // namespace
}  // namespace mobtown
