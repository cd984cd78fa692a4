#include "game/progression/SkinMaterials.h"

#include <map>

#include "engine/render/Material.h"

namespace mobtown {

namespace {
using Registry = std::map<std::string, std::shared_ptr<Material>, std::less<>>;
// What the content registered, and what the source made on request (kept apart so that a fresh
// game forgets only the made ones).
Registry& Registered() {
    static Registry registered;
    return registered;
}
Registry& Made() {
    static Registry made;
    return made;
}
SkinMaterials::Source& CurrentSource() {
    static SkinMaterials::Source source;
    return source;
}
}  // namespace

void SkinMaterials::SetSource(Source source) { CurrentSource() = std::move(source); }

void SkinMaterials::Register(std::string name, std::shared_ptr<Material> material) {
    Made().erase(name);
    Registered()[std::move(name)] = std::move(material);
}

std::shared_ptr<Material> SkinMaterials::Find(std::string_view name) {
    for (Registry* registry : {&Registered(), &Made()})
        if (auto it = registry->find(name); it != registry->end()) return it->second;
    const Source& source = CurrentSource();
    std::shared_ptr<Material> made = source ? source(name) : nullptr;
    if (made) Made().emplace(std::string(name), made);
    return made;
}

void SkinMaterials::ForgetMade() { Made().clear(); }

void SkinMaterials::Clear() {
    Registered().clear();
    Made().clear();
    CurrentSource() = nullptr;
}

}  // namespace mobtown
