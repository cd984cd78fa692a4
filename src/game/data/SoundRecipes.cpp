/*
 * Turns a sound recipe, written as JSON, into a playable clip. A name is checked, its JSON is
 * loaded or parsed, and the Read functions fill a SoundRecipe while holding each value to the
 * bounds below; the recipe is then synthesized, or replaced by silence of its length. Problems
 * gather in one DataReport, and the loaders compare its size before and after a step to tell
 * whether that step failed. A recipe with a new entry from reading is refused whole, so the
 * synthesizer gets only recipes that passed the checks here.
 */
#include "game/data/SoundRecipes.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/NoteText.h"
#include "engine/audio/Synthesizer.h"
#include "engine/resources/Resources.h"

namespace mobtown {
namespace {

// Seconds of a clip or of one of its sounds: a tick to a tune of some bars.
constexpr DataBounds kClipSeconds{0.01, 60};
constexpr DataBounds kStart{0, 60};
constexpr DataBounds kBeats{1, 512};
constexpr DataBounds kTempo{20, 1000};  // fast runs of notes count in short beats
constexpr DataBounds kLevel{0, 1};
// An envelope's stages; even the shortest attack and release (44 samples) keep a sound from
// clicking on and off.
constexpr DataBounds kAttack{0.001, 10};
constexpr DataBounds kDecay{0, 10};
constexpr DataBounds kRelease{0.001, 10};
constexpr DataBounds kPitch{20, 20000};  // what an ear hears, Hz
constexpr DataBounds kCutoff{0, 20000};
constexpr DataBounds kGlide{-48, 48};  // four octaves either way
constexpr DataBounds kDuty{0.05, 0.95};
constexpr DataBounds kVibratoRate{0, 50};
constexpr DataBounds kVibratoDepth{0, 12};
// Applied to layers and tracks separately, so a recipe may have 32 of each, 64 in all.
constexpr size_t kMostVoices = 32;

constexpr std::pair<const char*, Waveform> kWaveNames[] = {{"sine", Waveform::Sine},
                                                           {"square", Waveform::Square},
                                                           {"triangle", Waveform::Triangle},
                                                           {"saw", Waveform::Saw},
                                                           {"noise", Waveform::Noise}};

// Shared by layers and tracks: the instrument's keys stand in the same JSON object as the layer's
// or track's own.
void ReadInstrument(DataReader& r, Instrument& out) {
    r.Required("wave", out.wave);
    r.Optional("gain", out.gain, kLevel);
    r.Optional("attack", out.envelope.attack, kAttack);
    r.Optional("decay", out.envelope.decay, kDecay);
    r.Optional("sustain", out.envelope.sustain, kLevel);
    r.Optional("release", out.envelope.release, kRelease);
    r.Optional("glide", out.glide, kGlide);
    r.Optional("duty", out.duty, kDuty);
    r.Optional("cutoff", out.cutoff, kCutoff);
    r.Optional("vibratoRate", out.vibratoRate, kVibratoRate);
    r.Optional("vibratoDepth", out.vibratoDepth, kVibratoDepth);
}

// A sliver of a sample: lengths and ends that differ by less are the same.
constexpr float kSameTime = 0.5f / AudioClip::kSampleRate;

// Compares the parts of a recipe with its length, so it must run after the length, loop flag,
// layers and tracks have been read.
void CheckTiming(DataReader& r, const SoundRecipe& recipe) {
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        const SoundLayer& l = recipe.layers[i];
        const std::string at = fmt::format("layers[{}]", i);
        // This test comes first and holds for looping clips too. In a 2 s clip a 1 s layer
        // starting at 1.5 s ends at 2.5 s: that is refused without loop, and accepted with it.
        if (l.length > recipe.length + kSameTime)
            r.Problem(at + ".length",
                      fmt::format("{} s is longer than the whole clip ({} s)", l.length, recipe.length));
        else if (!recipe.loop && l.start + l.length > recipe.length + kSameTime)
            r.Problem(at + ".length", fmt::format("the layer ends at {} s, after the clip's end ({} s); "
                                                  "only a looping clip wraps a sound around",
                                                  l.start + l.length, recipe.length));
    }
    // Tunes are measured in beats, so the clip's length is converted: a 4 s clip at 120 beats a
    // minute has room for 8.
    const float clipBeats = recipe.length / recipe.SecondsPerBeat();
    for (size_t i = 0; i < recipe.tracks.size(); ++i) {
        float end = 0;
        // The latest end counts, not that of the last note, so the order of the notes does not
        // matter. A track without notes ends at 0 and passes.
        for (const Note& n : recipe.tracks[i].notes) end = std::max(end, n.beat + n.beats);
        if (end > clipBeats + kSameTime)
            r.Problem(fmt::format("tracks[{}].notes", i),
                      fmt::format("the tune lasts {} beats, longer than the clip's {}", end, clipBeats));
    }
}

}  // namespace

