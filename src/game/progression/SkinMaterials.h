// The colour-scheme materials that the catalogues name in `showMat` ("SkinMat/Tomato",
// "BagMat/Tomato"), by name. The content side registers them; the skin and bag factories put
// them on the models they hand out.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace mobtown {

class Material;

class SkinMaterials {
public:
    /// Registers (or replaces) the material under `name`.
    static void Register(std::string name, std::shared_ptr<Material> material);
    /// The material registered under `name`, or null.
    static std::shared_ptr<Material> Find(std::string_view name);
    static bool Contains(std::string_view name) { return Find(name) != nullptr; }
    /// Forgets every material (tests).
    static void Clear();
};

}  // namespace mobtown
