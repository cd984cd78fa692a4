#include "game/progression/ModelTemplates.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"

namespace mobtown {

std::vector<ObjectTemplate> LoadNumberedTemplates(std::string_view pathFormat, std::string_view logPrefix) {
    std::vector<ObjectTemplate> loaded;
    for (int number = 0;; ++number) {
        std::string path = fmt::format(fmt::runtime(pathFormat), number);
        if (!Templates::Contains(path)) break;
        Log::Info("{0}{1}", logPrefix, Templates::NameOf(path));
        loaded.emplace_back(std::move(path));
    }
    return loaded;
}

}  // namespace mobtown
