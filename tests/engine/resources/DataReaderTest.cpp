// Resource paths, text and JSON assets, and reading records with field-path errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/CurveData.h"
#include "engine/resources/DataReader.h"
#include "engine/resources/Resources.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

// Writes small asset files under a temporary resource root and checks what the loaders return, log
// and report. Menu and Topping are sample records: their Read overloads tell the DataReader which
// fields are required, optional or bounded, and LoadDataAsset<Menu> runs them, nested toppings
// included. Failure cases load Data/Menu.json with a DataReport and compare each problem with a
// path such as toppings[1].price. The root and the load observer are shared state of Resources, so
// the fixture sets them up and clears them around each test.
enum class Flavour : int32_t { Plain = 0, Spicy = 1 };
// Gives the reader the first integer past the valid ones: with 2, the values 0 and 1 pass and 2 is
// reported. The unnamed argument only selects the overload, and the count must grow with the enum.
constexpr int DataEnumCount(Flavour) { return 2; }

struct Topping {
    std::string name;
    // 7 lies within the bounds given in Read and appears in no test file, so finding it after a
    // load proves that the default stood.
    int32_t price = 7;
    Color tint = Color::White();
    Flavour flavour = Flavour::Plain;
};
// Only the name is required, so an empty object gives a single problem, "name: missing". A field
// that is absent or refused leaves the member as its initialiser set it.
void Read(DataReader& r, Topping& out) {
    r.Required("name", out.name);
    r.Optional("price", out.price, DataBounds{0, 100});
    r.Optional("tint", out.tint);
    r.Optional("flavour", out.flavour);
}

struct Menu {
    bool open = false;
    // The tests that expect the default write no rating or one that is refused, so 2.5 shows that
    // nothing was stored.
    float rating = 2.5f;
    std::vector<Topping> toppings;
    AnimationCurve rush;
};
// Both required fields must appear in every well-formed menu below, or a "missing" problem would
// join the one under test. Each list entry goes through the Topping overload, which is where the
// index in the field path comes from.
void Read(DataReader& r, Menu& out) {
    r.Required("open", out.open);
    r.Optional("rating", out.rating);
    r.Required("toppings", out.toppings);
    r.Optional("rush", out.rush);
}

