// Engine-private: what the crowd backend does not do, with the reason. Each is refused loudly
// (an error in the log, naming it) when a world on that backend meets it; a test checks each one.
#pragma once

namespace mobtown::physics::crowd {

struct Limit {
    const char* what;    // the words of the log line
    const char* reason;  // why the crowd backend leaves it out
};

inline constexpr const char* kLimitMovingBox =
    "a box collider on a moving body is simulated as its bounding circle";
inline constexpr const char* kLimitTurningFromContacts =
    "contacts do not turn bodies; a dynamic body that may turn is treated as if its rotation were frozen";

inline constexpr Limit kLimits[] = {
    {kLimitMovingBox,
     "crowd bodies are circles (members, leaders, carried objects); boxes are walls, cars and buildings of "
     "the static world"},
    {kLimitTurningFromContacts,
     "every crowd body freezes its rotation and turns only by the velocity the game sets; leaving out the "
     "angular solve keeps a member's step to a few hundred instructions"},
};

}  // namespace mobtown::physics::crowd
