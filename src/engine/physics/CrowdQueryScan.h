// Engine-private, for tests: the crowd backend's queries find their candidates in its grids; with
// this switched on they look at every shape instead, the answer the grids are checked against.
#pragma once

namespace mobtown::physics::crowd {

/// Process-wide; off by default.
void SetQueriesScanEveryShape(bool on);

}  // namespace mobtown::physics::crowd
