/*
 * Keeps a process-wide table of builder functions by path and turns them into objects in a scene.
 * Both Templates::Instantiate overloads lead to Build: one picks the scene, the other looks up the
 * path and copies the builder. Build then creates the object, switches it off, runs the builder
 * and switches it on. An ObjectTemplate with its own builder goes to Build directly, without the
 * table. A path has to be registered before it is instantiated.
 */
#include "engine/resources/Templates.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace mobtown {
namespace {

std::map<std::string, TemplateBuilder, std::less<>>& Registry() {
    // std::less<> allows look-ups by string_view without making a std::string.
    static std::map<std::string, TemplateBuilder, std::less<>> registry;
    return registry;
}

}  // namespace

void Templates::Register(std::string path, TemplateBuilder builder) {
    Registry()[std::move(path)] = std::move(builder);
}

bool Templates::Unregister(std::string_view path) {
    auto& registry = Registry();
    auto it = registry.find(path);
    if (it == registry.end()) return false;
    registry.erase(it);
    return true;
}

bool Templates::Contains(std::string_view path) { return Registry().find(path) != Registry().end(); }

TemplateBuilder Templates::Find(std::string_view path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? TemplateBuilder{} : it->second;
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    Scene* scene = parent ? &parent->gameObject().scene() : Scene::Active();
    if (!scene) {
        Log::Warning("Template '{0}': no active scene to build it in", path);
        return nullptr;
    }
    return Instantiate(path, *scene, parent);
}

GameObject* Templates::Instantiate(std::string_view path, Scene& scene, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Warning("Template '{0}' not found", path);
        return nullptr;
    }
    // Copied: a builder may register templates while it runs.
    TemplateBuilder builder = it->second;
    return Build(builder, std::string(NameOf(path)), scene, parent);
}

GameObject* Templates::Build(const TemplateBuilder& builder, std::string name, Scene& scene,
                             Transform* parent) {
    // Checked before anything is created, so a refusal leaves the scene unchanged.
    if (parent && &parent->gameObject().scene() != &scene) {
        Log::Error("Template '{0}': the parent '{1}' belongs to another scene", name,
                   parent->gameObject().name());
        return nullptr;
    }
    GameObject* root = scene.CreateGameObject(std::move(name), parent);
    root->SetActive(false);
    if (builder) builder(*root);
    // A builder may destroy its own root. That object is not activated, but the pointer is still
    // returned.
    if (!root->IsPendingDestroy()) root->SetActive(true);
    return root;
}

std::string_view Templates::NameOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    // For "Player/PlayerAgent" the slash is at 6 and the name starts at 7. The result is a view
    // into `path` and must not outlive it.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

GameObject* ObjectTemplate::Instantiate(Scene& scene, Transform* parent) const {
    if (builder) return Templates::Build(builder, std::string(Templates::NameOf(path)), scene, parent);
    return Templates::Instantiate(path, scene, parent);
}

}  // namespace mobtown
