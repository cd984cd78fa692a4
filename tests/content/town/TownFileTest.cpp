// The town file: the committed town loads whole; a bad file is refused with the file, the entry
// and the field named.
#include <gtest/gtest.h>

#include <string>

#include "content/town/TownFile.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace mobtown::content {
namespace {

// The smallest sound town: one field of one stealable, the map's points.
std::string Town(const std::string& field, const std::string& extra = "") {
    // The text in extra lands just before the "fields" key, so it has to bring its own trailing
    // comma, as the rooms and solids cases do. Left empty, the JSON runs straight on from
    // aiBirthPoints to fields. The text in field becomes the only entry, so its problems are
    // reported under fields[0].
    return R"({"name": "Tiny", "specialPoint": [0, 0, 0], "playerBirthPoints": [[0, 0, 0]],
               "giftPoints": [], "aiBirthPoints": [[40, 0, 0]], )" +
           extra + R"("fields": [)" + field + "]}";
}
// Gives a stealable only its kind, place, size and value. The rotate settings are left out on
// purpose of the defaults checked below, so adding them here would make that check meaningless.
const std::string kField =
    R"({"name": "shed", "type": 0, "center": [5, 0, 5], "items": [{"kind": "crate", "pos": [5, 0, 5], "size": [1, 1, 1], "value": 12}]})";

TEST(TownFile, TheCommittedTownLoadsWhole) {
    Resources::SetRoot({});
    DataReport report;
    auto town = LoadTownMap(kTownPath, report);
    // The report is looked into only when it holds something: a null town with an empty report
    // must still fail with a message rather than index an empty list.
    ASSERT_TRUE(town) << (report.empty() ? "" : report.problems()[0].ToString());
    EXPECT_TRUE(report.empty());
    // These are floors, not exact counts, so the town can gain points, rooms and fields without a
    // change here, while a load that drops a good part of them fails.
    EXPECT_GE(town->aiBirthPoints.size(), 9u);
    EXPECT_GE(town->rooms.size(), 10u);
    EXPECT_GE(town->fields.size(), 40u);
}

TEST(TownFile, ASmallSoundTownReadsWithItsValues) {
    DataReport report;
    auto town = ReadTownMap(Town(kField), "tiny.json", report);
    ASSERT_TRUE(town);
    ASSERT_EQ(town->fields.size(), 1u);
    // at(0) throws when the items were not read, which fails the test instead of reading past the
    // end.
    const TownStealable& crate = town->fields[0].items.at(0);
    EXPECT_EQ(crate.kind, "crate");
    EXPECT_FLOAT_EQ(crate.value, 12);
    EXPECT_TRUE(crate.hasRotate) << "the defaults of what the file leaves out";
    EXPECT_FALSE(crate.rotateSlight);
    // The text says type 0, which must come out as House.
    EXPECT_EQ(town->fields[0].type, FieldType::House);
}

TEST(TownFile, ABadFileIsRefusedWithTheEntryAndTheFieldNamed) {
    struct Case {
        // Only labels a failure; the check itself rests on problem.
        const char* what;
        std::string text;
        const char* problem;  // "field: what" as the report shows it
    };
    // Wraps one stealable in an otherwise sound field, so the path in the report is always
    // fields[0].items[0] followed by the key at fault.
    const auto field = [](const std::string& item) {
        return R"({"name": "shed", "type": 0, "center": [5, 0, 5], "items": [)" + item + "]}";
    };
    // A path can reach into a value too: the flat side is the middle number of [1, 0, 1], hence
    // size[1]. The last cases give only a piece of the message, such as the key's path or the line
    // of the JSON error.
    const Case cases[] = {
        {"a stealable worth nothing",
         Town(field(R"({"kind": "crate", "pos": [5, 0, 5], "size": [1, 1, 1], "value": 0})")),
         "fields[0].items[0].value: must be from 0.01 to 10000, found 0"},
        {"a kind the town cannot show",
         Town(field(R"({"kind": "spaceship", "pos": [5, 0, 5], "size": [1, 1, 1], "value": 3})")),
         "fields[0].items[0].kind: 'spaceship' is not a kind of thing the town can show"},
        {"a point of two numbers",
         Town(field(R"({"kind": "crate", "pos": [5, 5], "size": [1, 1, 1], "value": 3})")),
         "fields[0].items[0].pos: expected a point [x, y, z]"},
        {"a flat side", Town(field(R"({"kind": "crate", "pos": [5, 0, 5], "size": [1, 0, 1], "value": 3})")),
         "fields[0].items[0].size[1]: must be from 0.01 to 500 metres, found 0"},
        {"a field type out of range",
         Town(R"({"name": "shed", "type": 4, "center": [5, 0, 5], "items": []})"),
         "fields[0].type: expected a value from 0 to 1, found 4"},
        {"scenery without a high-density set",
         Town(R"({"name": "shed", "type": 0, "center": [0, 0, 0], "items": [],
                  "highScenery": [{"kind": "crate", "pos": [0, 0, 0], "size": [1, 1, 1]}]})"),
         "fields[0].highScenery: goes with a high-density set, and the field has none"},
        {"a room without doors",
         Town(kField, R"("rooms": [{"name": "hall", "pos": [0, 0, 0], "size": [4, 3, 4]}], )"),
         "rooms[0].enter: missing"},
        {"a typo in a key",
         Town(kField, R"("solids": [{"kind": "wall", "pos": [0, 0, 0], "size": [4, 3, 1], "yaww": 90}], )"),
         "solids[0].yaww"},
        {"no fields at all",
         R"({"name": "Tiny", "specialPoint": [0, 0, 0], "playerBirthPoints": [], "giftPoints": [], "aiBirthPoints": []})",
         "fields: missing"},
        {"not JSON", "{\"name\": ", "line 1"},
    };
    // The log and the report are new for each case, so a problem found in one text cannot satisfy
    // the check of the next.
    for (const Case& c : cases) {
        LogCapture log;
        DataReport report;
        EXPECT_FALSE(ReadTownMap(c.text, "assets/Maps/bad.json", report)) << c.what;
        // This has to stop the test, because the next lines read problems()[0].
        ASSERT_FALSE(report.empty()) << c.what;
        // ReadTownMap is handed the text itself, so this path is just the name the report must
        // repeat.
        EXPECT_EQ(report.problems()[0].file, "assets/Maps/bad.json") << c.what;
        EXPECT_TRUE(report.Mentions(c.problem)) << c.what << ": " << report.problems()[0].ToString();
    }
}

TEST(TownFile, AMissingTownIsAProblemOfItsOwn) {
    DataReport report;
    // A path with no file behind it gives null and a reported problem, just as a bad text does.
    EXPECT_FALSE(LoadTownMap("Maps/nowhere", report));
    EXPECT_TRUE(report.Mentions("missing town file")) << report.problems().at(0).ToString();
}

}  // namespace
}  // namespace mobtown::content
