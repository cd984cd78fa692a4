#include "content/town/CheckTownAsset.h"

#include "content/town/TownBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/QualityManager.h"
#include "game/round/CheckTown.h"

namespace mobtown::content {

int CheckTownAsset(DataReport& report, std::string_view path) {
    const size_t before = report.size();
    // Built as the strongest tier has it, so that the high-density sets are checked too,
    // whatever machine runs the check.
    const Quality tier = QualityManager::CurrentQuality();
    QualityManager::SetCurrentQuality(Quality::High);
    {
        Scene scene;
        if (std::optional<Town> town = LoadTown(scene, report, path))
            CheckTown(*town->map, Resources::DisplayName(Resources::FileFor(path, ".json")), report);
    }
    QualityManager::SetCurrentQuality(tier);
    const int problems = static_cast<int>(report.size() - before);
    Log::Info("town check of {}: {} problem(s)", Resources::FileFor(path, ".json").string(), problems);
    return problems;
}

}  // namespace mobtown::content