// Each test reads from its own temporary resource root.
class ResourcesTest : public ::testing::Test {
protected:
    // The Data folder has to exist before Write is called, because an ofstream creates files but
    // not folders.
    void SetUp() override {
        root_ = scratch_.Path();
        std::filesystem::create_directories(root_ / "Data");
        Resources::SetRoot(root_);
    }
    // The observer test installs a lambda that refers to its own local vector. Left in place, it
    // would be called by a later test's load after that vector is gone.
    void TearDown() override {
        Resources::SetRoot({});
        Resources::SetLoadObserver({});
    }
    // Binary mode keeps line ends as given, which the CR LF cases depend on. The temporary stream
    // closes at the end of the statement, so the file is complete before any load.
    void Write(const std::string& relative, const std::string& bytes) {
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    // Builds the name that messages use: the root folder's own name followed by the relative path.
    // A root of /tmp/abc gives abc/Data/Menu.json.
    std::string Shown(const std::string& relative) { return (root_.filename() / relative).string(); }

    testing::ScratchFolder scratch_{"resources"};
    std::filesystem::path root_;
};

TEST_F(ResourcesTest, TextAssetsAreReadAsBytesFromTheTxtFileOfTheirPath) {
    Write("Data/AINames.txt", "Ann\r\nBob\r\n");
    std::optional<std::string> text = Resources::LoadText("Data/AINames");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Ann\r\nBob\r\n");
}

// A missing file is an ordinary answer, so even LoadDataAsset must leave the log empty. Something
// unreadable in the file's place is treated differently, as a later test shows.
TEST_F(ResourcesTest, AMissingAssetGivesNoneAndSaysNothing) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Data/Nothing"));
    EXPECT_FALSE(Resources::LoadJson("Data/Nothing"));
    EXPECT_EQ(LoadDataAsset<Menu>("Data/Nothing"), nullptr);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(ResourcesTest, TheLoadObserverSeesEveryRequestedPath) {
    std::vector<std::string> seen;
    Resources::SetLoadObserver([&](std::string_view p) { seen.emplace_back(p); });
    Write("Data/Menu.json", R"({"open": true, "toppings": []})");
    Resources::LoadJson("Data/Menu");
    // No such file exists, so this shows that the observer hears of the request and not of a
    // successful load.
    Resources::LoadText("Data/Gone");
    EXPECT_EQ(seen, (std::vector<std::string>{"Data/Menu", "Data/Gone"}));
}

TEST_F(ResourcesTest, MessagesNameFilesFromTheRootFolderDown) {
    EXPECT_EQ(Resources::DisplayName(Resources::FileFor("Data/Skin", ".json")), Shown("Data/Skin.json"));
    // A path outside the root has no root-relative form and is shown whole.
    EXPECT_EQ(Resources::DisplayName("/elsewhere/x.json"), "/elsewhere/x.json");
}

TEST_F(ResourcesTest, MalformedJsonIsReportedWithFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* position;
    };
    // Lines and columns count from 1. In the first case two spaces, the ten characters of
    // "toppings" with its quotes and one more space fill columns 1 to 13, so the bracket found in
    // place of the colon is at 14.
    const Case cases[] = {
        {"{\n  \"open\": true,\n  \"toppings\" []\n}", "line 3, column 14"},  // missing colon
        {"{\"open\": true,}", "line 1, column 15"},                           // trailing comma
        {"{\r\n\"open\": tru\r\n}", "line 2, column 12"},                     // bad literal read up to the CR
        {"", "line 1, column 1"},                                             // empty file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("Data/Menu.json", c.text);
        DataReport report;
        LogCapture log;
        EXPECT_EQ(LoadDataAsset<Menu>("Data/Menu", &report), nullptr);
        // ASSERT leaves the test on failure, so the first problem is never taken from an empty
        // report.
        ASSERT_EQ(report.size(), 1u);
        const DataProblem& p = report.problems()[0];
        EXPECT_EQ(p.file, Shown("Data/Menu.json"));
        // A file that does not parse has no field path, so the field slot carries the position
        // instead.
        EXPECT_EQ(p.field, c.position);
        EXPECT_NE(p.what.find("malformed JSON"), std::string::npos) << p.what;
        // The parser library's own exception tag must not leak into the message.
        EXPECT_EQ(p.what.find("json.exception"), std::string::npos) << p.what;
        EXPECT_TRUE(log.Contains(Shown("Data/Menu.json") + ": " + c.position)) << log.Text();
    }
}

