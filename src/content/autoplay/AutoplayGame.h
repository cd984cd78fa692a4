// The game scene as `mobtown --headless --autoplay --host none --rounds N` plays it, with the
// input and UI pass the headless app runs before each frame's updates: for the benchmarks and
// tests that play whole rounds through the screens.
#pragma once

#include <cstdint>

#include "engine/app/UiFrame.h"
#include "engine/core/Scene.h"

namespace mobtown::content {

class AutoplayGame {
public:
    /// Builds the scene (the data sets must be registered: content::RegisterAll) and seeds the
    /// rules' random generator with `rulesSeed`, as `--seed` does. The run asks the app to quit
    /// once the `rounds`-th round's boards are left (App::QuitRequested).
    AutoplayGame(int rounds, uint64_t rulesSeed);
    AutoplayGame(const AutoplayGame&) = delete;
    AutoplayGame& operator=(const AutoplayGame&) = delete;

    Scene& scene() { return scene_; }
    /// One headless frame (1/30 s).
    void RunFrame();

private:
    Scene scene_;
    UiFrame ui_;
};

}  // namespace mobtown::content