bool ReadDataValue(DataReader& r, const nlohmann::json& v, const std::string& path, Waveform& out) {
    // A value that is not a string skips the search and gets the same message; get would throw on
    // it. Names must match exactly, capitals included.
    if (v.is_string())
        for (const auto& [name, wave] : kWaveNames)
            if (v.get<std::string>() == name) {
                out = wave;
                return true;
            }
    // The names are spelled out here by hand, so a waveform added to kWaveNames has to be added to
    // this text too.
    return r.Fail(path, "expected one of \"sine\", \"square\", \"triangle\", \"saw\", \"noise\"");
}

void Read(DataReader& r, SoundLayer& out) {
    ReadInstrument(r, out);
    r.Optional("start", out.start, kStart);
    r.Required("length", out.length, kClipSeconds);
    r.Required("pitch", out.pitch, kPitch);
}

void Read(DataReader& r, NoteTrack& out) {
    ReadInstrument(r, out);
    std::string text;
    // Without a text there is nothing to parse, and going on could add a second problem for the
    // same key.
    if (!r.Required("notes", text)) return;
    std::string error;
    if (auto tune = ParseTune(text, error))
        out.notes = std::move(tune->notes);
    else
        r.Problem("notes", error);
}

void Read(DataReader& r, SoundRecipe& out) {
    // The tempo has to be read before the length, because SecondsPerBeat below turns beats into
    // seconds with it.
    r.Optional("tempo", out.tempo, kTempo);
    const bool seconds = r.Has("length"), beats = r.Has("beats");
    // Equal means that both keys are given or neither is; exactly one of them is accepted.
    if (seconds == beats) {
        r.Problem("length", "give the clip's length either in seconds (length) or in beats (beats)");
    } else if (seconds) {
        r.Required("length", out.length, kClipSeconds);
    } else {
        float count = 0;
        if (r.Required("beats", count, kBeats)) {
            const float length = count * out.SecondsPerBeat();
            // A beat count within its own bounds can still give a bad length: 100 beats at 20 a
            // minute last 300 s, above the 60 s limit.
            if (WithinDataBounds(length, kClipSeconds))
                out.length = length;
            else
                r.Problem("beats",
                          fmt::format("{} beats at {} a minute last {} s; a clip lasts from {} to {} s",
                                      count, out.tempo, length, kClipSeconds.min, kClipSeconds.max));
        }
    }
    r.Optional("gain", out.gain, kLevel);
    r.Optional("loop", out.loop);
    r.Optional("layers", out.layers);
    r.Optional("tracks", out.tracks);
    // Far more than any sound needs, and a bound on what a load may cost.
    if (out.layers.size() > kMostVoices) r.Problem("layers", fmt::format("more than {} layers", kMostVoices));
    if (out.tracks.size() > kMostVoices) r.Problem("tracks", fmt::format("more than {} tracks", kMostVoices));
    if (out.layers.empty() && out.tracks.empty())
        r.Problem("layers", "a recipe needs at least one layer or track to sound");
    // Runs even after earlier problems, so timing faults are reported in the same pass as the
    // others.
    CheckTiming(r, out);
}

