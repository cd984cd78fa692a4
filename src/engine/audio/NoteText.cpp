/*
 * Turns a tune's text into timed notes. ParseTune splits it at spaces, has NotePitch and Beats
 * read the two sides of each colon, and keeps a running beat count that places the next note. The
 * first bad word ends the parse.
 */
#include "engine/audio/NoteText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace mobtown {
namespace {

std::optional<float> Number(std::string_view text) {
    float v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be used up, so "1x" fails; from_chars also reads "inf" and "nan", which
    // the last test refuses.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "2", "0.5" or "3/4"; none unless it is a positive number.
std::optional<float> Beats(std::string_view text) {
    std::optional<float> v;
    if (size_t slash = text.find('/'); slash != std::string_view::npos) {
        auto top = Number(text.substr(0, slash)), bottom = Number(text.substr(slash + 1));
        // A bad half or a bottom of zero or less leaves `v` empty. "3/4" gives 0.75.
        if (top && bottom && *bottom > 0) v = *top / *bottom;
    } else {
        v = Number(text);
    }
    return v && *v > 0 ? v : std::nullopt;
}

}  // namespace

std::optional<float> NotePitch(std::string_view name) {
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[name[0] - 'A'];
    size_t at = 1;
    // Steps past the sign only when there is one, so `at` then stands on the octave digit.
    if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    // Bb5 is 12 * (5 + 1) + 11 - 1 = 82.
    const int midi = 12 * (name[at] - '0' + 1) + semitone;  // C4 is 60, A4 69
    // Equal temperament: twelve semitones double the frequency, so A5 (81) is 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::optional<Tune> ParseTune(std::string_view text, std::string& error) {
    Tune tune;
    size_t word = 0;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(at, end - at);
        at = end;
        if (token == "|") continue;  // a bar line, for the reader's eye
        // Bar lines are skipped before this, so they do not shift the word number in errors.
        ++word;
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos) {
            error = fmt::format("word {} '{}' needs a length after a colon (C4:1)", word, token);
            return std::nullopt;
        }
        const std::string_view name = token.substr(0, colon);
        const auto beats = Beats(token.substr(colon + 1));
        if (!beats) {
            error = fmt::format("word {} '{}': the length must be a positive number of beats", word, token);
            return std::nullopt;
        }
        if (name != "-") {
            const auto pitch = NotePitch(name);
            if (!pitch) {
                error = fmt::format("word {} '{}': '{}' is not a note (C4, F#3, Bb5) nor a rest (-)", word,
                                    token, name);
                return std::nullopt;
            }
            tune.notes.push_back({tune.beats, *beats, *pitch});
        }
        // Rests advance the count as well: "C4:1 -:2 E4:1/2" puts notes at beats 0 and 3 and lasts
        // 3.5.
        tune.beats += *beats;
    }
    if (tune.notes.empty()) {
        error = "holds no note";
        return std::nullopt;
    }
    return tune;
}

}  // namespace mobtown
