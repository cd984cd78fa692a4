#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace mobtown {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kSampleSeconds = 1.0 / AudioClip::kSampleRate;

// A small generator of our own, so noise is the same on every machine and standard library.
struct NoiseSource {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

uint32_t Seed(const std::string& name, size_t index) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    h = (h ^ static_cast<uint32_t>(index)) * 16777619u;
    return h == 0 ? 1 : h;
}

// Smooths a saw's or square's jump over the sample around it, which keeps high notes from
// ringing with tones that are not in them.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// The fractional part of a phase below 2.
double Wrap(double phase) { return phase >= 1 ? phase - 1 : phase; }

double Wave(const Instrument& in, double phase, double step, float held) {
    switch (in.wave) {
        case Waveform::Sine:
            return std::sin(static_cast<float>(kTwoPi * phase));  // a float's sine is plenty for an ear
        case Waveform::Triangle:                                  // starts at 0 like the sine
            return 1 - 4 * std::fabs(Wrap(phase + 0.25) - 0.5);
        case Waveform::Saw:
            return 2 * phase - 1 - PolyBlep(phase, step);
        case Waveform::Square: {
            double v = phase < in.duty ? 1 : -1;
            return v + PolyBlep(phase, step) - PolyBlep(Wrap(phase + 1 - in.duty), step);
        }
        case Waveform::Noise:
            return held;
    }
    return 0;
}

// The envelope's level `t` seconds into a sound of `length` seconds.
double Level(const Envelope& e, double t, double length) {
    auto held = [&](double u) {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) return 1 - (1 - e.sustain) * u / e.decay;
        return static_cast<double>(e.sustain);
    };
    const double gate = std::max(0.0, length - e.release);
    if (t < gate) return held(t);
    const double release = length - gate;
    return release > 0 ? held(gate) * std::max(0.0, 1 - (t - gate) / release) : 0;
}

// Adds one sound into the mix. In a looping mix what runs past the end goes on at the start.
void AddSound(std::vector<float>& mix, bool wrap, const Instrument& in, double start, double length,
              double pitch, uint32_t seed) {
    const size_t count = AudioClip::SamplesFor(length), first = AudioClip::SamplesFor(start);
    const size_t size = mix.size();
    if (size == 0) return;
    const double smoothing = in.cutoff > 0 ? 1 - std::exp(-kTwoPi * in.cutoff * kSampleSeconds) : 1;
    NoiseSource noise{seed == 0 ? 1u : seed};
    float held = noise.Next();
    double phase = 0, filtered = 0;
    const bool bends = in.glide != 0 || in.vibratoDepth != 0;
    const double steady = std::min(0.5, pitch * kSampleSeconds);
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        const double t = static_cast<double>(i) * kSampleSeconds;
        double step = steady;
        if (bends) {
            double semitones = in.glide * t / length;
            if (in.vibratoDepth != 0) semitones += in.vibratoDepth * std::sin(kTwoPi * in.vibratoRate * t);
            step = std::min(0.5, pitch * std::exp2(semitones / 12) * kSampleSeconds);
        }
        filtered += smoothing * (Wave(in, phase, step, held) - filtered);
        mix[at] += static_cast<float>(filtered * Level(in.envelope, t, length) * in.gain);
        phase += step;
        if (phase >= 1) {
            phase -= 1;
            held = noise.Next();
        }
    }
}

}  // namespace

RenderedSound Synthesize(const SoundRecipe& recipe) {
    RenderedSound out;
    out.clip.name = recipe.name;
    std::vector<float>& mix = out.clip.samples;
    mix.assign(AudioClip::SamplesFor(recipe.length), 0.0f);
    size_t voice = 0;
    for (const SoundLayer& layer : recipe.layers)
        AddSound(mix, recipe.loop, layer, layer.start, layer.length, layer.pitch, Seed(recipe.name, voice++));
    const double beat = recipe.SecondsPerBeat();
    for (const NoteTrack& track : recipe.tracks) {
        const uint32_t seed = Seed(recipe.name, voice++);
        for (size_t n = 0; n < track.notes.size(); ++n) {
            const Note& note = track.notes[n];
            AddSound(mix, recipe.loop, track, note.beat * beat, note.beats * beat, note.pitch,
                     seed + static_cast<uint32_t>(n));
        }
    }
    for (float& s : mix) s *= recipe.gain;
    out.mixPeak = Peak(out.clip);
    if (out.mixPeak > 1)
        for (float& s : mix) s /= out.mixPeak;
    return out;
}

}  // namespace mobtown
