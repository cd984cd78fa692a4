// The data check behind `mobtown check-data`: loads every data asset and the names file and
// checks types, ranges, identifiers and the links between the data sets.
#pragma once

#include "engine/resources/DataReport.h"

namespace mobtown {

/// Checks everything under the current resource root; every problem is logged with its file,
/// field and what is wrong. Returns the number of problems (0: the data is fine).
int CheckAllData();
/// The same, collecting the problems in `report` as well.
int CheckAllData(DataReport& report);

}  // namespace mobtown
