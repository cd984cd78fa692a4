// A sound described instead of recorded: layers of oscillators and noise with envelopes and
// pitch glides, and tracks of notes for tunes. The synthesizer turns a recipe into a clip.
#pragma once

#include <string>
#include <vector>

namespace mobtown {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain a level of 0 to 1. The release ends a sound:
/// it starts `release` seconds before the sound's end, from whatever level was reached.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

/// How one voice sounds, whatever it plays.
struct Instrument {
    Waveform wave = Waveform::Sine;
    float gain = 0.5f;  ///< peak level of this voice, 0 to 1
    Envelope envelope;
    float glide = 0;         ///< semitones the pitch moves over each sound (negative: downwards)
    float duty = 0.5f;       ///< square waves: the share of each period spent high
    float cutoff = 0;        ///< Hz of a gentle low-pass that softens the voice; 0: none
    float vibratoRate = 0;   ///< Hz
    float vibratoDepth = 0;  ///< semitones either way
};

/// One sound of an effect, placed in time. For noise the pitch is how often the noise changes.
struct SoundLayer : Instrument {
    float start = 0;      ///< seconds from the clip's start
    float length = 0.1f;  ///< seconds, release included
    float pitch = 440;    ///< Hz at the start
};

/// A note of a track, in beats from the track's start; a pitch in Hz.
struct Note {
    float beat = 0;
    float beats = 1;
    float pitch = 440;
};

/// A voice playing notes one after another (rests leave gaps).
struct NoteTrack : Instrument {
    std::vector<Note> notes;
};

struct SoundRecipe {
    std::string name;
    float length = 0.2f;  ///< seconds; the clip has exactly this many seconds of samples
    float gain = 1;       ///< on the whole mix
    /// A looping clip: what rings past its end is heard again from its start, as it will be
    /// when the clip repeats, so the seam joins without a click.
    bool loop = false;
    float tempo = 120;  ///< beats per minute of the tracks
    std::vector<SoundLayer> layers;
    std::vector<NoteTrack> tracks;

    float SecondsPerBeat() const { return 60.0f / tempo; }
};

}  // namespace mobtown
