// The bound of crowd growth by stealing.
#pragma once

namespace mobtown {

/// The most members one stolen object adds; what it is worth beyond that waits for the next steal,
/// so a huge value never holds up the frame.
constexpr int kMaxMembersPerSteal = 64;

}  // namespace mobtown
