// What a theft by the player's crowd tells its listeners (MsgType::PlayerSteal): the word prompt
// rises over the thief, the statistics count the kind. The world sits below both, so it only
// announces.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace mobtown {

/// The kind of a stealable object; only the statistics tell them apart.
enum class StolenableType : int32_t { None = 0, Car = 1, Tree = 2 };

struct StealGain {
    Vec3 position;  ///< where the thief stood
    float value = 0;
    Color color;  ///< the thief's crowd's representative colour
    StolenableType type = StolenableType::None;
};

}  // namespace mobtown
