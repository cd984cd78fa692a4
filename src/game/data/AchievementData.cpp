// Reading the achievement list.
#include "game/data/AchievementData.h"

#include "game/data/DataBounds.h"

namespace mobtown {

void Read(DataReader& r, AchievementRecord& out) {
    r.Required("ID", out.ID, data_bounds::kIdentifier);
    // Read as a plain integer: an unknown kind is not a reading error, the manager skips it.
    int32_t type = 0;
    if (r.Required("type", type)) out.type = static_cast<AchievementType>(type);
    r.Required("Target", out.Target, data_bounds::kTally);
    r.Required("Content", out.Content);
    r.Required("rewardType", out.rewardType);
    r.Required("rewardID", out.rewardID, data_bounds::kIdentifier);
}

void Read(DataReader& r, AchievementData& out) { r.Required("achievements", out.achievements); }

}  // namespace mobtown
