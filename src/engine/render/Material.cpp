/*
 * Stores material properties as two short lists of id and value, searched linearly. Names become
 * ids through one process-wide table, and the setters overwrite an existing entry, so an id occurs
 * at most once per list.
 */
#include "engine/render/Material.h"

#include <string>
#include <vector>

namespace mobtown {

// The id is the name's position in the table, which only grows. Being local to the function, the
// table is constructed on first use, in time for the static constants below.
int Material::PropertyToID(std::string_view name) {
    // Property names are few and fixed; a linear table keeps the ids stable for the run.
    static std::vector<std::string> names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

const int Material::kColorID = Material::PropertyToID("_Color");
const int Material::kAlphaID = Material::PropertyToID("_Alpha");

Material::Material(Color color, std::string materialName) : name(std::move(materialName)) { SetColor(color); }

void Material::SetFloat(int id, float value) {
    for (auto& p : floats_)
        if (p.id == id) {
            p.value = value;
            return;
        }
    floats_.push_back({id, value});
}

float Material::GetFloat(int id, float fallback) const {
    for (const auto& p : floats_)
        if (p.id == id) return p.value;
    return fallback;
}

void Material::SetColor(int id, Color value) {
    for (auto& p : colors_)
        if (p.id == id) {
            p.value = value;
            return;
        }
    colors_.push_back({id, value});
}

Color Material::GetColor(int id) const {
    for (const auto& p : colors_)
        if (p.id == id) return p.value;
    return Color::White();
}

// Tells a stored value from a default: a material without a colour reads as white yet has no such
// property.
bool Material::HasProperty(int id) const {
    for (const auto& p : floats_)
        if (p.id == id) return true;
    for (const auto& p : colors_)
        if (p.id == id) return true;
    return false;
}

}  // namespace mobtown
