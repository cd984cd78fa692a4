// The colour-scheme materials that the catalogues name in `showMat` ("SkinMat/Tomato",
// "BagMat/Tomato"), by name. The content side registers them, or installs a source that makes
// them on first request; the skin and bag factories put them on the models they hand out.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace mobtown {

class Material;

class SkinMaterials {
public:
    /// Registers (or replaces) the material under `name`.
    static void Register(std::string name, std::shared_ptr<Material> material);
    /// Makes the material of a name that is not registered (null when it knows none); what it
    /// makes is registered. An empty source removes it.
    using Source = std::function<std::shared_ptr<Material>(std::string_view name)>;
    static void SetSource(Source source);

    /// The material registered under `name`, else the one the source makes, else null.
    static std::shared_ptr<Material> Find(std::string_view name);
    static bool Contains(std::string_view name) { return Find(name) != nullptr; }
    /// Forgets the materials the source made; the registered ones and the source stay, as they
    /// are the content's (a fresh game, whose catalogues the source makes them from again).
    static void ForgetMade();
    /// Forgets every material and the source (tests).
    static void Clear();
};

}  // namespace mobtown
