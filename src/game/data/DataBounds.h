// The sane ranges of the game's data: every number a data set holds is read within one of these,
// wide enough for any balance a designer may try and narrow enough to refuse a typo.
#pragma once

#include "engine/resources/DataReader.h"

namespace mobtown::data_bounds {

/// A chance or a volume.
constexpr DataBounds kChance{0, 1};
/// A crowd's speed, metres per second.
constexpr DataBounds kSpeed{0.1, 50};
/// A leader's turning rate, per second.
constexpr DataBounds kTurnRate{0.1, 100};
/// Stolen value per new member. Below 1 a float of stolen value can stop changing when a
/// threshold is taken off it.
constexpr DataBounds kGrowThreshold{1, 10000};
/// Stolen value or crowd size by which a rule's threshold shifts.
constexpr DataBounds kStolenValue{0, 10000};
/// A distance in the town, metres.
constexpr DataBounds kDistance{0.1, 1000};
/// A radius that may be 0, metres.
constexpr DataBounds kRadius{0, 1000};
/// A duration of the rules, seconds.
constexpr DataBounds kSeconds{0.01, 600};
/// A number of frames.
constexpr DataBounds kFrames{1, 600};
/// A crowd's size, leader included.
constexpr DataBounds kCrowdSize{1, 500};
/// A relative weight of a draw.
constexpr DataBounds kWeight{0, 1000000};
/// An identifier of a skin, bag, achievement or level, or a model template's index.
constexpr DataBounds kIdentifier{0, 9999};
/// A count of something the player does (coins, steals, wins) or experience.
constexpr DataBounds kTally{1, 1000000000};
/// A price in coins, or an achievement's identifier (the field holds either).
constexpr DataBounds kUnlockArgument{0, 100000000};
/// An opponents' difficulty grade.
constexpr DataBounds kGrade{1, 100};

}  // namespace mobtown::data_bounds
