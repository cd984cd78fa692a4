// Runs a scene's frames without a window: every frame is exactly 1/30 s and nothing is drawn.
#pragma once

#include <cstdint>
#include <optional>

namespace mobtown {

class Scene;

/// What a run did, for the closing line and the report.
struct RunSummary {
    int64_t frames = 0;      ///< frames run
    double gameSeconds = 0;  ///< game time the run's frames took (scaled)
    double wallSeconds = 0;  ///< real time the run took (a timing field: differs run to run)
};

/// Runs `frames` frames, or until App::RequestQuit when none are given. The input of each frame
/// is whatever was queued (tests, the autopilot). Ends with the quit hook of every component.
RunSummary RunHeadless(Scene& scene, std::optional<int64_t> frames);

}  // namespace mobtown
