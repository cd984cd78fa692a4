// The program's start, its run and its end.
#include "engine/app/App.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "engine/app/GameFont.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/RunReport.h"
#include "engine/app/SceneRegistry.h"
#include "engine/app/UiFrame.h"
#include "engine/app/WindowedLoop.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/ui/UIFont.h"

namespace mobtown {
namespace {

AppOptions& CurrentOptions() {
    static AppOptions options;
    return options;
}

bool quitRequested = false;
uint64_t runSeed = 1;
volatile std::sig_atomic_t interrupted = 0;

/// How long the run may take to end after a signal asked it to, in seconds.
constexpr unsigned kSecondsToEnd = 10;

// Ctrl+C, SIGTERM or SIGHUP ends the run after its frame, with the summary and the report. No
// frame should last long, but if one never ends, the alarm set by the signal stops the program
// where it stands. A second signal does not: wrappers such as timeout(1) send the signal twice,
// to the program and to its process group.
extern "C" void OnFrameNeverEnded(int) {
    static const char message[] =
        "mobtown: the run did not end within 10 s of a signal asking it to; stopping now\n";
    [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(kExitFailure);
}

extern "C" void OnInterrupt(int) {
    if (!interrupted) ::alarm(kSecondsToEnd);
    interrupted = 1;
}

void CatchEndingSignals() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, OnInterrupt);
    std::signal(SIGALRM, OnFrameNeverEnded);
}

/// Why a file the user asked for could not be written at `path`, found before the run rather
/// than after it; none when it looks writable (the write itself is checked as well).
std::optional<std::string> OutputProblem(const std::string& flag, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec)) return fmt::format("{} {}: is a folder", flag, path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return fmt::format("{} {}: the folder {} does not exist", flag, path, folder.string());
    const bool exists = fs::exists(file, ec);
    if (exists && ::access(file.c_str(), W_OK) != 0)
        return fmt::format("{} {}: the file cannot be written ({})", flag, path, std::strerror(errno));
    if (!exists && ::access(folder.c_str(), W_OK | X_OK) != 0)
        return fmt::format("{} {}: cannot write in {} ({})", flag, path, folder.string(),
                           std::strerror(errno));
    return std::nullopt;
}

/// The checks of the command line that look at the file system.
std::optional<std::string> PathProblem(const AppOptions& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (options.assets && !fs::is_directory(fs::path(*options.assets) / "Data", ec))
        return fmt::format("--assets {}: not a folder laid out like the assets (no Data folder in it)",
                           *options.assets);
    if (options.report)
        if (auto problem = OutputProblem("--report", *options.report)) return problem;
    if (options.screenshot)
        if (auto problem = OutputProblem("--screenshot", *options.screenshot)) return problem;
    return std::nullopt;
}

// Headless runs are reproducible by default; a window plays a fresh game each time.
constexpr uint64_t kHeadlessDefaultSeed = 1;

int UsageError(const std::string& message) {
    std::fprintf(stderr, "mobtown: %s\n\n%s", message.c_str(), UsageText().c_str());
    return kExitUsage;
}

std::string SceneNames() {
    std::string names;
    for (const auto& [name, description] : SceneRegistry::List()) {
        if (name == SceneRegistry::kGameScene) continue;
        names += (names.empty() ? "" : ", ") + name;
    }
    return names.empty() ? "(none)" : names;
}

std::string Help() {
    std::string text = UsageText() + "\nsandboxes:\n";
    bool any = false;
    for (const auto& [name, description] : SceneRegistry::List()) {
        if (name == SceneRegistry::kGameScene) continue;
        text += fmt::format("  {:<18}  {}\n", name, description);
        any = true;
    }
    if (!any) text += "  (none)\n";
    return text;
}

int CheckData(const AppContent& content) {
    if (!content.checkData) {
        std::fprintf(stderr, "mobtown check-data: this build has no data check\n");
        return kExitFailure;
    }
    int problems = content.checkData();
    if (problems == 0)
        std::printf("check-data: every asset is fine\n");
    else
        std::printf("check-data: %d problem%s (see the messages above)\n", problems,
                    problems == 1 ? "" : "s");
    return problems == 0 ? kExitOk : kExitFailure;
}

// Headless and muted runs keep the silent device, which plays nothing but keeps the same
// playing state, so the game's rules run as they would with sound.
void OpenAudio(const AppOptions& options) {
    if (options.headless)
        Log::Info("audio: headless, the game plays silently");
    else if (options.mute)
        Log::Info("audio: muted (--mute), the game plays silently");
    Audio::Install(options.headless || options.mute ? nullptr : Audio::OpenDevice());
    Audio::SetBusGain(AudioBus::Music, options.noMusic ? 0.0f : 1.0f);
}

