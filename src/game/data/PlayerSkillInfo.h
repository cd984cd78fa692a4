// The player's movement and growth values ("Data/Player"), copied into the player's controller
// when a round is prepared.
#pragma once

#include "engine/resources/DataReader.h"
#include "game/data/DataBounds.h"
#include "game/foundation/RangeFloat.h"

namespace mobtown {

struct PlayerSkillInfo {
    RangeFloat MoveSpeedRange{3, 6};  ///< metres per second, sampled by the camera's zoom ratio
    float RotateSpeed = 6;            ///< turning rate, per second
    float GrowThreshold = 30;         ///< stolen value per new member
};

inline void Read(DataReader& r, PlayerSkillInfo& out) {
    r.Required("MoveSpeedRange", out.MoveSpeedRange, data_bounds::kSpeed);
    r.Required("RotateSpeed", out.RotateSpeed, data_bounds::kTurnRate);
    r.Required("GrowThreshold", out.GrowThreshold, data_bounds::kGrowThreshold);
}

}  // namespace mobtown
