// The one call that returns every static of the game to its start: what a fresh game scene and
// every test fixture begin from. The managers are scene singletons and several classes keep
// class-level state (the round's state, its record, the statistics, the quality tier, the data
// tables); a class that gains a static adds it here, or the next game starts from the last one's
// leftovers.
#pragma once

#include <cstdint>

namespace mobtown {

/// The seed of the rules' generator when none is given (a headless run's default too).
inline constexpr uint64_t kDefaultRulesSeed = 1;

/// Returns every static of the game to its start and seeds the rules' generator with `rulesSeed`.
/// Left alone: the player's saved data (the settings store), the engine's clock and input, and
/// what the content registered once for the program (templates, the skin materials' source).
/// The scene singletons go with their scene; none may be left when this runs (checked).
void ResetGameStatics(uint64_t rulesSeed = kDefaultRulesSeed);

}  // namespace mobtown