std::string SoundRecipePath(std::string_view name) { return "Sounds/" + std::string(name); }

namespace {

std::string RecipeFile(std::string_view name) {
    return Resources::DisplayName(Resources::FileFor(SoundRecipePath(name), ".json"));
}

// A name reaches only into the recipes' folder.
bool GoodName(std::string_view name, DataReport& report) {
    // The empty test comes first because front() on an empty view is undefined. A leading dot or a
    // slash of either kind is refused.
    if (!name.empty() && name.find_first_of("/\\") == std::string_view::npos && name.front() != '.')
        return true;
    report.Add(RecipeFile(name), "",
               fmt::format("'{}' is not a sound recipe's name (letters, digits, _)", name));
    return false;
}

std::optional<SoundRecipe> FromJson(const nlohmann::json& json, std::string_view name, DataReport& report) {
    const size_t before = report.size();
    std::unique_ptr<SoundRecipe> recipe = ReadDataRecord<SoundRecipe>(json, RecipeFile(name), report);
    // A record may come back although some of its values were reported, so the report's size
    // decides as well.
    if (!recipe || report.size() != before) return std::nullopt;
    // Read does not fill the name; it comes from the caller, not from the JSON.
    recipe->name = std::string(name);
    return std::move(*recipe);
}

}  // namespace

std::optional<SoundRecipe> LoadSoundRecipe(std::string_view name, DataReport& report) {
    if (!GoodName(name, report)) return std::nullopt;
    const size_t before = report.size();
    std::optional<nlohmann::json> json = Resources::LoadJson(SoundRecipePath(name), &report);
    if (!json) {
        // LoadJson may already have reported why it failed; the missing-recipe entry is added only
        // when it said nothing, so one failure is not listed twice.
        if (report.size() == before) report.Add(RecipeFile(name), "", "missing sound recipe");
        return std::nullopt;
    }
    return FromJson(*json, name, report);
}

// Takes the JSON as text instead of from a file; the name still has to pass the same check and
// labels the entries in the report.
std::optional<SoundRecipe> ReadSoundRecipe(std::string_view text, std::string_view name, DataReport& report) {
    if (!GoodName(name, report)) return std::nullopt;
    std::optional<nlohmann::json> json = Resources::ParseJson(text, RecipeFile(name), report);
    return json ? FromJson(*json, name, report) : std::nullopt;
}

std::shared_ptr<const AudioClip> RenderSoundRecipe(const SoundRecipe& recipe, const std::string& file,
                                                   DataReport& report) {
    RenderedSound sound = Synthesize(recipe);
    // This entry does not refuse the clip: it is returned all the same, so a caller cannot take a
    // grown report as a sign of failure here.
    if (sound.mixPeak > 1)
        report.Add(file, "gain",
                   fmt::format("the mix peaks at {:.2f}, above full scale (1): it is played scaled down; "
                               "lower the gains",
                               sound.mixPeak));
    return std::make_shared<const AudioClip>(std::move(sound.clip));
}

std::shared_ptr<const AudioClip> LoadSoundClip(std::string_view name, DataReport& report, bool audible) {
    std::optional<SoundRecipe> recipe = LoadSoundRecipe(name, report);
    if (!recipe) return nullptr;
    // The recipe has been read and checked by now, so a silent load reports the same faults,
    // except for a mix above full scale, which only rendering can find.
    if (!audible) {
        auto silent = std::make_shared<AudioClip>();
        silent->name = recipe->name;
        silent->samples.assign(AudioClip::SamplesFor(recipe->length), 0.0f);
        return silent;
    }
    return RenderSoundRecipe(*recipe, RecipeFile(name), report);
}

}  // namespace mobtown
