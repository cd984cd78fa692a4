// The check of a built town behind `mobtown check-data`: the computer crowds' start points, the
// refresh fields' worth, every stealable under a field, the rooms' doors and open start points.
#pragma once

#include <string>

#include "engine/resources/DataReport.h"

namespace mobtown {

class MapInfo;

/// Checks the town under `map` (its fields initialised here when they are not yet). Every
/// problem goes to `report` under `file`, naming the entry and the field. Returns the number
/// of problems.
int CheckTown(MapInfo& map, const std::string& file, DataReport& report);

}  // namespace mobtown
