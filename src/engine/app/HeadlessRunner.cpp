// The headless frame loop.
#include "engine/app/HeadlessRunner.h"

#include <chrono>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenCapture.h"

namespace mobtown {

RunSummary RunHeadless(Scene& scene, std::optional<int64_t> frames) {
    auto started = std::chrono::steady_clock::now();
    const double gameStart = Time::time();  // builders may run frames of their own first
    RunSummary summary;
    // A quit request is seen between frames, so the frame that makes it still completes and is
    // counted. A limit of 0 runs no frame.
    while ((!frames || summary.frames < *frames) && !App::QuitRequested()) {
        scene.RunFrame(Time::kHeadlessDelta);
        ++summary.frames;
        if (ScreenCapture::pending()) ScreenCapture::Refuse("nothing is drawn in a headless run");
    }
    // Runs before both times are taken, so the real time spent in the quit hooks counts in
    // wallSeconds.
    scene.BroadcastQuit();
    summary.gameSeconds = Time::time() - gameStart;
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return summary;
}

}  // namespace mobtown
