// The program's command line: the flags, their checks and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mobtown {

/// `--host none|demo`: the desktop stand-in for the phone host, or the host-less fallback.
enum class HostMode { None, Demo };

struct AppOptions {
    bool help = false;
    bool checkData = false;  ///< the `check-data` sub-command
    bool headless = false;
    std::optional<int64_t> frames;  ///< stop after this many frames (>= 1)
    std::optional<uint64_t> seed;   ///< seeds the rules' random generator
    std::optional<std::string> dataDir;
    std::optional<std::string> assets;  ///< a folder laid out like the shipped assets folder
    bool autoplay = false;
    std::optional<int> rounds;          ///< with --autoplay: rounds to play (>= 1)
    std::optional<std::string> report;  ///< file the run's report is written to
    HostMode host = HostMode::Demo;
    std::optional<int> quality;             ///< device tier: 0, 100, 200 or 300
    std::optional<std::string> physics;     ///< the physics backend's name: box2d or crowd
    std::optional<std::string> sandbox;     ///< a named scene instead of the game
    std::optional<std::string> screenshot;  ///< PNG of the last frame (the --frames one)
    bool mute = false;        ///< no sound device: the game is silent (its settings stay as they are)
    bool noMusic = false;     ///< the music is silent, the effects are heard
    bool fullscreen = false;  ///< the window opens full screen (F11 switches back)
};

struct ParsedCommandLine {
    AppOptions options;
    /// Empty when the line was good; else one sentence naming the flag and the bad value.
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses the arguments after the program name. Flags take their value as the next argument
/// or after '=' (`--frames=300`). A repeated flag keeps its last value.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

/// The usage text printed by --help and after a command-line error.
std::string UsageText();

/// Process exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  ///< the run failed (no display, bad data, a file not written)
inline constexpr int kExitUsage = 2;    ///< the command line was wrong

}  // namespace mobtown