TEST_F(ResourcesTest, AFieldOfTheWrongKindIsReportedByItsPathAndKeepsItsDefault) {
    struct Case {
        const char* topping;  // the second topping's JSON
        const char* problem;
    };
    // The checks come in stages: 2.5 is refused and not rounded, 3000000000 is an integer but
    // exceeds the int32_t maximum of 2147483647, and 101 fits the type but breaks the bounds of 0
    // to 100.
    const Case cases[] = {
        {R"({"name": "olive", "price": "cheap"})", "toppings[1].price: expected an integer"},
        {R"({"name": "olive", "price": 2.5})", "toppings[1].price: expected an integer"},
        {R"({"name": "olive", "price": 3000000000})", "toppings[1].price: integer out of range"},
        {R"({"name": "olive", "price": 101})", "toppings[1].price: must be from 0 to 100, found 101"},
        {R"({"name": "olive", "price": -1})", "toppings[1].price: must be from 0 to 100, found -1"},
        {R"({"name": 12})", "toppings[1].name: expected a text"},
        {R"({})", "toppings[1].name: missing"},
        {R"({"name": "olive", "tint": "red"})", "toppings[1].tint: expected a colour"},
        {R"({"name": "olive", "flavour": 2})", "toppings[1].flavour: expected a value from 0 to 1, found 2"},
        {R"({"name": "olive", "prise": 3})", "toppings[1].prise: unknown field"},
        {R"("olive")", "toppings[1]: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topping);
        // The first topping is valid, so the expected index is 1 and the test can also show that a
        // bad entry does not disturb its neighbour.
        Write(
            "Data/Menu.json",
            std::string(R"({"open": true, "toppings": [{"name": "basil", "price": 1}, )") + c.topping + "]}");
        DataReport report;
        LogCapture log;
        std::unique_ptr<Menu> menu = LoadDataAsset<Menu>("Data/Menu", &report);
        // Unlike malformed JSON, a bad field does not cost the whole asset: the menu is still
        // returned.
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(report.size(), 1u) << log.Text();
        std::string text = report.problems()[0].ToString();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test that leaves room for further text after the problem.
        EXPECT_EQ(text.rfind(Shown("Data/Menu.json") + ": " + c.problem, 0), 0u) << text;
        EXPECT_TRUE(log.Contains(c.problem)) << log.Text();
        ASSERT_EQ(menu->toppings.size(), 2u);
        EXPECT_EQ(menu->toppings[0].price, 1);  // the good entry is read as written
        EXPECT_EQ(menu->toppings[1].price, 7);  // the bad one keeps its defaults
        EXPECT_EQ(menu->toppings[1].flavour, Flavour::Plain);
    }
}

TEST_F(ResourcesTest, NumbersBeyondADoubleOrAFloatAreReportedByTheirField) {
    struct Case {
        std::string rating;
        const char* problem;
        bool loads;  // a file the parser gave up on reads as none
    };
    // A double ends near 1.8e308, so the parser itself fails on 1e309 and on 400 digits. -1e39
    // fits a double but not a float, which ends near 3.4e38, so it parses and the reader refuses
    // it.
    const Case cases[] = {
        {"1e309", "toppings[1].rating: unreadable JSON: number overflow parsing '1e309'", false},
        {std::string(400, '7'), "toppings[1].rating: unreadable JSON: number overflow parsing", false},
        {"-1e39", "rating: number -1e+39 is beyond the range of a float", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // The bad number sits in the second topping for the parser and at the top for the reader.
        const std::string inTopping = c.loads ? "2" : c.rating;
        Write("Data/Menu.json", R"({"open": true, "rating": )" + (c.loads ? c.rating : "1") +
                                    R"(, "toppings": [{"name": "basil"}, {"name": "olive", "rating": )" +
                                    inTopping + "}]}");
        DataReport report;
        LogCapture log;
        std::unique_ptr<Menu> menu = LoadDataAsset<Menu>("Data/Menu", &report);
        EXPECT_EQ(menu != nullptr, c.loads);
        // Not exactly one: Topping reads no rating, so in the case that loads, the second
        // topping's rating is an unknown field as well. The problem under test must come first.
        ASSERT_GE(report.size(), 1u);
        std::string text = report.problems()[0].ToString();
        EXPECT_EQ(text.rfind(Shown("Data/Menu.json") + ": " + c.problem, 0), 0u) << text;
        if (menu) {
            EXPECT_FLOAT_EQ(menu->rating, 2.5f);
        }
    }
}

TEST_F(ResourcesTest, ADataFileThatIsThereButCannotBeReadIsReportedNotTakenForMissing) {
    // A folder with the asset's file name makes the path exist while leaving nothing that can be
    // read as a file.
    std::filesystem::create_directories(root_ / "Data" / "Menu.json");
    DataReport report;
    LogCapture log;
    EXPECT_EQ(LoadDataAsset<Menu>("Data/Menu", &report), nullptr);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report.problems()[0].ToString(), Shown("Data/Menu.json") + ": is a folder, not a file");
}

TEST_F(ResourcesTest, OptionalFieldsKeepTheirDefaultsAndDesignerNotesAreIgnored) {
    // Keys that start with # are notes at either level and must not count as unknown fields. In
    // the tint, ff gives red 1.0 and the last pair, 80, is 128 in decimal, so alpha is 128/255,
    // about 0.502.
    Write("Data/Menu.json", R"({"#": "a note", "open": true,
        "toppings": [{"name": "basil", "tint": "#ff000080", "flavour": 1, "#why": "tasty"}]})");
    DataReport report;
    std::unique_ptr<Menu> menu = LoadDataAsset<Menu>("Data/Menu", &report);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(report.empty());
    EXPECT_TRUE(menu->open);
    EXPECT_FLOAT_EQ(menu->rating, 2.5f);
    ASSERT_EQ(menu->toppings.size(), 1u);
    EXPECT_EQ(menu->toppings[0].price, 7);
    EXPECT_EQ(menu->toppings[0].flavour, Flavour::Spicy);
    EXPECT_FLOAT_EQ(menu->toppings[0].tint.r, 1.0f);
    EXPECT_FLOAT_EQ(menu->toppings[0].tint.g, 0.0f);
    EXPECT_NEAR(menu->toppings[0].tint.a, 128.0f / 255.0f, 1e-6f);
}

