// The town built from its file, and the check of a built town: what `mobtown check-data` says
// of the town.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/town/CheckTownAsset.h"
#include "content/town/TownBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/resources/Resources.h"
#include "game/crowd/MapInfo.h"
#include "game/data/QualityManager.h"
#include "game/round/CheckTown.h"
#include "game/round/GameStatics.h"
#include "game/world/Obstacle.h"
#include "game/world/RefreshField.h"
#include "game/world/RoomField.h"
#include "game/world/Stolenable.h"

namespace mobtown::content {
namespace {

// Builds towns into an empty scene and runs the town check on them. The shipped town is loaded
// from its file, built and initialised, then compared with the file's own counts and layer rules,
// at the usual tier and at Low. A small town made in code serves the rule tests: each case spoils
// one thing and expects exactly one problem. The quality tier is static and affects what gets
// built, so the fixture resets the statics around each test.
class TownBuild : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        Resources::SetRoot({});
        scene = std::make_unique<Scene>();
    }
    void TearDown() override {
        // The scene is destroyed before the statics are reset, so its objects do not outlive the
        // state they were built with.
        scene.reset();
        ResetGameStatics();
    }
    std::unique_ptr<Scene> scene;
};

TEST_F(TownBuild, TheCommittedTownBuildsWithEveryThingOnItsLayerAndUnderItsField) {
    DataReport report;
    auto map = LoadTownMap(kTownPath, report);
    ASSERT_TRUE(map);
    Town town = BuildTown(*scene, *map);
    ASSERT_TRUE(town.map);
    EXPECT_EQ(town.map->fields.size(), map->fields.size()) << "the map lists every field";
    EXPECT_EQ(town.rooms.size(), map->rooms.size());
    EXPECT_EQ(town.obstacles.size(), map->solids.size());
    town.map->Init();

    const int asset = PhysicsLayers::NameToLayer("Asset");
    for (Stolenable* item : town.stealables) {
        ASSERT_TRUE(item->HostField) << item->gameObject().name();
        EXPECT_EQ(item->gameObject().layer(), asset);
        ASSERT_TRUE(item->TriggerCollider());
        // Stealables are triggers and so do not block movement, while the obstacles below have to
        // be solid.
        EXPECT_TRUE(item->TriggerCollider()->isTrigger());
        EXPECT_GT(item->Value, 0);
    }
    const int transparency = PhysicsLayers::NameToLayer("Transparency");
    int buildings = 0;
    for (Obstacle* o : town.obstacles) {
        EXPECT_EQ(o->gameObject().tag(), "Obstacle");
        auto* box = o->GetComponent<BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isTrigger());
        // The kind is read from the object's name, so the builder has to name obstacles after
        // their kind. Other obstacles, such as low props, are not held to this layer.
        if (IsBuildingKind(o->gameObject().name())) {
            EXPECT_EQ(o->gameObject().layer(), transparency) << o->gameObject().name();
            ++buildings;
        }
    }
    // The count guards the layer check above: if no name were recognised as a building, that check
    // would pass without looking at anything.
    EXPECT_GT(buildings, 100) << "house walls and buildings";
    int dense = 0;
    for (RefreshField* f : town.fields) {
        EXPECT_GT(f->CurLevelSum(), 0) << f->gameObject().name();
        dense += f->withDensityLevel ? 1 : 0;
    }
    EXPECT_GE(dense, 5) << "some fields have a high-density set";
    // CheckTown returns the number of problems. The report is tested for being empty first,
    // because the message reads its first entry.
    EXPECT_EQ(CheckTown(*town.map, "town.json", report), 0)
        << (report.empty() ? "" : report.problems()[0].ToString());
}

TEST_F(TownBuild, OnAWeakDeviceTheHighDensitySetsAreNeverBuiltSoNothingListedGoesAway) {
    DataReport report;
    auto map = LoadTownMap(kTownPath, report);
    ASSERT_TRUE(map);
    size_t low = 0;
    // Counts just the base items of each field and leaves out the high-density set, which gives
    // the number of stealables a weak device should get.
    for (const TownField& f : map->fields) low += f.items.size();
    // The tier has to be set before the town is built, since the builder decides then whether to
    // create the high-density sets.
    QualityManager::SetCurrentQuality(Quality::Low);
    Town town = BuildTown(*scene, *map);
    town.map->Init();
    scene->RunFrame(1.0f / 30);  // what a field destroyed would be deleted by now
    EXPECT_EQ(town.stealables.size(), low);
    for (Stolenable* item : town.stealables) EXPECT_TRUE(item->gameObject().activeSelf());
    for (RefreshField* f : town.fields) EXPECT_FALSE(f->withDensityLevel) << f->gameObject().name();
}

TEST_F(TownBuild, TheTownCheckPassesTheCommittedTownAndLeavesTheTierAsItWas) {
    // Low is set beforehand so that a check which switched tiers for its own work and did not
    // switch back would be noticed.
    QualityManager::SetCurrentQuality(Quality::Low);
    DataReport report;
    EXPECT_EQ(CheckTownAsset(report), 0) << (report.empty() ? "" : report.problems()[0].ToString());
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::Low);
}

