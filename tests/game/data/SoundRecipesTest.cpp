// The sound recipes: every shipped one renders as long as it says, within full scale, silent at
// its ends or joined at its loop's seam; every sound type has a clip; bad recipes are refused
// naming the file and the field; the data check reads them all.
#include <cmath>
#include <fstream>

#include "TempAssets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/data/SoundLibrary.h"
#include "game/data/SoundRecipes.h"
#include "game/round/CheckData.h"

namespace mobtown {
namespace {

namespace fs = std::filesystem;

// Follows sound recipes from JSON file to samples. LoadSoundRecipe reads and checks a file,
// RenderSoundRecipe makes a clip from the result, LoadSoundClip goes from name to clip in one
// call, and SoundLibrary keeps the clips that a sound table names. Faults are gathered in a
// DataReport, which this helper turns into text for failure messages. Some tests read the shipped
// folder, while the SoundRecipeFiles tests write recipes into a temporary root.
std::string Problems(const DataReport& report) {
    std::string all;
    for (const auto& p : report.problems()) all += p.ToString() + "\n";
    return all;
}

// Built from the assets path fixed at compile time and not from the resource root, so a test that
// has moved the root can still copy files from here.
fs::path ShippedSounds() { return fs::path(MOBTOWN_ASSETS_DIR) / "Sounds"; }

// The length a recipe file asks for, read from its JSON without the game's reader.
double AskedSeconds(const fs::path& file) {
    std::ifstream in(file);
    const nlohmann::json j = nlohmann::json::parse(in);
    if (j.contains("length")) return j["length"].get<double>();
    // A beat lasts 60 / tempo seconds, and the tempo is 120 when the file gives none: 4 beats then
    // last 4 * 60 / 120 = 2 s.
    return j["beats"].get<double>() * 60.0 / j.value("tempo", 120.0);
}

TEST(ShippedSounds, EveryRecipeRendersItsLengthWithinFullScaleSilentAtItsEndsOrJoinedAtItsSeam) {
    // Recipes are loaded by name through the resource root, so the root is reset first in case
    // another test has moved it.
    Resources::SetRoot({});
    int recipes = 0, loops = 0;
    for (const auto& entry : fs::directory_iterator(ShippedSounds())) {
        const std::string name = entry.path().stem().string();
        ++recipes;
        DataReport report;
        auto recipe = LoadSoundRecipe(name, report);
        // This has to stop the test, because the next statement dereferences the recipe.
        ASSERT_TRUE(recipe) << Problems(report);
        auto clip = RenderSoundRecipe(*recipe, name, report);
        EXPECT_TRUE(report.empty()) << Problems(report);
        // The expected length comes from AskedSeconds, which parses the file separately, so a
        // mistake in the game's handling of beats and tempo cannot cancel itself out.
        EXPECT_EQ(clip->samples.size(), AudioClip::SamplesFor(AskedSeconds(entry.path()))) << name;
        EXPECT_LE(Peak(*clip), 1.0f) << name;
        EXPECT_GT(Peak(*clip), 0.2f) << name << " is heard";
        if (recipe->loop) {
            ++loops;
            // When a loop repeats, its first sample follows its last. That jump is held to two
            // limits: no larger than the largest step inside the clip, and below 0.05 in any case.
            EXPECT_LE(SeamJump(*clip), LargestStep(*clip)) << name << ": the seam is no step like no other";
            EXPECT_LT(SeamJump(*clip), 0.05f) << name << ": the first and last samples meet";
        } else {
            // A clip that began or broke off far from zero would be heard as a click, so both ends
            // must lie within 0.01 of silence.
            EXPECT_LT(std::fabs(clip->samples.front()), 0.01f) << name << " starts in silence";
            EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << name << " ends in silence";
        }
    }
    // The exact count also guards against a walk over an empty folder, which would pass every
    // check in the loop. Adding or removing a shipped recipe means changing this number.
    EXPECT_EQ(recipes, 14);
    EXPECT_EQ(loops, 1) << "the music";
}

TEST(ShippedSounds, EverySoundTypeAndTheMusicHaveAClip) {
    Resources::SetRoot({});
    const SoundData* table = DataManager::SoundData();
    ASSERT_NE(table, nullptr);
    SoundLibrary library;
    DataReport report;
    library.Load(*table, report);
    EXPECT_TRUE(report.empty()) << Problems(report);
    // Counting up and casting relies on the sound types being numbered from 0 without gaps.
    for (int t = 0; t < DataEnumCount(SoundType{}); ++t) {
        const SoundClip* entry = table->GetSoundClip(static_cast<SoundType>(t));
        ASSERT_NE(entry, nullptr) << "sound type " << t;
        EXPECT_NE(library.Clip(entry->clip), nullptr) << "sound type " << t << ": " << entry->clip;
    }
    // The music is named by a field of its own and not by a sound type, so the loop above does not
    // cover it.
    auto music = library.Clip(table->bgmClip);
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->length(), 8.0) << "a few bars, not a jingle";
    EXPECT_EQ(library.Clip("no_such_recipe"), nullptr);
}

// A device that is heard, as far as the library can tell; it plays nothing.
class HeardDevice final : public AudioBackend {
public:
    const char* name() const override { return "heard"; }
    // Ignores the clip and hands the caller's serial back in the voice, so a start looks as if it
    // had worked.
    Voice Start(std::shared_ptr<const AudioClip>, float, bool, uint64_t serial) override {
        return {0, serial};
    }
    void Stop(Voice) override {}
    void SetVolume(Voice, float) override {}
    bool IsPlaying(Voice) const override { return false; }
};

TEST(ShippedSounds, ADeviceThatIsHeardGetsRenderedClipsAndTheSilentOneClipsOfTheSameLengths) {
    Resources::SetRoot({});
    const SoundData* table = DataManager::SoundData();
    ASSERT_NE(table, nullptr);
    // The device has to be in place before Load, since that is when the library settles between
    // rendered and silent clips. The clips of this library stay loud although the device is gone
    // by the time they are compared.
    Audio::Install(std::make_unique<HeardDevice>());
    SoundLibrary heard;
    heard.Load(*table);
    // Takes the test device away, so the second library loads for the silent one and later tests
    // do not inherit this device.
    Audio::Install(nullptr);
    SoundLibrary silent;
    silent.Load(*table);
    for (const SoundClip& entry : table->soundClips) {
        auto loud = heard.Clip(entry.clip), quiet = silent.Clip(entry.clip);
        ASSERT_TRUE(loud && quiet) << entry.clip;
        EXPECT_GT(Peak(*loud), 0.2f) << entry.clip;
        EXPECT_EQ(Peak(*quiet), 0.0f) << entry.clip;
        // Equal lengths keep anything timed by a clip the same whether or not sound is heard.
        EXPECT_EQ(quiet->samples.size(), loud->samples.size()) << entry.clip;
    }
}

using SoundRecipeFiles = TempAssets;

TEST_F(SoundRecipeFiles, ABadRecipeIsRefusedNamingTheFileAndTheField) {
    fs::create_directories(root_ / "Sounds");
    // A valid layer without its braces, so that a case can add one more field and have that field
    // be the only fault.
    const std::string layer = R"("wave": "sine", "pitch": 440, "length": 0.1)";
    // Each problem is the text expected right after the file's name, and it may be just the
    // beginning of the message. The numbers in the messages follow from the input: a layer of 0.1
    // s starting at 0.05 s ends at 0.15 s, and the notes C4:1 D4:2 last 1 + 2 = 3 beats.
    const struct {
        std::string json;
        std::string problem;
    } cases[] = {
        {R"({"length": 0.1, "layers": [{"wave": "flute", "pitch": 440, "length": 0.1}]})",
         "layers[0].wave: expected one of \"sine\", \"square\""},
        {R"({"length": 0.1, "layers": [{"wave": "sine", "length": 0.1}]})", "layers[0].pitch: missing"},
        {R"({"length": 0.1, "layers": [{"wave": "sine", "pitch": 5, "length": 0.1}]})",
         "layers[0].pitch: must be from 20 to 20000, found 5"},
        {R"({"length": 0.1, "layers": [{)" + layer + R"(, "attack": 0}]})",
         "layers[0].attack: must be from 0.001 to 10, found 0"},
        {R"({"length": 0.1, "layers": [{)" + layer + R"(, "sustian": 0.5}]})", "layers[0].sustian: unknown"},
        {R"({"length": 0.1, "beats": 4, "layers": [{)" + layer + "}]}",
         "length: give the clip's length either in seconds (length) or in beats (beats)"},
        {R"({"layers": [{)" + layer + "}]}", "length: give the clip's length either"},
        {R"({"length": 0.1})", "layers: a recipe needs at least one layer or track"},
        {R"({"length": 0.1, "layers": [{)" + layer + R"(, "start": 0.05}]})",
         "layers[0].length: the layer ends at 0.15 s, after the clip's end (0.1 s)"},
        {R"({"length": 0.1, "loop": true, "layers": [{"wave": "sine", "pitch": 440, "length": 0.2}]})",
         "layers[0].length: 0.2 s is longer than the whole clip (0.1 s)"},
        {R"({"beats": 2, "tracks": [{"wave": "saw", "notes": "C4:1 D4:2"}]})",
         "tracks[0].notes: the tune lasts 3 beats, longer than the clip's 2"},
        {R"({"beats": 2, "tracks": [{"wave": "saw", "notes": "C4:1 Q4:1"}]})",
         "tracks[0].notes: word 2 'Q4:1': 'Q4' is not a note"},
        {R"({"beats": 2, "tracks": [{"wave": "saw"}]})", "tracks[0].notes: missing"},
        {R"({"beats": 200, "tempo": 60, "tracks": [{"wave": "saw", "notes": "C4:1"}]})",
         "beats: 200 beats at 60 a minute last 200 s; a clip lasts from 0.01 to 60 s"},
        {R"({"length": 0.1, "layers": [)" +
             [&] {
                 std::string many = "{" + layer + "}";
                 // One layer and 32 more make 33, just one over the limit.
                 for (int i = 0; i < 32; ++i) many += ",{" + layer + "}";
                 return many;
             }() +
             "]}",
         "layers: more than 32 layers"},
        {R"({"length": 0.1, "layers": [)", "line 1"},
    };
    for (const auto& c : cases) {
        // All cases reuse one file name, so each load must read the file afresh. The new report
        // per case keeps an earlier message from satisfying a later check.
        Write("Sounds/broken.json", c.json);
        DataReport report;
        LogCapture log;
        EXPECT_FALSE(LoadSoundRecipe("broken", report)) << c.json;
        EXPECT_FALSE(LoadSoundClip("broken", report)) << c.json;
        EXPECT_TRUE(report.Mentions(Shown("Sounds/broken.json") + ": " + c.problem)) << c.json << "\n"
                                                                                     << Problems(report);
    }
}

TEST_F(SoundRecipeFiles, AMissingRecipeOrANameReachingOutOfTheFolderIsRefused) {
    fs::create_directories(root_ / "Sounds");
    // This file really exists at the place "../Data/Sound" leads to, so that case can only be
    // refused because of its name.
    Write("Data/Sound.json", "{}");
    // The first name is well formed and fails because there is no such file. The others are
    // refused as names: one climbs out of the folder, one starts with a dot and one is empty.
    for (const auto& [name, problem] :
         std::vector<std::pair<std::string, std::string>>{{"gone", "Sounds/gone.json: missing sound recipe"},
                                                          {"../Data/Sound", "is not a sound recipe's name"},
                                                          {".hidden", "is not a sound recipe's name"},
                                                          {"", "is not a sound recipe's name"}}) {
        DataReport report;
        LogCapture log;
        EXPECT_FALSE(LoadSoundRecipe(name, report)) << name;
        EXPECT_TRUE(report.Mentions(problem)) << name << "\n" << Problems(report);
    }
}

TEST_F(SoundRecipeFiles, AMixAboveFullScaleIsReportedAndPlayedScaledDown) {
    fs::create_directories(root_ / "Sounds");
    const std::string loud = R"({"wave": "square", "pitch": 220, "length": 0.2, "gain": 0.9})";
    // Two equal square waves start together and add up to 0.9 + 0.9 = 1.8. The report gives that
    // peak as mixed, while the returned clip is scaled to stay within 1.
    Write("Sounds/loud.json", R"({"length": 0.2, "layers": [)" + loud + "," + loud + "]}");
    DataReport report;
    LogCapture log;
    auto clip = LoadSoundClip("loud", report);
    ASSERT_NE(clip, nullptr) << "still played";
    EXPECT_LE(Peak(*clip), 1.0f);
    EXPECT_TRUE(report.Mentions(Shown("Sounds/loud.json") + ": gain: the mix peaks at 1.8"))
        << Problems(report);
}

TEST_F(SoundRecipeFiles, TheDataCheckReadsEveryRecipeAndFindsTheOnesTheTableNames) {
    CopyShippedData();
    // Only the Data files were copied, so this folder exists but is empty, and every clip the
    // table names is without a recipe.
    fs::create_directories(root_ / "Sounds");
    DataReport report;
    LogCapture log;
    CheckAllData(report);
    EXPECT_TRUE(report.Mentions(Shown("Data/Sound.json") + ": bgmClip: no sound recipe 'town_groove'"))
        << Problems(report);
    EXPECT_TRUE(report.Mentions("soundClips[0].clip: no sound recipe 'coin'")) << Problems(report);

    // With all shipped recipes in place, the two files written next are the only faults left,
    // which is why the check must count exactly 2.
    for (const auto& entry : fs::directory_iterator(ShippedSounds()))
        fs::copy_file(entry.path(), root_ / "Sounds" / entry.path().filename());
    Write("Sounds/kill.json", R"({"length": 0.1, "layers": [{"wave": "zap", "pitch": 440, "length": 0.1}]})");
    Write("Sounds/unused.json", R"({"length": 0.1})");
    DataReport second;
    EXPECT_EQ(CheckAllData(second), 2) << Problems(second);
    EXPECT_TRUE(second.Mentions(Shown("Sounds/kill.json") + ": layers[0].wave: expected one of"));
    EXPECT_TRUE(second.Mentions(Shown("Sounds/unused.json") + ": layers: a recipe needs at least one"))
        << "a recipe nobody plays is checked too";

    // A folder that is gone is a different case from the empty one above and gets a message about
    // the folder itself.
    fs::remove_all(root_ / "Sounds");
    DataReport third;
    CheckAllData(third);
    EXPECT_TRUE(third.Mentions(Shown("Sounds") + ": missing folder of sound recipes")) << Problems(third);
}

}  // namespace
}  // namespace mobtown
