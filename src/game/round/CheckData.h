// The data check behind `mobtown check-data`: loads every data asset and the names file and
// checks types, ranges, identifiers and the links between the data sets.
#pragma once

#include <string_view>

#include "engine/resources/DataReport.h"

namespace mobtown {

/// Checks everything under the current resource root; every problem is logged with its file,
/// field and what is wrong. Returns the number of problems (0: the data is fine).
int CheckAllData();
/// The same, collecting the problems in `report` as well.
int CheckAllData(DataReport& report);
/// Checks one data set given as text ("Data/Player" and its JSON, "Data/AINames" and its
/// lines) on its own, without the links to the other sets. Returns the number of problems.
/// Every data set and the names file are known here; a new one adds its line.
int CheckDataSetText(std::string_view path, std::string_view text, DataReport& report);

}  // namespace mobtown