// A sound little town: nine computer starts far from the player's, one walled shed (a room with
// its doors) holding one field, one road field.
TownMap LittleTown() {
    TownMap t;
    t.name = "Little";
    t.specialPoint = {0, 0, 0};
    t.playerBirthPoints = {{0, 0, 0}};
    // The starts run from x = -80 to 80 in steps of 20 at z = 60, far from the player and the
    // shed. With nine of them, spoiling one leaves eight, which is one too few for the check.
    for (int i = 0; i < 9; ++i) t.aiBirthPoints.push_back({-80.0f + 20.0f * static_cast<float>(i), 0, 60});
    t.solids.push_back({"wall", {30, 0, 35}, {10, 3, 0.4f}, 0});
    // The room is centred on (30, 30) and 10 by 9 in size, so it spans z from 25.5 to 34.5. The
    // door point at z = 32 is inside, the one at z = 37 is outside, and the wall at z = 35 stands
    // between them.
    t.rooms.push_back({"shed", {30, 0, 30}, {10, 3, 9}, {{30, 0, 32}}, {{30, 0, 37}}});
    TownField shed{"shed", FieldType::House, {30, 0, 30}, {}, {}, {}};
    TownStealable crate;
    crate.kind = "crate";
    crate.pos = {28, 0, 28};
    crate.value = 12;
    shed.items.push_back(crate);
    t.fields.push_back(shed);
    TownField road{"road", FieldType::Road, {0, 0, 20}, {}, {}, {}};
    // The car starts as a copy of the crate, so anything not set below keeps the crate's value.
    TownStealable car = crate;
    car.kind = "car";
    car.type = StolenableType::Car;
    car.pos = {0, 0, 20};
    car.value = 50;
    road.items.push_back(car);
    t.fields.push_back(road);
    return t;
}

TEST_F(TownBuild, TheTownCheckNamesEveryBrokenRuleOfATown) {
    struct Case {
        const char* what;
        std::function<void(TownMap&)> change;
        std::function<void(Scene&)> add;  // what the file cannot say
        const char* problem;
    };
    const Case cases[] = {
        {"a sound town", [](TownMap&) {}, nullptr, nullptr},
        {"a computer start too close to the player's",
         [](TownMap& t) {
             // Replaces the start at (-20, 60) with one 10 m from the player, inside the 15 m
             // limit.
             t.aiBirthPoints[3] = {10, 0, 0};
         },
         nullptr, "aiBirthPoints: only 8 computer start points are 15 m clear of the player start (0, 0, 0)"},
        {"a gift point among the computers' starts",
         [](TownMap& t) {
             // The gift point is 5 m from the computer start at (-60, 60), so that start no longer
             // counts and eight remain.
             t.giftPoints = {{-60, 0, 55}};
         },
         nullptr, "only 8 computer start points"},
        {"a start against a wall",
         [](TownMap& t) {
             // The wall is 0.4 thick and reaches z = 35.2, so this start is 0.8 m away from it. It
             // is still about 47 m from the player, so the distance rule stays quiet.
             t.aiBirthPoints[0] = {30, 0, 36};
         },
         nullptr, "aiBirthPoints[0]: (30, 36) is walled in: wall stands closer than 2 m"},
        {"a field worth nothing", [](TownMap& t) { t.fields[1].items.clear(); }, nullptr,
         "fields[road].items: the field is worth 0"},
        {"a door point inside that lies outside",
         [](TownMap& t) {
             t.rooms[0].enter[0] = {30, 0, 40};
         },
         nullptr, "rooms[shed].enter[0]: (30, 40) lies outside the room"},
        {"a door point outside that lies inside",
         [](TownMap& t) {
             t.rooms[0].exit[0] = {31, 0, 30};
         },
         nullptr, "rooms[shed].exit[0]: (31, 30) lies inside the room"},
        {"a room without a way out", [](TownMap& t) { t.rooms[0].exit.clear(); }, nullptr,
         "rooms[shed].exit: a room needs a door point outside"},
        {"a stealable under no field", [](TownMap&) {},
         [](Scene& s) {
             // The bench is added straight to the scene after the town is built, since in the file
             // each stealable is listed inside a field. The check is given only the map and still
             // has to find it.
             GameObject* go = s.CreateGameObject("bench");
             go->SetLayer(PhysicsLayers::NameToLayer("Asset"));
             go->AddComponent<Stolenable>();
         },
         "stealable bench at (0, 0): is not under any refresh field"},
    };
    for (const Case& c : cases) {
        // Fixture functions are called by hand to give each case an empty scene and fresh statics;
        // otherwise the objects of earlier towns would be checked again. The framework's own
        // TearDown cleans up after the last case.
        TearDown();
        SetUp();
        TownMap map = LittleTown();
        c.change(map);
        Town town = BuildTown(*scene, map);
        if (c.add) c.add(*scene);
        LogCapture log;
        DataReport report;
        const int problems = CheckTown(*town.map, "assets/Maps/little.json", report);
        if (!c.problem) {
            // The unspoilt town has to pass with no problems; only then can the single problem in
            // each other case be put down to its change.
            EXPECT_EQ(problems, 0) << c.what << ": "
                                   << (report.empty() ? "" : report.problems()[0].ToString());
            continue;
        }
        // Exactly one problem is expected, so a change that also breaks a second rule, or a rule
        // that reports twice, fails here.
        EXPECT_EQ(problems, 1) << c.what;
        ASSERT_FALSE(report.empty()) << c.what;
        EXPECT_EQ(report.problems()[0].file, "assets/Maps/little.json");
        EXPECT_TRUE(report.Mentions(c.problem)) << c.what << ": " << report.problems()[0].ToString();
    }
}

}  // namespace
}  // namespace mobtown::content
