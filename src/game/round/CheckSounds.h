// The data check of the sound recipes: each read, rendered and listened to for faults.
#pragma once

#include "engine/resources/DataReport.h"
#include "game/data/SoundData.h"

namespace mobtown {

/// Every recipe under Sounds/ is read and rendered (bad fields, a mix above full scale), and
/// every clip that the sound table names has its recipe.
/// `table` may be null when the table itself could not be read.
void CheckSoundRecipes(const SoundData* table, DataReport& report);

}  // namespace mobtown
