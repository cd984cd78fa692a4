// The registry of named scenes.
#include "engine/app/SceneRegistry.h"

#include <algorithm>
#include <map>

namespace mobtown {
namespace {

struct Entry {
    std::string description;
    SceneBuilder builder;
};

// Built on first use, so scenes can be registered at any point of start-up. The transparent
// comparison lets Find search with a string_view without making a string.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

}  // namespace

void SceneRegistry::Register(std::string name, std::string description, SceneBuilder builder) {
    Entries()[std::move(name)] = Entry{std::move(description), std::move(builder)};
}

// The pointer leads into the map's own entry: adding other scenes leaves it good, Clear ends it.
const SceneBuilder* SceneRegistry::Find(std::string_view name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : &it->second.builder;
}

std::vector<std::pair<std::string, std::string>> SceneRegistry::List() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, entry] : Entries()) out.emplace_back(name, entry.description);
    return out;
}

void SceneRegistry::Clear() { Entries().clear(); }

}  // namespace mobtown
