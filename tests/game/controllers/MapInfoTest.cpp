// The map's start points and refill checks: the player's start by rounds played, computer
// starts clear of it, the check timer that runs only in running play, and the warning when a
// map has too few starts.
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "ControllerFixture.h"
#include "engine/core/Log.h"
#include "game/crowd/MapInfo.h"
#include "game/data/GlobelRef.h"

namespace mobtown {
namespace {

// A field that records what the map asks of it and says it may refill when told to.
class FieldProbe : public Component, public MapField {
public:
    // The fixture's shared log. It has to be set before the map calls the field, as the methods
    // write through it unchecked. One list for both fields also shows the order between them.
    std::vector<std::string>* calls = nullptr;
    bool mayRefresh = true;
    void Init() override { calls->push_back(gameObject().name() + ".Init"); }
    void Reset(bool first) override {
        calls->push_back(gameObject().name() + (first ? ".Reset(true)" : ".Reset(false)"));
    }
    // Logged before answering, so a field that refuses still leaves a Check with no Refresh after
    // it.
    bool CheckRefreshState() override {
        calls->push_back(gameObject().name() + ".Check");
        return mayRefresh;
    }
    void Refresh() override { calls->push_back(gameObject().name() + ".Refresh"); }
};

// Adds a small map to the controller scene. The special point, gift points and player starts have
// no point in common, so a test can tell which of them a start was drawn from.
class MapPoints : public ControllerFixture {
protected:
    void SetUp() override {
        // Must come first: it creates the `scene` that everything below is built in.
        ControllerFixture::SetUp();
        GameObject* go = scene->CreateGameObject("Map");
        // Two fields under the map, the second one deeper and inactive: both are the map's.
        for (const char* name : {"North", "South"}) {
            GameObject* holder = scene->CreateGameObject(std::string(name) + "Block", &go->transform());
            GameObject* f = scene->CreateGameObject(name, &holder->transform());
            fieldProbes.push_back(f->AddComponent<FieldProbe>());
            fieldProbes.back()->calls = &calls;
        }
        fieldProbes[1]->gameObject().SetActive(false);
        map = go->AddComponent<MapInfo>();
        map->SpecialPoint = {1, 0, 1};
        map->GiftPoints = {{5, 0, 5}, {-5, 0, 5}};
        map->PlayerBirthPoints = {{0, 0, -40}, {0, 0, 40}};
        // Twelve starts at x -55, -45 and so on to 55, all at z 8. The worst player starts are the
        // gift points: from {5, 0, 5} those at x -5, 5 and 15 are within 15 units, which leaves
        // exactly the nine that nine computer groups need.
        for (int i = 0; i < 12; ++i) map->AIBirthPoints.push_back({-55.0f + 10.0f * i, 0, 8.0f});
    }
    // Both fields are asked at a check, so counting North alone gives the number of checks.
    int Checks() const { return static_cast<int>(std::count(calls.begin(), calls.end(), "North.Check")); }
    MapInfo* map = nullptr;
    std::vector<FieldProbe*> fieldProbes;
    std::vector<std::string> calls;
};

TEST_F(MapPoints, ThePlayersStartFollowsTheNumberOfRoundsPlayed) {
    struct Case {
        int played;
        const std::vector<Vec3>* from;  ///< null: the special point
    };
    for (const Case c : {Case{0, nullptr}, Case{1, &map->GiftPoints}, Case{2, &map->GiftPoints},
                         Case{3, &map->PlayerBirthPoints}, Case{9, &map->PlayerBirthPoints}}) {
        // Drawn repeatedly because any point of the expected list will do; every draw has to be a
        // member of it.
        for (int draw = 0; draw < 10; ++draw) {
            const Vec3 p = map->PlayerStartPoint(c.played);
            if (!c.from) {
                EXPECT_EQ(p, map->SpecialPoint);
                continue;
            }
            EXPECT_NE(std::find(c.from->begin(), c.from->end(), p), c.from->end())
                << c.played << " rounds played";
        }
    }
}

TEST_F(MapPoints, ComputerGroupsTakeDistinctStartsNeverWithinFifteenUnitsOfThePlayer) {
    // These cover each source of the player's start: 0 the special point, 1 a gift point, 3 and 5
    // the player's own starts.
    for (const int played : {0, 1, 3, 5}) {
        const Vec3 playerStart = map->PlayerStartPoint(played);
        std::vector<Vec3> free = map->ComputerStartPoints(playerStart);
        for (const Vec3& p : free)
            EXPECT_GE(Vec3::Distance(p, playerStart), MapInfo::kComputerStartClearance);
        // Keyed by x and z, which is enough to tell the starts apart since they all have y 0. A
        // failed insert means a point was handed out twice.
        std::set<std::pair<float, float>> taken;
        for (int g = 1; g <= 9; ++g) {
            const Vec3 p = map->TakeComputerStartPoint(free);
            EXPECT_GE(Vec3::Distance(p, playerStart), MapInfo::kComputerStartClearance) << "group " << g;
            EXPECT_TRUE(taken.insert({p.x, p.z}).second) << "group " << g << " took a point already taken";
        }
    }
    EXPECT_TRUE(map->CheckPoints().empty());
}

TEST_F(MapPoints, AMapWithTooFewClearStartsIsReportedAndStillPlacesEveryGroup) {
    map->AIBirthPoints.resize(10);  // x from -55 to 35: the points near the origin are too close
    const std::vector<std::string> problems = map->CheckPoints();
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("computer start points"), std::string::npos) << problems[0];

