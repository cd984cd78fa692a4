// The town as the designer's file describes it (assets/Maps/town.json, written by
// tools/town-gen): ground pieces, solid walls and buildings, enterable rooms with their doors,
// refresh fields with their stealable objects, and the map's start points and key areas.
// Positions are metres on the ground plane (y up), each thing standing on its bottom centre.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/DataReader.h"
#include "game/core/StealGain.h"
#include "game/world/RefreshField.h"

namespace mobtown {
/// A point written as [x, y, z].
bool ReadDataValue(DataReader& r, const nlohmann::json& v, const std::string& path, Vec3& out);
constexpr int DataEnumCount(FieldType) { return 2; }
constexpr int DataEnumCount(StolenableType) { return 3; }
}  // namespace mobtown

namespace mobtown::content {

/// Kinds whose colliders are buildings: they go on the "Transparency" layer, for the fading of
/// what stands between the camera and the player.
bool IsBuildingKind(std::string_view kind);

/// Anything placed in the town: its look, its bottom centre, its size and its turn about the
/// vertical axis (degrees).
struct TownThing {
    std::string kind;
    Vec3 pos;
    Vec3 size{1, 1, 1};
    float yaw = 0;
    /// Which of the kind's colourings; -1 lets neighbours of a kind take turns.
    int variant = -1;
};

struct TownStealable : TownThing {
    StolenableType type = StolenableType::None;
    float value = 1;
    bool canBeStolen = true;
    bool hasRotate = true;
    bool rotateSlight = false;
};

struct TownRoom {
    std::string name;
    Vec3 pos;  ///< bottom centre of the room's volume
    Vec3 size{1, 1, 1};
    std::vector<Vec3> enter;  ///< door points inside
    std::vector<Vec3> exit;   ///< door points outside
};

struct TownField {
    std::string name;
    FieldType type = FieldType::House;
    Vec3 center;
    std::vector<TownStealable> items;      ///< always there after a refill
    std::vector<TownStealable> highItems;  ///< there only in a high-density fill
    std::vector<TownThing> highScenery;    ///< goes with the high-density set
};

struct TownKeyArea {
    Vec3 center;
    float radius = 1;
};

struct TownMap {
    std::string name;
    Vec3 specialPoint;
    std::vector<Vec3> playerBirthPoints;
    std::vector<Vec3> giftPoints;
    std::vector<Vec3> aiBirthPoints;
    std::vector<TownKeyArea> keyBirthPoints;
    std::vector<TownThing> ground;  ///< flat looks without colliders: ground, roads, sidewalks
    std::vector<TownThing> solids;  ///< what crowds cannot pass: walls, buildings, posts
    std::vector<TownThing> props;   ///< looks without colliders: roofs, door mats
    std::vector<TownRoom> rooms;
    std::vector<TownField> fields;
};

void Read(DataReader& r, TownThing& out);
void Read(DataReader& r, TownStealable& out);
void Read(DataReader& r, TownRoom& out);
void Read(DataReader& r, TownField& out);
void Read(DataReader& r, TownKeyArea& out);
void Read(DataReader& r, TownMap& out);

/// The town's resource path.
inline constexpr std::string_view kTownPath = "Maps/town";

/// Loads the town file at `path` (a resource path, "Maps/town"). None when it is missing, not
/// JSON, or has any problem: a bad town is refused whole, every problem in `report` naming the
/// file, the entry and the field.
std::unique_ptr<TownMap> LoadTownMap(std::string_view path, DataReport& report);
/// The same from text, as if it came from `file` (tests).
std::unique_ptr<TownMap> ReadTownMap(std::string_view text, const std::string& file, DataReport& report);

}  // namespace mobtown::content
