#include "game/progression/SkinMaterials.h"

#include <map>

#include "engine/render/Material.h"

namespace mobtown {

namespace {
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> registry;
    return registry;
}
SkinMaterials::Source& CurrentSource() {
    static SkinMaterials::Source source;
    return source;
}
}  // namespace

void SkinMaterials::SetSource(Source source) { CurrentSource() = std::move(source); }

void SkinMaterials::Register(std::string name, std::shared_ptr<Material> material) {
    Registry()[std::move(name)] = std::move(material);
}

std::shared_ptr<Material> SkinMaterials::Find(std::string_view name) {
    auto& registry = Registry();
    if (auto it = registry.find(name); it != registry.end()) return it->second;
    const Source& source = CurrentSource();
    std::shared_ptr<Material> made = source ? source(name) : nullptr;
    if (made) registry.emplace(std::string(name), made);
    return made;
}

void SkinMaterials::Clear() {
    Registry().clear();
    CurrentSource() = nullptr;
}

}  // namespace mobtown
