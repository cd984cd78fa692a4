// The opponents' part of the data check: both variants of the difficulty grades and of the
// behaviour presets, the level table (and its grades against both difficulty tables), the names
// file, and whether the skin table always leaves nine looks for the computer crowds.
#pragma once

#include <string_view>

#include "engine/resources/DataReport.h"

namespace mobtown {

class BagSetting;
class SkinSetting;

/// Checks the opponents' data under the current resource root; `skins` and `bags` are the
/// catalogues already loaded by the rest of the check (null when they could not be read).
void CheckOpponentData(const SkinSetting* skins, const BagSetting* bags, DataReport& report);
/// Checks one of the opponents' data sets given as text ("Data/Computer", "Data/AI", their test
/// variants, "Data/Level", "Data/AINames") on its own; false for any other path.
bool CheckOpponentSetText(std::string_view path, std::string_view text, DataReport& report);

}  // namespace mobtown
