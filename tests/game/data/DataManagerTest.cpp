// Loading the data sets: once, in order, the test group's opponent tables, and the names file.
#include <string>
#include <vector>

#include "TempAssets.h"
#include "engine/core/Log.h"
#include "game/data/AINames.h"

namespace mobtown {
namespace {

// A small data set per path, each telling its source apart.
class DataManagerTest : public TempAssets {
protected:
    // Writes one small file per data set, then starts recording the paths that are loaded. The
    // base set-up comes first because it prepares the folder that Write fills.
    void SetUp() override {
        TempAssets::SetUp();
        Write("Data/Skin.json", R"({"SkinItems": [{"SkinID": 4, "SkinType": 0, "skinKind": 1,
            "unlockMethod": {"GainType": 0}, "SkinName": "Pebble"}]})");
        Write("Data/Level.json",
              R"({"LevelInfos": [{"Level": 0, "NeedEX": 10, "Title": "Sneak", "DifficultyGrade": 1}]})");
        Write("Data/Bag.json",
              R"({"BagItems": [{"BagID": 4, "BagType": 2, "unlockMethod": {"GainType": 1, "argInt": 90},
            "BagName": "Sack"}]})");
        Write("Data/Player.json",
              R"({"MoveSpeedRange": {"start": 4, "end": 8}, "RotateSpeed": 5, "GrowThreshold": 25})");
        Write("Data/Sound.json",
              R"({"MaxVolume": 0.8, "MinVolume": 0.3, "bgmClip": "tune", "soundClips": []})");
        Write("Data/Emoji.json", R"({"EmojiStates": []})");
        // One grade here against three in the test table, so the highest grade tells which file
        // was read.
        Write("Data/Computer.json", ComputerTable(1));
        Write("Data/Computer_Test.json", ComputerTable(3));
        Write("Data/AI.json", Presets(1, 1));
        // The sums differ too: 1 + 1 = 2 here, 2 + 5 = 7 in the test presets.
        Write("Data/AI_Test.json", Presets(2, 5));
        Write("Data/AINames.txt", "Ann\nBob\nCyd\n");
        // The path arrives as a view, so the list stores its own copy of the text.
        Resources::SetLoadObserver([this](std::string_view p) { loads_.emplace_back(p); });
    }

    // Builds a table of equal records, with a comma before each one but the first; only their
    // number matters to the tests.
    static std::string ComputerTable(int grades) {
        std::string infos;
        for (int i = 0; i < grades; ++i)
            infos +=
                std::string(i ? "," : "") + R"({"GroupRange": {"start": 1, "end": 4}, "MoveSpeedRange": {}})";
        return R"({"computerInfos": [)" + infos + "]}";
    }
    // The two weights go to the decision presets, while the sensitivity presets keep one weight of
    // 1. std::to_string writes 2 as 2.000000, which is still a valid JSON number.
    static std::string Presets(float w1, float w2) {
        return R"({"decisionPresets": [{"weights": )" + std::to_string(w1) + R"(}, {"weights": )" +
               std::to_string(w2) + R"(}], "sensitivePresets": [{"weights": 1}]})";
    }

    std::vector<std::string> loads_;
};

TEST_F(DataManagerTest, TheFirstReadLoadsEveryDataSetOnceInOrderAndLaterReadsLoadNothing) {
    LogCapture log;
    ASSERT_NE(DataManager::SkinData(), nullptr);
    // Paths carry no extension. The opponent tables appear only under their test names, so the
    // usual Computer and AI files must not be read at all.
    const std::vector<std::string> order = {"Data/Skin",          "Data/Level",   "Data/Bag",
                                            "Data/Player",        "Data/Sound",   "Data/Emoji",
                                            "Data/Computer_Test", "Data/AI_Test", "Data/AINames"};
    EXPECT_EQ(loads_, order);
    EXPECT_TRUE(DataManager::IsLoaded());

    ASSERT_NE(DataManager::AIData(), nullptr);
    ASSERT_NE(DataManager::AINames(), nullptr);
    EXPECT_NE(DataManager::BagData(), nullptr);
    EXPECT_NE(DataManager::LevelData(), nullptr);
    EXPECT_NE(DataManager::PlayerData(), nullptr);
    EXPECT_NE(DataManager::SoundData(), nullptr);
    EXPECT_NE(DataManager::EmojiData(), nullptr);
    EXPECT_NE(DataManager::ComputerData(), nullptr);
    // The reads above must add nothing to the nine loads caused by the first one.
    EXPECT_EQ(loads_.size(), order.size());
    EXPECT_FALSE(log.Contains("error")) << log.Text();
}

