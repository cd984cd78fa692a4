// The behaviour presets' edit-time call-backs: after a designer edits a weight in a preset file,
// every preset of every behaviour-preset file gets its share of its list's weights written
// beside its weight ("prob", e.g. "55.56%"). Never used during play.
#pragma once

#include <string>
#include <vector>

namespace mobtown {

class DataReport;

/// Reads every behaviour-preset asset under the resource folder "Data/" (the JSON files holding
/// both preset lists), recomputes its shares (AIPresets::UpdateProb) and writes each preset's
/// "prob" into its file, the rest of the file as it was. A file with problems is left alone, the
/// problems in `report`. Returns the files that changed, as messages name them.
std::vector<std::string> UpdateAllPresetShares(DataReport& report);

}  // namespace mobtown
