// The town's part of `mobtown check-data`: the town file read (a bad file refused with the
// entry and the field named), then the built town checked.
#pragma once

#include <string_view>

#include "content/town/TownFile.h"

namespace mobtown::content {

/// Loads, builds and checks the town at `path` in a scene of its own. Returns the number of
/// problems, each in `report` and the log.
int CheckTownAsset(DataReport& report, std::string_view path = kTownPath);

}  // namespace mobtown::content
