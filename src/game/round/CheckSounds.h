// The data check of the sound recipes: each read, rendered and listened to for faults.
#pragma once

#include <string_view>

#include "engine/resources/DataReport.h"
#include "game/data/SoundData.h"

namespace mobtown {

/// Every recipe under Sounds/ is read and rendered (bad fields, a mix above full scale), and
/// every clip that the sound table names has its recipe.
/// `table` may be null when the table itself could not be read.
void CheckSoundRecipes(const SoundData* table, DataReport& report);
/// One recipe given as text, read and rendered as the check does with the file of `name`.
void CheckSoundRecipeText(std::string_view name, std::string_view text, DataReport& report);

}  // namespace mobtown
