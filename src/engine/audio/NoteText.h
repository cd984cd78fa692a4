// Tunes written as text: "C4:1 E4:1/2 G#4:1/2 -:2", each word a pitch and its length in beats,
// one after another. A pitch is a letter A to G, an optional # or b and an octave 0 to 8
// (A4 is 440 Hz); "-" is a rest. A length is a number (1, 0.5) or a fraction (1/2, 3/4).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace mobtown {

/// The pitch of a note name ("A4" -> 440 Hz), or none when it is not one.
std::optional<float> NotePitch(std::string_view name);

struct Tune {
    std::vector<Note> notes;  ///< rests leave gaps
    float beats = 0;          ///< how long the tune lasts, a closing rest included
};

/// The tune written in `text`; none with `error` naming the bad word and why.
std::optional<Tune> ParseTune(std::string_view text, std::string& error);

}  // namespace mobtown
