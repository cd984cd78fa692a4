// Tunes written as text: note names to pitches, lengths in beats, rests, and bad words named.
#include <gtest/gtest.h>

#include "engine/audio/NoteText.h"

namespace mobtown {
namespace {

// Note names go through NotePitch on their own, and whole tunes go through ParseTune, which
// returns an optional tune and fills an error string. The good cases check pitches in hertz and
// the beat each note starts on. The bad ones check that nothing is returned and that the message
// says what was wrong.
TEST(NoteText, NoteNamesGiveEqualTemperedPitchesFromA440) {
    const struct {
        const char* name;
        float hz;
    } cases[] = {{"A4", 440},      {"A5", 880},      {"A3", 220},      {"C4", 261.63f}, {"E5", 659.26f},
                 {"F#3", 185.00f}, {"Gb3", 185.00f}, {"Bb4", 466.16f}, {"C0", 16.35f},  {"B8", 7902.13f}};
    for (const auto& c : cases) {
        auto hz = NotePitch(c.name);
        // ASSERT ends the test here, because the next line dereferences the optional.
        ASSERT_TRUE(hz) << c.name;
        // The tolerance is relative: 0.044 Hz at A4, about 0.79 Hz at B8.
        EXPECT_NEAR(*hz, c.hz, c.hz * 1e-4f) << c.name;
    }
    // A9 is well formed but lies above octave 8, and a4 shows that the letter must be a capital.
    for (const char* bad : {"", "H4", "A", "A9", "a4", "A#", "A##4", "A4x", "4A"})
        EXPECT_FALSE(NotePitch(bad)) << "'" << bad << "'";
}

TEST(NoteText, ATuneLaysItsNotesAndRestsOneAfterAnother) {
    std::string error;
    auto tune = ParseTune("C4:1 | E4:1/2  -:0.5 G4:2 -:1", error);
    ASSERT_TRUE(tune) << error;
    ASSERT_EQ(tune->notes.size(), 3u);
    EXPECT_FLOAT_EQ(tune->notes[0].beat, 0);
    EXPECT_FLOAT_EQ(tune->notes[1].beat, 1);
    EXPECT_FLOAT_EQ(tune->notes[1].beats, 0.5f);
    EXPECT_FLOAT_EQ(tune->notes[2].beat, 2) << "after the half-beat rest";
    EXPECT_FLOAT_EQ(tune->notes[2].beats, 2);
    EXPECT_NEAR(tune->notes[2].pitch, 392.0f, 0.01f);
    // The lengths add up as 1 + 0.5 + 0.5 + 2 + 1 = 5, and the bar line takes no time.
    EXPECT_FLOAT_EQ(tune->beats, 5) << "the closing rest counts";
}

TEST(NoteText, ABadWordIsNamedWithWhatIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"C4:1 E4", "word 2 'E4' needs a length after a colon"},
        {"C4:1 H4:1", "word 2 'H4:1': 'H4' is not a note"},
        {"C4:0", "word 1 'C4:0': the length must be a positive number of beats"},
        {"C4:1/0", "the length must be a positive number"},
        {"C4:x", "the length must be a positive number"},
        {"C4:-1", "the length must be a positive number"},
        {"-:4", "holds no note"},
        {"", "holds no note"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseTune(c.text, error)) << c.text;
        // Each expected text needs only to occur somewhere in the message, so most rows leave out
        // the word's number.
        EXPECT_NE(error.find(c.error), std::string::npos) << "'" << c.text << "' gave: " << error;
    }
}

}  // namespace
}  // namespace mobtown
