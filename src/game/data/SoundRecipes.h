// The sound recipes, one JSON file per clip under "Sounds/" (assets/Sounds/coin.json is the
// recipe "coin"), read into the synthesizer's recipes and rendered into clips.
//
// A recipe: "length" in seconds, or "beats" of its "tempo" (beats per minute, default 120);
// "gain" on the whole mix (default 1); "loop" for music; "layers" of single sounds placed in time
// and "tracks" of notes written as text ("C4:1 E4:1/2 -:1/2", see engine/audio/NoteText.h). A
// layer and a track share the voice's fields: "wave" (sine, square, triangle, saw or noise),
// "gain", the envelope "attack", "decay", "sustain" and "release", "glide" in semitones,
// "duty", "cutoff", "vibratoRate" and "vibratoDepth"; a layer adds "start", "length", "pitch".
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/resources/DataReader.h"

namespace mobtown {

bool ReadDataValue(DataReader& r, const nlohmann::json& v, const std::string& path, Waveform& out);
void Read(DataReader& r, SoundLayer& out);
void Read(DataReader& r, NoteTrack& out);
void Read(DataReader& r, SoundRecipe& out);

/// The resource path of a recipe ("coin" -> "Sounds/coin").
std::string SoundRecipePath(std::string_view name);

/// The recipe `name` read from its file: none, with the problems reported, when the file is
/// missing or malformed or any field is bad (a bad recipe is refused whole, not half played).
std::optional<SoundRecipe> LoadSoundRecipe(std::string_view name, DataReport& report);

/// The same for recipe text, as if it were the file of recipe `name`.
std::optional<SoundRecipe> ReadSoundRecipe(std::string_view text, std::string_view name, DataReport& report);

/// Renders a recipe read from `file`. A mix that peaks above full scale is reported (and played
/// scaled down to fit). A loop needs no check of its seam: the synthesizer wraps its tails.
std::shared_ptr<const AudioClip> RenderSoundRecipe(const SoundRecipe& recipe, const std::string& file,
                                                   DataReport& report);

/// LoadSoundRecipe, then RenderSoundRecipe: the clip, or none when the recipe was refused.
/// Not `audible`, the clip has the recipe's length in silent samples, without rendering.
std::shared_ptr<const AudioClip> LoadSoundClip(std::string_view name, DataReport& report,
                                               bool audible = true);

}  // namespace mobtown
