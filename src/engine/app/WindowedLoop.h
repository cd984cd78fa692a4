// The windowed frame loop: the portrait window, its GL device, the window system's events and a
// frame limiter at 30 frames per second. The scene and its frame are the same as headless.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/render/Window.h"

namespace mobtown {

class Scene;
class UiFrame;
struct AppOptions;

class WindowedLoop {
public:
    /// Opens the window (540x960 points, resizable, HiDPI-aware, or where and as large as it was
    /// left in `dataFolder` last time; full screen with `fullscreen` or when it was left so) and its
    /// GL device, and sets the Screen size. Null, with a one-line reason in `error`, when there is
    /// no display to use.
    static std::unique_ptr<WindowedLoop> Open(const std::filesystem::path& dataFolder, bool fullscreen,
                                              std::string* error);
    ~WindowedLoop();

    /// The frame's input step (a pre-update hook): the window system's events, then Input, then
    /// the UI's event system (with SetUi).
    void ReadInput(Scene& scene);
    /// The UI that reads the window's input and is drawn over every frame; not owned.
    void SetUi(UiFrame* ui) { ui_ = ui; }

    /// Runs frames until the window closes, App::RequestQuit, or `--frames N` (after drawing
    /// frame N and, with `--screenshot FILE`, writing it). Returns the exit code; a screenshot
    /// that cannot be written is an error in `error`.
    int Run(Scene& scene, const AppOptions& options, RunSummary& summary, std::string* error);

private:
    WindowedLoop();
    /// F11, moves and resizes: the window's full screen switch and its kept placement.
    void FollowWindowChanges();
    /// Writes the placement once it has not changed for a second, or at once with `now`.
    void KeepPlacement(bool now);

    struct Parts;
    std::unique_ptr<Parts> parts_;
    bool quit_ = false;
    bool textInput_ = false;
    UiFrame* ui_ = nullptr;
    std::filesystem::path dataFolder_;
    ScreenRect windowedFrame_;  // the frame out of full screen, kept between runs
    bool placementDirty_ = false;
    bool placementFailed_ = false;  // a failed write is logged once
    std::chrono::steady_clock::time_point lastFrameChange_;
};

}  // namespace mobtown
