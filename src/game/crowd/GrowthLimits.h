// The bounds of crowd growth by stealing, shared by the rule and the readers of its data.
#pragma once

namespace mobtown {

/// The least stolen value a new member may cost. Smaller thresholds are a designer's typo: below
/// it a float of stolen value stops changing when a threshold is taken off.
constexpr float kMinGrowThreshold = 1.0f;
/// The most members one stolen object adds; what it is worth beyond that waits for the next steal,
/// so a huge value never holds up the frame.
constexpr int kMaxMembersPerSteal = 64;

}  // namespace mobtown