    std::vector<std::string> warnings;
    // The sink writes to the local `warnings`, so it has to be removed before the test returns.
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    // From {1, 0, 1} the starts at x -5 and 5 are too close, so eight of the ten are clear for
    // nine groups. The loop therefore asks only that each group gets one of the map's starts, not
    // a distinct or distant one.
    std::vector<Vec3> free = map->ComputerStartPoints(map->SpecialPoint);
    for (int g = 1; g <= 9; ++g) {
        const Vec3 p = map->TakeComputerStartPoint(free);
        EXPECT_NE(std::find(map->AIBirthPoints.begin(), map->AIBirthPoints.end(), p),
                  map->AIBirthPoints.end());
    }
    Log::SetSink(nullptr);
    EXPECT_FALSE(warnings.empty());
}

TEST_F(MapPoints, AKeyAreaGivesAPointOnTheGroundInsideItsSquare) {
    // The 2 is half the side: x may run from 8 to 12 and z from -6 to -2. The centre's height of 3
    // is dropped, as points come out at y 0.
    const MapInfo::KeyBirthPoint area{{10, 3, -4}, 2};
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 200; ++i) {
        const Vec3 p = area.RandomPosition();
        EXPECT_EQ(p.y, 0);
        EXPECT_LE(std::abs(p.x - 10), 2.0f);
        EXPECT_LE(std::abs(p.z + 4), 2.0f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // The square is 4 wide, so 200 draws should span more than 3 of it.
    EXPECT_GT(maxX - minX, 3.0f) << "spread over the square, not one point";
}

TEST_F(MapPoints, FieldsAreAskedAfterTheIntervalOfRunningPlayAndTheBreakHoldsTheTimer) {
    GlobelRef* tuning = GlobelRef::Instance();  // the scenario's tuning values
    if (!tuning) tuning = scene->CreateGameObject("Tuning")->AddComponent<GlobelRef>();
    tuning->refreshCheckInterval = 3;
    Game::SetState(GameState::Running);
    Frames(60);  // 2 s
    Game::SetState(GameState::Intermission);
    Frames(90);  // the break: 3 s that do not count
    EXPECT_EQ(Checks(), 0);
    Game::SetState(GameState::Running);
    // Added to the 60 frames before the break this makes 89, one short of the 90 that fill 3 s.
    // Had the break counted or cleared the timer, one of the checks here would fail.
    Frames(29);  // 2.97 s of running play
    EXPECT_EQ(Checks(), 0);
    Frames(2);  // past 3 s
    EXPECT_EQ(Checks(), 1);
    // The timer starts over after a check, so the next one is due a full interval later, within
    // the 91 frames below.
    EXPECT_LT(map->RefreshCheckTimer, 0.1f);
    Frames(91);
    EXPECT_EQ(Checks(), 2);
}

TEST_F(MapPoints, AtACheckOnlyTheFieldsThatSayTheyMayRefillAreRefilled) {
    GlobelRef* tuning = GlobelRef::Instance();
    if (!tuning) tuning = scene->CreateGameObject("Tuning")->AddComponent<GlobelRef>();
    tuning->refreshCheckInterval = 1;
    fieldProbes[0]->mayRefresh = false;
    Game::SetState(GameState::Running);
    // Just past 1 s at 30 frames a second: time for one check, not two.
    Frames(31);
    // South is inactive yet is still asked and refilled; North is asked, refuses, and is left
    // alone.
    const std::vector<std::string> expected{"North.Check", "South.Check", "South.Refresh"};
    EXPECT_EQ(calls, expected);
}

TEST_F(MapPoints, InitAndResetReachEveryFieldUnderTheMapInSceneOrder) {
    map->Init();
    // Called without an argument, the map passes `first` as true to its fields.
    map->Reset();
    const std::vector<std::string> expected{"North.Init", "South.Init", "North.Reset(true)",
                                            "South.Reset(true)"};
    // The whole log is compared, so it also shows that adding MapInfo to the object had not
    // already called the fields.
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(MapInfo::Instance(), map);
}

}  // namespace
}  // namespace mobtown