void OpenStore(const AppOptions& options) {
    auto folder = ResolveDataFolder(options.dataDir);
    CreateDataFolder(folder);  // on failure the store below falls back to memory and says so
    SetCurrentDataFolder(folder);
    Settings::Install(OpenSettingsStore(folder));
}

}  // namespace

const AppOptions& App::Options() { return CurrentOptions(); }
uint64_t App::Seed() { return runSeed; }
void App::RequestQuit() { quitRequested = true; }
bool App::QuitRequested() { return quitRequested || interrupted; }
void App::ClearQuitRequest() {
    quitRequested = false;
    interrupted = 0;
}

int App::Run(int argc, const char* const* argv, const AppContent& content) {
    CatchEndingSignals();
    ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    if (!parsed.ok()) return UsageError(parsed.error);
    const AppOptions& options = CurrentOptions() = parsed.options;
    if (options.help) {
        std::printf("%s", Help().c_str());
        return kExitOk;
    }

    uint64_t seed = options.seed       ? *options.seed
                    : options.headless ? kHeadlessDefaultSeed
                                       : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    runSeed = seed;
    Random::Rules().Seed(seed);
    PhysicsBackendKind physics = PhysicsWorld::DefaultBackend();
    if (options.physics) PhysicsWorld::ParseBackendName(*options.physics, physics);
    PhysicsWorld::SetBackendForNewWorlds(physics);
    if (auto problem = PathProblem(options)) {
        std::fprintf(stderr, "mobtown: %s\n", problem->c_str());
        return kExitFailure;
    }
    Resources::SetRoot(options.assets ? std::filesystem::path(*options.assets) : std::filesystem::path());
    if (options.checkData) return CheckData(content);

    std::string sceneName = options.sandbox.value_or(SceneRegistry::kGameScene);
    const SceneBuilder* build = SceneRegistry::Find(sceneName);
    if (!build && options.sandbox)
        return UsageError(fmt::format("--sandbox wants one of {}, not '{}'", SceneNames(), sceneName));
    if (!build) {
        std::fprintf(stderr, "mobtown: this build has no game scene\n");
        return kExitFailure;
    }

    std::unique_ptr<WindowedLoop> window;
    if (!options.headless) {
        std::string error;
        window = WindowedLoop::Open(ResolveDataFolder(options.dataDir), options.fullscreen, &error);
        if (!window) {
            if (error.find("--headless") == std::string::npos)
                error += " (to run without a window: --headless)";
            std::fprintf(stderr, "mobtown: %s\n", error.c_str());
            return kExitFailure;
        }
    }

    OpenStore(options);
    OpenAudio(options);
    Time::Reset();
    Input::Reset();
    quitRequested = false;  // a signal that came during the start still ends the run

    // The UI's font, headless too: layout measures text the same way with or without a window.
    std::string fontError;
    std::unique_ptr<GameFont> uiFont = GameFont::LoadGameFont(&fontError);
    if (!uiFont) Log::Warning("the UI has no font, its texts stay blank: {0}", fontError);
    UIFont::SetDefault(uiFont.get());
    UiFrame ui;

    RunSummary summary;
    int exitCode = kExitOk;
    std::string error;
    {
        Scene scene;
        // Input is read first of the pre-update hooks, so everything after it (the joystick, the
        // host callbacks) sees this frame's input; the UI's events come from it at once.
        if (window) {
            window->SetUi(&ui);
            scene.AddPreUpdateHook([&] { window->ReadInput(scene); });
        } else {
            scene.AddPreUpdateHook([&] {
                Input::ReadFrame();
                ui.Process({float(Screen::width()), float(Screen::height())}, 1.0f);
            });
        }
        (*build)(scene, options);

        if (window)
            exitCode = window->Run(scene, options, summary, &error);
        else
            summary = RunHeadless(scene, options.frames);

        std::printf("mobtown: ran %lld frames (%.3f s of game time) of scene %s with seed %llu\n",
                    static_cast<long long>(summary.frames), summary.gameSeconds, sceneName.c_str(),
                    static_cast<unsigned long long>(seed));
        // Written while the scene still stands, so the game can add what it knows.
        if (exitCode == kExitOk && options.report &&
            !WriteRunReport(*options.report, sceneName, seed, options, summary, content.fillReport, &error))
            exitCode = kExitFailure;
    }
    ::alarm(0);  // the run ended: a signal's deadline no longer applies
    if (window) window->SetUi(nullptr);
    Audio::Install(nullptr);  // closes the sound device before the window's SDL goes
    window.reset();
    UIFont::SetDefault(nullptr);
    if (!error.empty()) std::fprintf(stderr, "mobtown: %s\n", error.c_str());
    Settings::Install(nullptr);  // closes the store file
    Log::FlushRepeats();
    return exitCode;
}

}  // namespace mobtown
