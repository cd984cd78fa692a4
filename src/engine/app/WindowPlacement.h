// Where the window stood and how large it was, kept between runs in a small file in the data
// folder ("window.json"), and the rules for taking a kept placement back: a file that cannot be
// read, holds something else or puts the window off every display is ignored with a log line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Window.h"

namespace mobtown {

inline constexpr const char* kWindowPlacementFileName = "window.json";

struct WindowPlacement {
    /// The window's place and size when it is not full screen, in screen points.
    ScreenRect frame;
    /// It was full screen (desktop full screen) when the placement was kept.
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

/// Sides below this are refused (the game's views need room); above kMaxSide too.
inline constexpr int kMinWindowSide = 200;
inline constexpr int kMaxWindowSide = 16384;
/// How much of the window (points each way) must lie on one display for it to count as on it.
inline constexpr int kMinVisibleSide = 64;

/// The placement a kept file's text describes, or none with the problem in `problem` (naming the
/// field): the text is not a JSON object, a field is missing or of another kind, or a size is
/// outside [kMinWindowSide, kMaxWindowSide].
std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text, std::string* problem);
/// The file's text for a placement (what ParseWindowPlacement reads back).
std::string WindowPlacementText(const WindowPlacement& placement);

/// True when at least kMinVisibleSide x kMinVisibleSide points of the frame lie on one display.
bool IsOnSomeDisplay(const ScreenRect& frame, const std::vector<ScreenRect>& displays);

/// Reads the kept placement from `folder` for these displays; none (with one log line saying
/// why, naming the file) when there is none to use. No file at all is no problem and not logged.
std::optional<WindowPlacement> LoadWindowPlacement(const std::filesystem::path& folder,
                                                   const std::vector<ScreenRect>& displays);
/// Keeps the placement in `folder`, replacing the file whole (a crash leaves the old one). False,
/// with the reason in `error`, when it could not be written.
bool SaveWindowPlacement(const std::filesystem::path& folder, const WindowPlacement& placement,
                         std::string* error);

}  // namespace mobtown
