// The presets' edit-time call-backs: every behaviour-preset file under Data/ gets each preset's
// share of its list's weights written beside the weight; other files and broken ones stay as
// they were.
#include <fstream>
#include <sstream>

#include "TempAssets.h"
#include "engine/resources/DataReader.h"
#include "game/data/AIPresetShares.h"
#include "game/data/AIPresets.h"

namespace mobtown {
namespace {

// Runs the weight-change call-backs of both preset types against a temporary resource root and
// looks at what became of the files. A share is a weight divided by the sum of its own list,
// stored as percent text with two decimals. Values are checked through parsed JSON, while Bytes
// reads a file raw, so that untouched files and the order of keys can be compared exactly.
class PresetShares : public TempAssets {
protected:
    std::string Bytes(const std::string& relative) {
        std::ifstream in(root_ / relative, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The first list adds up to 9, so 5, 3 and 1 become 55.56%, 33.33% and 11.11%. The second adds up
// to 2, and its zero weight becomes 0.00%.
constexpr const char* kPresets = R"({
  "#": "a designer's note",
  "decisionPresets": [
    {"#": "balanced", "weights": 5, "AttackProb": 0.4},
    {"weights": 3},
    {"weights": 1}
  ],
  "sensitivePresets": [{"weights": 0, "FixFrameInterval": 8}, {"weights": 2}]
})";

TEST_F(PresetShares, AWeightEditWritesEveryPresetsShareIntoEveryPresetFileAndNothingElse) {
    // Write creates no folders and the fixture makes only Data, so the nested folder has to exist
    // first.
    std::filesystem::create_directories(root_ / "Data" / "Variants");
    Write("Data/AI.json", kPresets);
    Write("Data/Variants/AI_Calm.json",
          R"({"decisionPresets": [{"weights": 1}], "sensitivePresets": [{"weights": 4}]})");
    const std::string other = R"({"SkinItems": [], "decisionPresets": []})";  // lacks the second list
    Write("Data/Skin.json", other);
    // Both lists are present, so only the weight given as text keeps this file from being
    // rewritten.
    const std::string broken = R"({"decisionPresets": [{"weights": "heavy"}], "sensitivePresets": []})";
    Write("Data/AI_Test.json", broken);

    AIAttrDecision{}.OnWeightsChange();

    const nlohmann::json ai = ReadJson("Data/AI.json");
    EXPECT_EQ(ai["decisionPresets"][0]["prob"], "55.56%");
    EXPECT_EQ(ai["decisionPresets"][1]["prob"], "33.33%");
    EXPECT_EQ(ai["decisionPresets"][2]["prob"], "11.11%");
    EXPECT_EQ(ai["sensitivePresets"][0]["prob"], "0.00%");
    EXPECT_EQ(ai["sensitivePresets"][1]["prob"], "100.00%");
    EXPECT_EQ(ai["#"], "a designer's note");
    EXPECT_EQ(ai["decisionPresets"][0]["AttackProb"], 0.4);
    EXPECT_EQ(ai["sensitivePresets"][0]["FixFrameInterval"], 8);
    // The order is checked in the raw bytes because nlohmann::json sorts object keys when it
    // parses.
    EXPECT_LT(Bytes("Data/AI.json").find("\"#\""), Bytes("Data/AI.json").find("decisionPresets"))
        << "the keys keep the designer's order";
    EXPECT_EQ(ReadJson("Data/Variants/AI_Calm.json")["sensitivePresets"][0]["prob"], "100.00%");
    EXPECT_EQ(Bytes("Data/Skin.json"), other);
    EXPECT_EQ(Bytes("Data/AI_Test.json"), broken) << "a file with problems is left alone";

    // The file still loads, its shares read back, and a second edit with the same weights
    // changes no file.
    DataReport report;
    std::unique_ptr<AIPresets> loaded = LoadDataAsset<AIPresets>("Data/AI", &report);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(loaded->decisionPresets[0].prob, "55.56%");
    DataReport again;
    // The empty result means that no file was rewritten, since the shares on disk already match
    // the weights.
    EXPECT_TRUE(UpdateAllPresetShares(again).empty());
    EXPECT_TRUE(again.Mentions("weights")) << "the broken file's problem is told again";
}

TEST_F(PresetShares, TheSensitivityPresetsCallBackDoesTheSameAndTellsWhichFilesChanged) {
    Write("Data/AI.json", kPresets);
    DataReport report;
    const std::vector<std::string> changed = UpdateAllPresetShares(report);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], Shown("Data/AI.json"));
    EXPECT_TRUE(report.empty());
    // Puts back the text without shares, so the share found below must come from this second
    // call-back, even though it sits in the other type's list.
    Write("Data/AI.json", kPresets);
    AIAttrSensitive{}.OnWeightsChange();
    EXPECT_EQ(ReadJson("Data/AI.json")["decisionPresets"][1]["prob"], "33.33%");
}

}  // namespace
}  // namespace mobtown
