// The program: reads the command line, opens the settings store in the data folder, builds the
// chosen scene and runs its frames, headless or in a window. Content registers its scenes in
// SceneRegistry and hands over what only it knows (the data check) before calling Run.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "engine/app/CommandLine.h"

namespace mobtown {

struct AppContent {
    /// `mobtown check-data`: checks every asset, logs each problem, returns how many there were.
    std::function<int()> checkData;
    /// Adds the game's own fields to the `--report` file after the run (rounds, results, ...).
    std::function<void(nlohmann::json& report)> fillReport;
};

class App {
public:
    /// Runs the program and returns its exit code (see CommandLine.h).
    static int Run(int argc, const char* const* argv, const AppContent& content);

    /// The command line of the running program (defaults before Run).
    static const AppOptions& Options();
    /// The seed of the rules' random generator in this run: --seed, or the one the run picked
    /// (1 before Run). A scene that starts a fresh game seeds from it again.
    static uint64_t Seed();

    /// Ends the run after the current frame (the game's quit button, the autopilot's last
    /// round, Ctrl+C). Components get their quit hook before the program exits.
    static void RequestQuit();
    static bool QuitRequested();
    /// Clears the request (tests, a new run).
    static void ClearQuitRequest();
};

}  // namespace mobtown
