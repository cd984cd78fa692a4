// Builds the town's scene from its file: the map with its start points and key areas, the
// ground, solid walls and buildings (obstacles; buildings on the "Transparency" layer), rooms
// with their doors, and the refresh fields with their stealables (layer "Asset"). Shared by the
// town sandbox, the data check, the benchmarks and the tests.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "content/town/TownFile.h"

namespace mobtown {
class GameObject;
class MapInfo;
class Obstacle;
class RefreshField;
class RoomField;
class Scene;
class Stolenable;
}  // namespace mobtown

namespace mobtown::content {

/// What the builder made.
struct Town {
    GameObject* root = nullptr;
    /// The map: points, key areas and the list of fields. Its Init (before the first round)
    /// is left to whoever starts the round.
    MapInfo* map = nullptr;
    std::vector<RefreshField*> fields;
    std::vector<RoomField*> rooms;
    /// Low- and high-density sets alike, alive as long as the scene: on a device whose tier
    /// drops the high-density sets they are not built.
    std::vector<Stolenable*> stealables;
    std::vector<Obstacle*> obstacles;
};

/// Fills `scene` with the town described by `map` (for the quality tier chosen by then).
Town BuildTown(Scene& scene, const TownMap& map);
/// Loads the town file at `path` and builds it; none when the file is refused (the problems in
/// `report`, each naming the file, the entry and the field).
std::optional<Town> LoadTown(Scene& scene, DataReport& report, std::string_view path = kTownPath);

}  // namespace mobtown::content
