#include "game/progression/SkinMaterials.h"

#include <map>

#include "engine/render/Material.h"

namespace mobtown {

namespace {
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> registry;
    return registry;
}
}  // namespace

void SkinMaterials::Register(std::string name, std::shared_ptr<Material> material) {
    Registry()[std::move(name)] = std::move(material);
}

std::shared_ptr<Material> SkinMaterials::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

void SkinMaterials::Clear() { Registry().clear(); }

}  // namespace mobtown