TEST_F(DataManagerTest, TestGroupBTakesTheTestOpponentTablesAndSumsTheirWeights) {
    LogCapture log;
    const ComputerDifficulty* computer = DataManager::ComputerData();
    const AIPresets* ai = DataManager::AIData();
    ASSERT_NE(computer, nullptr);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(computer->MaxGrade(), 3);       // Computer_Test, not Computer
    EXPECT_FLOAT_EQ(ai->decisionProbSum, 7);  // AI_Test's 2 + 5, summed at load
    EXPECT_FLOAT_EQ(ai->sensitiveProbSum, 1);
    EXPECT_TRUE(log.Contains("load test data"));
    // Every other data set comes from its usual path.
    EXPECT_EQ(DataManager::SkinData()->SkinItems.at(0).SkinName, "Pebble");
    EXPECT_FLOAT_EQ(DataManager::PlayerData()->MoveSpeedRange.end, 8);
}

// The first read starts the load, so the log is captured before it. A gap must stay local: the
// skins still load although the bags and the opponent presets are gone.
TEST_F(DataManagerTest, AMissingDataSetReadsAsNullWithoutAMessage) {
    Remove("Data/Bag.json");
    Remove("Data/AI_Test.json");
    LogCapture log;
    EXPECT_EQ(DataManager::BagData(), nullptr);
    EXPECT_EQ(DataManager::AIData(), nullptr);
    EXPECT_NE(DataManager::SkinData(), nullptr);
    EXPECT_FALSE(log.Contains("Bag")) << log.Text();
    EXPECT_FALSE(log.Contains("AI_Test")) << log.Text();
}

// Unlike the data getters, the count can be asked for at any time without starting a load: it
// answers 0 until LoadData has run.
TEST_F(DataManagerTest, TheNameCountDoesNotLoad) {
    EXPECT_EQ(DataManager::AINameCount(), 0);
    EXPECT_TRUE(loads_.empty());
    EXPECT_FALSE(DataManager::IsLoaded());
    DataManager::LoadData();
    EXPECT_EQ(DataManager::AINameCount(), 3);
}

// A names file, unlike the other data sets, does warn when it is missing. The failed load must
// leave the three earlier names in place instead of clearing them.
TEST_F(DataManagerTest, AMissingNamesFileWarnsAndLeavesTheListAsItWas) {
    LogCapture log;
    DataManager::LoadData();
    ASSERT_EQ(DataManager::AINameCount(), 3);
    DataManager::LoadNames("Data/NoSuchNames");
    EXPECT_TRUE(log.Contains("load data file error Data/NoSuchNames"));
    EXPECT_EQ(DataManager::AINameCount(), 3);
}

// With no earlier list to fall back on, the getter gives null and the count stays 0.
TEST_F(DataManagerTest, AMissingNamesFileAtTheFirstLoadLeavesNoList) {
    Remove("Data/AINames.txt");
    LogCapture log;
    EXPECT_EQ(DataManager::AINames(), nullptr);
    EXPECT_EQ(DataManager::AINameCount(), 0);
    EXPECT_TRUE(log.Contains("load data file error Data/AINames"));
}

// Three names of three letters with a line break each: 3 * 4 = 12, so the breaks are counted.
TEST_F(DataManagerTest, LoadingNamesLogsTheByteCount) {
    LogCapture log;
    DataManager::LoadNames("Data/AINames");
    EXPECT_TRUE(log.Contains("text asset byte length 12")) << log.Text();
}

TEST(NamesFile, EachLineGivesOneNameAndNoNameIsEmpty) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
    };
    // CR and LF each end a line, so CR LF leaves an empty piece between them, which is dropped.
    // Control bytes, tab included, are skipped at the start of a line, while spaces belong to the
    // name. The literal with \x02 is split because the escape would otherwise take the B of Bob as
    // another hex digit.
    const Case cases[] = {
        {"CR LF after each name", "Ann\r\nBob\r\n", {"Ann", "Bob"}},
        {"blank lines between names", "Ann\n\n\r\n\nBob\n\n", {"Ann", "Bob"}},
        {"CR alone ends a line", "Ann\rBob", {"Ann", "Bob"}},
        {"leading control bytes skipped",
         std::string("\x01\x1f\tAnn\n\x02"
                     "Bob"),
         {"Ann", "Bob"}},
        {"spaces are kept", "  Ann \nBob", {"  Ann ", "Bob"}},
        {"UTF-8 names kept as they are",
         "Zo\xc3\xab\n\xe5\xb0\x8f\xe6\x98\x8e\n",
         {"Zo\xc3\xab", "\xe5\xb0\x8f\xe6\x98\x8e"}},
        {"only line breaks", "\r\n\r\n\n", {}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseNames(c.bytes), c.names);
    }
}

TEST(NamesFile, TheShippedNamesFileHasAtLeastAHundredNames) {
    Resources::SetRoot({});
    std::optional<std::string> bytes = Resources::LoadText("Data/AINames");
    // Stops the test here if the file is missing, before the optional is read.
    ASSERT_TRUE(bytes);
    EXPECT_GE(ParseNames(*bytes).size(), 100u);
}

}  // namespace
}  // namespace mobtown
