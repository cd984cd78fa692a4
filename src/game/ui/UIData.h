// What describes a view: its template's resource path, the key it goes by, the layer it opens on
// and whether a closed instance is kept for the next open.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mobtown {

class UIData {
public:
    /// The five layers, lowest first; each draws over every layer below it.
    enum class UIType : int32_t {
        TYPE_BASE = 0,
        TYPE_POP = 1,
        TYPE_TOP_BAR = 2,
        TYPE_DIALOG = 3,
        TYPE_TIPS = 4
    };

    UIData() = default;
    UIData(std::string path, UIType uiType, bool isCache = true);

    /// The template's path below "UI/" (the template registered at "UI/" + path).
    std::string path;
    /// The view's key in every map of the manager: see NameOf.
    std::string name;
    UIType uiType = UIType::TYPE_BASE;
    /// True: a closed view is deactivated and kept for its next open; false: it is destroyed.
    bool isCache = true;

    /// The part of `path` after its last '/'; the whole path when it has no '/' or its only
    /// '/'-free tail would start at its first character ("/Menu" stays "/Menu").
    static std::string NameOf(std::string_view path);
};

}  // namespace mobtown
