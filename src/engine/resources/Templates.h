// Object templates by resource path: builder functions registered under a path such as
// "Player/PlayerAgent", and the instantiation of a new object from one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mobtown {

class GameObject;
class Scene;
class Transform;

/// Fills `root`, a fresh object named after the template, with the template's components and
/// children. The root is inactive while the builder runs, so that every component awakes only
/// after the whole object is built and its fields are set, as for an object placed in the scene.
/// A builder may call another template's builder on the same root to extend it.
using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
public:
    /// Registers (or replaces) the template at `path`.
    static void Register(std::string path, TemplateBuilder builder);
    /// Removes the template at `path`; true when there was one.
    static bool Unregister(std::string_view path);
    static bool Contains(std::string_view path);
    /// A copy of the builder registered at `path`, empty when there is none. Logs nothing.
    static TemplateBuilder Find(std::string_view path);

    /// Builds a new object from the template at `path` under `parent` (a root when null), in
    /// the parent's scene or else the active scene. A missing path logs a warning naming it and
    /// returns none.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    /// As above, in `scene` (`parent`, when given, must belong to it).
    static GameObject* Instantiate(std::string_view path, Scene& scene, Transform* parent = nullptr);
    /// Builds a new object named `name` with `builder` (a template that is not registered).
    static GameObject* Build(const TemplateBuilder& builder, std::string name, Scene& scene,
                             Transform* parent = nullptr);

    /// The object name a template's instances get: the last part of its path ("PlayerAgent").
    static std::string_view NameOf(std::string_view path);
};

/// What a pool or a spawner makes its objects from: a registered path, or a builder of its own.
struct ObjectTemplate {
    std::string path;         ///< a registered template; used when `builder` is empty
    TemplateBuilder builder;  ///< a builder of its own; its objects are named after `path`

    ObjectTemplate() = default;
    ObjectTemplate(std::string templatePath)
        : path(std::move(templatePath)) {}                            // NOLINT: a path reads as a template
    ObjectTemplate(const char* templatePath) : path(templatePath) {}  // NOLINT
    ObjectTemplate(std::string name, TemplateBuilder own) : path(std::move(name)), builder(std::move(own)) {}

    bool IsSet() const { return builder || !path.empty(); }
    /// A new object from this template (see Templates::Instantiate); none when the path is missing.
    GameObject* Instantiate(Scene& scene, Transform* parent = nullptr) const;
};

}  // namespace mobtown
