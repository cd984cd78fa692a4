#include "game/ui/UIData.h"

namespace mobtown {

// The key is derived from the member path, which is declared first and so already set; path_ has
// been moved from by then.
UIData::UIData(std::string path_, UIType uiType_, bool isCache_)
    : path(std::move(path_)), name(NameOf(path)), uiType(uiType_), isCache(isCache_) {}

std::string UIData::NameOf(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos || slash == 0) return std::string(path);
    return std::string(path.substr(slash + 1));
}

}  // namespace mobtown
