// Tells whether a physics step is running, so that a benchmark's replaced global allocator can
// set Box2D's own allocations inside large steps apart from the facade's.
#pragma once

#include <cstdint>

namespace mobtown::physics {

/// True from just before Box2D's step until it returns (reports are dispatched after).
bool InsideStep();
/// Steps taken by every world since start-up.
uint64_t StepCount();

}  // namespace mobtown::physics
