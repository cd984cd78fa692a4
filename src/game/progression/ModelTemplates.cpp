/*
 * Loads model templates by counting up from 0 and turns catalogue identifiers into positions in
 * the loaded list.
 */
#include "game/progression/ModelTemplates.h"

#include <fmt/format.h>

#include <string>

namespace mobtown {

std::vector<ObjectTemplate> LoadNumberedTemplates(std::string_view pathFormat, std::string_view logPrefix) {
    std::vector<ObjectTemplate> loaded;
    for (int number = 0;; ++number) {
        std::string path = fmt::format(fmt::runtime(pathFormat), number);
        // The numbering must have no gaps: with 0, 1 and 3 present, only 0 and 1 load.
        if (!Templates::Contains(path)) break;
        Log::Info("{0}{1}", logPrefix, Templates::NameOf(path));
        loaded.emplace_back(std::move(path));
    }
    return loaded;
}

int TemplateIndexOf(const std::unordered_map<int32_t, int>& idToIndex, int32_t id, int templateCount,
                    std::string_view kind) {
    auto found = idToIndex.find(id);
    // The mapped number comes from catalogue data, so it is checked against the loaded count
    // before a caller uses it.
    if (found == idToIndex.end() || found->second < 0 || found->second >= templateCount) {
        Log::Warning("No {0} template matches {0} {1}", kind, id);
        return -1;
    }
    return found->second;
}

}  // namespace mobtown
