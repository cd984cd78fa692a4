// The data check: the shipped data passes, and broken data is reported by file, field and problem.
#include <functional>
#include <set>

#include "TempAssets.h"
#include "engine/core/Log.h"
#include "game/round/CheckData.h"

namespace mobtown {
namespace {

using CheckDataTest = TempAssets;

// Joins the report into one line per problem, for the failure messages below; an empty report
// gives an empty string.
std::string Problems(const DataReport& report) {
    std::string all;
    for (const auto& p : report.problems()) all += p.ToString() + "\n";
    return all;
}

// The empty root selects the shipped assets instead of a temporary copy. A failure prints the
// whole list of problems, so the faulty field can be found without running the check by hand.
TEST(ShippedData, TheShippedAssetsPassTheDataCheck) {
    Resources::SetRoot({});
    DataReport report;
    LogCapture log;
    EXPECT_EQ(CheckAllData(report), 0) << Problems(report);
}

// Each case damages one thing in a fresh copy of the shipped data and names the message it must
// cause. Because the rest of the copy stays as shipped, the cases depend on the shipped
// identifiers and on the order of records, so an edit to those assets may call for an edit here.
TEST_F(CheckDataTest, EachKindOfBrokenDataIsReportedWithFileFieldAndProblem) {
    struct Case {
        const char* what;
        // Receives the fixture when the case runs, not when the table is built, so it edits the
        // copy made for that case.
        std::function<void(CheckDataTest&)> breakIt;
        std::string file;
        // May stop before the end of the message, as in "must be from 1 to", where the case does
        // not pin down the rest.
        std::string problem;
    };
    const Case cases[] = {
        {"two skins with one identifier",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Skin.json");
             // The report blames the later record, index 1, and points back to the first holder of
             // the identifier, index 0.
             j["SkinItems"][1]["SkinID"] = j["SkinItems"][0]["SkinID"];
             t.WriteJson("Data/Skin.json", j);
         },
         "Data/Skin.json", "SkinItems[1].SkinID: identifier 0 is also used by SkinItems[0]"},
        {"a progress reward bag taken out",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Bag.json");
             auto& items = j["BagItems"];
             // The size is read again on every pass, so the loop stays in range after the erase.
             for (size_t i = 0; i < items.size(); ++i)
                 if (items[i]["BagID"] == 33) items.erase(i);
             t.WriteJson("Data/Bag.json", j);
         },
         "Data/Bag.json", "BagItems: progress reward identifier 33 has no bag"},
        {"an animal skin taken out",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Skin.json");
             auto& items = j["SkinItems"];
             for (size_t i = 0; i < items.size(); ++i)
                 if (items[i]["SkinID"] == 26) items.erase(i);
             t.WriteJson("Data/Skin.json", j);
         },
         "Data/Skin.json", "SkinItems: animal skin 26 has no record"},
        {"a price of a skin written as text",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Skin.json");
             // The value is replaced by one of the wrong type, so the error must give the full
             // path down to the nested field.
             j["SkinItems"][4]["unlockMethod"]["argInt"] = "cheap";
             t.WriteJson("Data/Skin.json", j);
         },
         "Data/Skin.json", "SkinItems[4].unlockMethod.argInt: expected an integer"},
        {"an achievement giving a skin that does not name it",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Achievement.json");
             // The link between achievement and skin is recorded on both sides. Here only the
             // achievement's side changes, so skin 10 exists but its own unlock record does not
             // point back.
             j["achievements"][0]["rewardID"] = 10;
             t.WriteJson("Data/Achievement.json", j);
         },
         "Data/Achievement.json", "achievements[0].rewardID: skin 10 is not unlocked by this achievement"},
        {"a level asking for a grade the tables do not have",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Level.json");
             j["LevelInfos"][3]["DifficultyGrade"] = 40;
             t.WriteJson("Data/Level.json", j);
         },
         "Data/Level.json", "LevelInfos[3].DifficultyGrade: grade 40 is above the"},
        {"sensitivity presets without a positive weight",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/AI_Test.json");
             // Every preset has to be zeroed, since a single positive weight would satisfy the
             // check. The reference is needed to change the document and not a copy of each
             // preset.
             for (auto& p : j["sensitivePresets"]) p["weights"] = 0;
             t.WriteJson("Data/AI_Test.json", j);
         },
         "Data/AI_Test.json", "sensitivePresets: needs at least one preset with a positive weight"},
        {"a look-ahead every 0 frames",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/AI.json");
             j["sensitivePresets"][1]["FixFrameInterval"] = 0;
             t.WriteJson("Data/AI.json", j);
         },
         "Data/AI.json", "sensitivePresets[1].FixFrameInterval: must be from 1 to 600, found 0"},
        {"a grow threshold so small that a steal would never end",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Player.json");
             // The small value is printed in short scientific form, which is why the expected text
             // says 1e-07.
             j["GrowThreshold"] = 1e-7;
             t.WriteJson("Data/Player.json", j);
         },
         "Data/Player.json", "GrowThreshold: must be from 1 to 10000, found 1e-07"},
        {"a number too large for a double",
         [](CheckDataTest& t) {
             // Written as raw text because a double ends near 1.8e308 and so cannot carry 1e309
             // through a JSON value. The empty first record puts the bad number at index 1, which
             // shows that the reported path counts records.
             t.Write("Data/Computer.json", "{\"computerInfos\": [{}, {\"RotateSpeed\": 1e309}]}");
         },
         "Data/Computer.json",
         "computerInfos[1].RotateSpeed: unreadable JSON: number overflow parsing '1e309'"},
        {"an integer of 400 digits",
         [](CheckDataTest& t) {
             // Four hundred digits are too many for a 64-bit integer and also for a double, so
             // reading the number as floating point does not rescue it.
             t.Write("Data/Level.json", "{\"LevelInfos\": [{\"NeedEX\": " + std::string(400, '9') + "}]}");
         },
         "Data/Level.json", "LevelInfos[0].NeedEX: unreadable JSON: number overflow parsing"},
        {"a number beyond the range of a float",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Sound.json");
             // 1e300 is a valid double and parses, but a float ends near 3.4e38, so this fails at
             // the narrowing and not in the parser.
             j["MaxVolume"] = 1e300;
             t.WriteJson("Data/Sound.json", j);
         },
         "Data/Sound.json", "MaxVolume: number 1e+300 is beyond the range of a float"},
        {"a huge but finite speed",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Player.json");
             // Both ends still fit in a float, so it is the range rule for speeds that must catch
             // them. Pairs that start with a string make a JSON object here, with the keys start
             // and end.
             j["MoveSpeedRange"] = {{"start", 3e38}, {"end", 3.4e38}};
             t.WriteJson("Data/Player.json", j);
         },
         "Data/Player.json", "MoveSpeedRange: must be from 0.1 to 50, found 3e+38 to 3.4e+38"},
        {"a chance above 1",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/AI_Test.json");
             j["decisionPresets"][0]["AttackProb"] = 1.5;
             t.WriteJson("Data/AI_Test.json", j);
         },
         "Data/AI_Test.json", "decisionPresets[0].AttackProb: must be from 0 to 1, found 1.5"},
        {"a crowd without its leader",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Computer_Test.json");
             // The group size includes the leader, so 1 is the smallest crowd and 0 would mean
             // that nobody leads it.
             j["computerInfos"][2]["GroupRange"]["start"] = 0;
             t.WriteJson("Data/Computer_Test.json", j);
         },
         "Data/Computer_Test.json", "computerInfos[2].GroupRange.start: must be from 1 to 500, found 0"},
        {"a time of 0",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/AI.json");
             j["sensitivePresets"][0]["CollectReDecisionInterval"] = 0;
             t.WriteJson("Data/AI.json", j);
         },
         "Data/AI.json", "sensitivePresets[0].CollectReDecisionInterval: must be from 0.01 to 600, found 0"},
        {"a distance of a kilometre and more",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/AI.json");
             j["decisionPresets"][0]["StartDetectRange"] = 5000;
             t.WriteJson("Data/AI.json", j);
         },
         "Data/AI.json", "decisionPresets[0].StartDetectRange: must be from 0.1 to 1000, found 5000"},
        {"a negative count",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Achievement.json");
             j["achievements"][2]["Target"] = -3;
             t.WriteJson("Data/Achievement.json", j);
         },
         "Data/Achievement.json", "achievements[2].Target: must be from 1 to 1000000000, found -3"},
        {"a curve key far out",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Computer.json");
             // These pairs start with numbers, so they make an array of arrays, one per curve key.
             // Key 0 is in range and key 1 is not, hence the index 1 in the message; 1e30 would
             // still fit in a float.
             j["computerInfos"][0]["GroupRange"]["randomProb"] = {{0, 0}, {1, 1e30}};
             t.WriteJson("Data/Computer.json", j);
         },
         "Data/Computer.json",
         "computerInfos[0].GroupRange.randomProb[1]: numbers of a key must be from -1000000 to 1000000"},
        {"a sound type without a clip",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Sound.json");
             // Erasing by position moves the later clips down one place, yet the report must name
             // type 5: clips are matched by the type they carry, not by their place in the list.
             j["soundClips"].erase(5);
             t.WriteJson("Data/Sound.json", j);
         },
         "Data/Sound.json", "soundClips: no clip for sound type 5"},
        {"a missing data asset", [](CheckDataTest& t) { t.Remove("Data/Emoji.json"); }, "Data/Emoji.json",
         "missing data asset"},
        {"malformed JSON",
         [](CheckDataTest& t) { t.Write("Data/Player.json", "{\n  \"RotateSpeed\": 6,,\n}"); },
         "Data/Player.json", "line 2, column 20: malformed JSON"},
        {"a difficulty table without grades",
         [](CheckDataTest& t) { t.Write("Data/Computer_Test.json", "{\"computerInfos\": []}"); },
         "Data/Computer_Test.json", "computerInfos: must hold at least one grade"},
        {"an empty level table", [](CheckDataTest& t) { t.Write("Data/Level.json", "{\"LevelInfos\": []}"); },
         "Data/Level.json", "LevelInfos: must not be empty"},
        {"a level that needs no experience",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Level.json");
             j["LevelInfos"][5]["NeedEX"] = 0;
             t.WriteJson("Data/Level.json", j);
         },
         "Data/Level.json", "LevelInfos[5].NeedEX: must be from 1 to"},
        {"too few looks left for the opponents",
         [](CheckDataTest& t) {
             auto j = t.ReadJson("Data/Skin.json");
             auto& items = j["SkinItems"];
             // Keep the look-alikes of skin 0 and of skin 3 and four looks besides.
             const std::set<int> kept{0, 21, 30, 32, 35, 3, 11, 12, 17, 18, 25, 10, 1, 2, 7};
             // Walks from the back so that an erase moves only records already visited. The test
             // comes before the decrement, so the unsigned index stops after record 0.
             for (size_t i = items.size(); i-- > 0;)
                 if (!kept.count(items[i]["SkinID"].get<int>())) items.erase(i);
             t.WriteJson("Data/Skin.json", j);
         },
         "Data/Skin.json", "SkinItems: a player in skin 0 with bag 3 leaves 4 looks for the 9 opponents"},
        {"too few names", [](CheckDataTest& t) { t.Write("Data/AINames.txt", "Ann\nBob\n"); },
         "Data/AINames.txt", "holds 2 names; opponents need at least 30"},
        {"a name given twice",
         [](CheckDataTest& t) {
             std::string names;
             // Forty different names clear the minimum of 30, so the repeated one is the problem
             // under test. Tag7 comes again as the 41st line, and the message counts names from 1,
             // unlike the record indices of the JSON files.
             for (int i = 1; i <= 40; ++i) names += "Tag" + std::to_string(i) + "\n";
             t.Write("Data/AINames.txt", names + "Tag7\n");
         },
         "Data/AINames.txt", "name 41: \"Tag7\" appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, including files it rewrote or removed, so that
        // damage does not add up from case to case.
        std::filesystem::remove_all(root_ / "Data");
        CopyShippedData();
        c.breakIt(*this);
        DataReport report;
        // Made anew for each case, so a message logged by an earlier case cannot satisfy the check
        // on the log below.
        LogCapture log;
        int problems = CheckAllData(report);
        // One piece of damage may break several rules, so the count has only a lower bound; it
        // must still equal the number of problems in the report.
        EXPECT_GE(problems, 1);
        EXPECT_EQ(problems, static_cast<int>(report.size()));
        std::string expected = Shown(c.file) + ": " + c.problem;
        EXPECT_TRUE(report.Mentions(expected)) << "expected " << expected << "\n" << Problems(report);
        // The problem has to reach the log as well as the report, in the same words.
        EXPECT_TRUE(log.Contains(expected));
    }
}

}  // namespace
}  // namespace mobtown
