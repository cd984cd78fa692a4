// The named scenes the program can open: the game itself ("game") and the sandboxes
// (`--sandbox render`, `--sandbox crowds`, ...). Content fills the registry before the app runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mobtown {

class Scene;
struct AppOptions;

/// Builds a scene's objects into a fresh scene; the options are the run's command line.
using SceneBuilder = std::function<void(Scene& scene, const AppOptions& options)>;

class SceneRegistry {
public:
    /// The scene opened when no --sandbox is given.
    static constexpr const char* kGameScene = "game";

    /// Adds or replaces the builder under `name`, with a one-line description for --help.
    static void Register(std::string name, std::string description, SceneBuilder builder);
    /// The builder under `name`, or null.
    static const SceneBuilder* Find(std::string_view name);
    /// The registered names, sorted, with their descriptions.
    static std::vector<std::pair<std::string, std::string>> List();
    /// Forgets every scene (tests).
    static void Clear();
};

}  // namespace mobtown
