#include "content/town/CheckTownAsset.h"

#include "content/town/TownBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/round/CheckTown.h"

namespace mobtown::content {

int CheckTownAsset(DataReport& report, std::string_view path) {
    const size_t before = report.size();
    Scene scene;
    if (std::optional<Town> town = LoadTown(scene, report, path))
        CheckTown(*town->map, Resources::DisplayName(Resources::FileFor(path, ".json")), report);
    const int problems = static_cast<int>(report.size() - before);
    Log::Info("town check of {}: {} problem(s)", Resources::FileFor(path, ".json").string(), problems);
    return problems;
}

}  // namespace mobtown::content