TEST_F(ResourcesTest, CurveKeysWithoutTangentsFollowStraightSegments) {
    Write("Data/Menu.json", R"({"open": true, "toppings": [], "rush": [[0, 0], [0.5, 1], [1, 0]]})");
    DataReport report;
    std::unique_ptr<Menu> menu = LoadDataAsset<Menu>("Data/Menu", &report);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(report.empty());
    for (float t : {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.75f, 1.0f}) {
        // The expected shape climbs from 0 to 1 at t = 0.5 and falls back: t = 0.25 and t = 0.75
        // both give 0.5. Smoothed tangents would miss it between the keys.
        float tent = t <= 0.5f ? 2 * t : 2 * (1 - t);
        EXPECT_NEAR(menu->rush.Evaluate(t), tent, 1e-5f) << t;
    }
}

TEST_F(ResourcesTest, CurveKeysWithTangentsKeepThem) {
    // The two extra numbers of each key are its tangents, here flat. At t = 0.25 the curve gives
    // 0.1875 - 0.03125 = 0.15625, where a straight segment would give 0.25.
    Write("Data/Menu.json", R"({"open": true, "toppings": [], "rush": [[0, 0, 0, 0], [1, 1, 0, 0]]})");
    std::unique_ptr<Menu> menu = LoadDataAsset<Menu>("Data/Menu");
    ASSERT_NE(menu, nullptr);
    // Flat tangents give the smooth step 3t² - 2t³.
    EXPECT_NEAR(menu->rush.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-5f);
}

TEST_F(ResourcesTest, BadCurvesAreReported) {
    struct Case {
        const char* curve;
        const char* problem;
    };
    // Each problem names the key at fault by its index. In the last case the third key repeats
    // time 1, so equal times are refused just like falling ones.
    const Case cases[] = {
        {R"(0.5)", "rush: expected a list of keys"},
        {R"([[0, 0], [1]])", "rush[1]: expected a list of keys"},
        {R"([[0, 0], ["a", 1]])", "rush[1]: expected a list of keys"},
        {R"([[0, 0], [1, 1], [1, 2]])", "rush[2]: key times must rise from key to key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        Write("Data/Menu.json", std::string(R"({"open": true, "toppings": [], "rush": )") + c.curve + "}");
        DataReport report;
        LogCapture log;
        // A bad curve is reported but the menu still loads, as with other bad fields.
        ASSERT_NE(LoadDataAsset<Menu>("Data/Menu", &report), nullptr);
        EXPECT_TRUE(report.Mentions(c.problem)) << log.Text();
    }
}

}  // namespace
}  // namespace mobtown
