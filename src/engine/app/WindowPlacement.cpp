// Keeping the window's place and size between runs.
#include "engine/app/WindowPlacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace mobtown {
namespace {

// Far beyond any desktop: a number out here is damage, not a place.
constexpr int kMaxCoordinate = 1 << 20;

// Leaves `out` untouched unless the value passes both checks, and accepts a null `problem`. JSON
// keeps the way a number is written, so 540.0 counts as a float and is refused.
bool ReadInt(const nlohmann::json& doc, const char* field, int lowest, int highest, int& out,
             std::string* problem) {
    auto it = doc.find(field);
    if (it == doc.end() || !it->is_number_integer()) {
        if (problem) *problem = fmt::format("\"{}\" is missing or not a whole number", field);
        return false;
    }
    // Held in 64 bits so that the range is tested before narrowing: 4294967496 put straight into a
    // 32-bit int would become 200 and pass as a width.
    const auto value = it->get<int64_t>();
    if (value < lowest || value > highest) {
        if (problem)
            *problem = fmt::format("\"{}\" is {}, not within {} .. {}", field, value, lowest, highest);
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

}  // namespace

// Checks the fields in a fixed order and stops at the first bad one, so `problem` names a single
// field. Fields it does not know are ignored.
std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text, std::string* problem) {
    // With exceptions turned off, broken syntax comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (problem) *problem = "not a JSON object";
        return std::nullopt;
    }
    WindowPlacement placement;
    ScreenRect& f = placement.frame;
    if (!ReadInt(doc, "x", -kMaxCoordinate, kMaxCoordinate, f.x, problem) ||
        !ReadInt(doc, "y", -kMaxCoordinate, kMaxCoordinate, f.y, problem) ||
        !ReadInt(doc, "width", kMinWindowSide, kMaxWindowSide, f.width, problem) ||
        !ReadInt(doc, "height", kMinWindowSide, kMaxWindowSide, f.height, problem))
        return std::nullopt;
    auto full = doc.find("fullscreen");
    if (full == doc.end() || !full->is_boolean()) {
        if (problem) *problem = "\"fullscreen\" is missing or not true/false";
        return std::nullopt;
    }
    placement.fullscreen = full->get<bool>();
    return placement;
}

std::string WindowPlacementText(const WindowPlacement& placement) {
    const ScreenRect& f = placement.frame;
    // The ordered kind writes the fields in the order listed here; a plain json object would sort
    // them by name.
    const nlohmann::ordered_json doc = {{"x", f.x},
                                        {"y", f.y},
                                        {"width", f.width},
                                        {"height", f.height},
                                        {"fullscreen", placement.fullscreen}};
    return doc.dump(2) + "\n";
}

// Each display is tested alone, so slivers on two displays are not added up. With no displays the
// answer is false. On a display spanning x 0 to 1920, a 540 wide frame at x 1850 shows 70 points
// and passes, while at 1900 it shows 20 and fails.
bool IsOnSomeDisplay(const ScreenRect& frame, const std::vector<ScreenRect>& displays) {
    return std::any_of(displays.begin(), displays.end(), [&](const ScreenRect& d) {
        // The overlap's edges. They are summed in 64 bits so that place plus size cannot overflow,
        // and a frame clear of the display gives a negative difference, which fails the test
        // below.
        const int64_t left = std::max<int64_t>(frame.x, d.x);
        const int64_t right = std::min<int64_t>(int64_t(frame.x) + frame.width, int64_t(d.x) + d.width);
        const int64_t top = std::max<int64_t>(frame.y, d.y);
        const int64_t bottom = std::min<int64_t>(int64_t(frame.y) + frame.height, int64_t(d.y) + d.height);
        return right - left >= kMinVisibleSide && bottom - top >= kMinVisibleSide;
    });
}

std::optional<WindowPlacement> LoadWindowPlacement(const std::filesystem::path& folder,
                                                   const std::vector<ScreenRect>& displays) {
    const std::filesystem::path file = folder / kWindowPlacementFileName;
    std::error_code ec;
    // With `ec` passed, a failed lookup also gives false instead of throwing, so it ends here
    // unlogged just as a file that is not there does.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // This catches a file that would not open. An empty file leaves `in` good, and its empty text
    // is then refused by the parser.
    if (!in) {
        Log::Warning("window placement {0}: cannot be read ({1}); the window opens at its first size",
                     file.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::string problem;
    auto placement = ParseWindowPlacement(text.str(), &problem);
    if (!placement) {
        Log::Warning("window placement {0}: {1}; the window opens at its first size", file.string(), problem);
        return std::nullopt;
    }
    if (!IsOnSomeDisplay(placement->frame, displays)) {
        const ScreenRect& f = placement->frame;
        Log::Warning(
            "window placement {0}: {1}x{2} at ({3}, {4}) is off every display; the window opens at "
            "its first size",
            file.string(), f.width, f.height, f.x, f.y);
        return std::nullopt;
    }
    return placement;
}

bool SaveWindowPlacement(const std::filesystem::path& folder, const WindowPlacement& placement,
                         std::string* error) {
    const std::filesystem::path file = folder / kWindowPlacementFileName;
    // Written beside the real file, so the rename stays within one folder and swaps the finished
    // file in as one step.
    const std::filesystem::path next = folder / (std::string(kWindowPlacementFileName) + ".new");
    {
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        out << WindowPlacementText(placement);
        // Closed before the test because buffered bytes may reach the disk only now, and a failure
        // then shows in the stream's state.
        out.close();
        if (!out) {
            if (error) *error = fmt::format("cannot write {}: {}", next.string(), std::strerror(errno));
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(next, file, ec);
    if (ec) {
        // The message is made before the clean-up, since remove overwrites `ec`.
        if (error) *error = fmt::format("cannot replace {}: {}", file.string(), ec.message());
        std::filesystem::remove(next, ec);
        return false;
    }
    return true;
}

}  // namespace mobtown
