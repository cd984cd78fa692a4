// Whole rounds of the game, headless, played by the autoplay through the menus, the round and
// its boards exactly as `mobtown --headless --autoplay --host none` plays them (the town, the
// game's own start sizes, the settings in a database file), pinned to one processor core. One
// line per physics backend:
//   rounds, frames, game_s, wall_s   what was played and how long it took
//   rounds_per_min                   rounds finished per minute of wall time
//   realtime_x                       game time over wall time (the goal: 50 or more)
//   frame_median_ms, frame_p99_ms    the cost of a frame over every frame of the run
//   round_median_ms, round_p99_ms    the same over the frames of the running round only
//   round_allocs_per_frame           heap allocations per frame of the running round
//   step_median_ms, step_share       the physics step (with its reports) in a frame of the
//                                    running round: its median, and its part of the round's time
//   warm_allocs_per_frame            the same from the second round on (the first warms up the
//   warm_allocating_frames           pools and scratch), and how many of those frames allocated
//   store_writes_per_round           settings writes in the running round's frames (the statistics'
//   store_write_ms_per_round         counters), what they cost together, and their share of the
//   store_share_pct                  running round's frame time
// then the crowd backend's figures over box2d's.
// Options: --rounds N (per backend, default 3), --seed S (default 1), --backend box2d|crowd|both.
#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "content/Content.h"
#include "content/Main.h"
#include "content/autoplay/AutoplayGame.h"
#include "content/autoplay/RoundReport.h"
#include "engine/app/App.h"
#include "engine/app/GameFont.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Settings.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/ui/UIFont.h"
#include "game/core/Game.h"
#include "game/crowd/LooterManager.h"
#include "game/round/GameStatics.h"

namespace {

using namespace mobtown;
using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t at = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[at];
}

// The physics step's time in the current frame, told by the crowd manager's probe.
Clock::time_point stepBegan;
double stepMsThisFrame = 0;
void StepBegin() { stepBegan = Clock::now(); }
void StepEnd() {
    stepMsThisFrame += std::chrono::duration<double, std::milli>(Clock::now() - stepBegan).count();
}

/// The game's settings store, with the writes counted and timed on their way to it.
class TimedStore final : public SettingsStore {
public:
    explicit TimedStore(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {}
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        return store_->GetInt(key, defaultValue);
    }
    void SetInt(std::string_view key, int32_t value) override {
        Timed([&] { store_->SetInt(key, value); });
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return store_->GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Timed([&] { store_->SetString(key, value); });
    }
    std::vector<std::pair<std::string, Value>> Entries() const override { return store_->Entries(); }

    static inline long writes = 0;
    static inline double writeMs = 0;

private:
    template <typename F>
    static void Timed(F&& write) {
        const auto t0 = Clock::now();
        write();
        writeMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++writes;
    }
    std::unique_ptr<SettingsStore> store_;
};

struct Figures {
    int rounds = 0;
    long frames = 0;
    double gameSeconds = 0, wallSeconds = 0;
    std::vector<double> all, round, roundStep;
    long roundAllocations = 0;
    long warmFrames = 0, warmAllocations = 0, warmAllocatingFrames = 0;
    long storeWrites = 0;  // in the running round's frames
    double storeWriteMs = 0;
    double RoundFrameMs() const {
        double sum = 0;
        for (double ms : round) sum += ms;
        return sum;
    }
    double RoundsPerMinute() const { return wallSeconds > 0 ? rounds * 60.0 / wallSeconds : 0; }
    double RealTime() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
};

Figures Play(PhysicsBackendKind backend, int rounds, uint64_t seed, const std::filesystem::path& folder) {
    PhysicsWorld::SetBackendForNewWorlds(backend);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Settings::Install(std::make_unique<TimedStore>(OpenSettingsStore(folder)));
    TimedStore::writes = 0;
    TimedStore::writeMs = 0;
    Time::Reset();
    Input::Reset();
    App::ClearQuitRequest();

    Figures f;
    {
        content::AutoplayGame game(rounds, seed);

        // A round is about 4,500 frames; a run that stops playing ends here rather than never.
        const long most = static_cast<long>(rounds) * 9000;
        f.all.reserve(static_cast<size_t>(most));
        f.round.reserve(static_cast<size_t>(most));
        f.roundStep.reserve(static_cast<size_t>(most));
        LooterManager::SetStepProbe({StepBegin, StepEnd});
        const content::RoundReport* report = content::RoundReport::Instance();
        const double gameStart = Time::time();
        const auto started = Clock::now();
        while (!App::QuitRequested() && f.frames < most) {
            const bool running = Game::IsRunning();
            const long allocations = bench::AllocationCount();
            const long writes = TimedStore::writes;
            const double writeMs = TimedStore::writeMs;
            stepMsThisFrame = 0;
            const auto t0 = Clock::now();
            game.RunFrame();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            f.all.push_back(ms);
            if (running && Game::IsRunning()) {
                const long made = bench::AllocationCount() - allocations;
                f.round.push_back(ms);
                f.roundStep.push_back(stepMsThisFrame);
                f.roundAllocations += made;
                f.storeWrites += TimedStore::writes - writes;
                f.storeWriteMs += TimedStore::writeMs - writeMs;
                if (report && !report->rounds().empty()) {
                    ++f.warmFrames;
                    f.warmAllocations += made;
                    if (made > 0) ++f.warmAllocatingFrames;
                }
            }
            ++f.frames;
        }
        f.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
        LooterManager::SetStepProbe({nullptr, nullptr});
        f.gameSeconds = Time::time() - gameStart;
        if (report) f.rounds = static_cast<int>(report->rounds().size());
    }
    Settings::Install(nullptr);
    ResetGameStatics();
    return f;
}

void Print(const char* backend, const Figures& f) {
    std::printf(
        "backend=%-6s rounds=%d frames=%ld game_s=%.1f wall_s=%.2f rounds_per_min=%.1f realtime_x=%.1f "
        "frame_median_ms=%.3f frame_p99_ms=%.3f round_median_ms=%.3f round_p99_ms=%.3f "
        "round_allocs_per_frame=%.2f step_median_ms=%.3f step_share=%.2f warm_allocs_per_frame=%.3f "
        "warm_allocating_frames=%ld/%ld "
        "store_writes_per_round=%.0f store_write_ms_per_round=%.2f store_share_pct=%.3f\n",
        backend, f.rounds, f.frames, f.gameSeconds, f.wallSeconds, f.RoundsPerMinute(), f.RealTime(),
        Percentile(f.all, 0.5), Percentile(f.all, 0.99), Percentile(f.round, 0.5), Percentile(f.round, 0.99),
        f.round.empty() ? 0.0 : double(f.roundAllocations) / double(f.round.size()),
        Percentile(f.roundStep, 0.5),
        f.round.empty() ? 0.0
                        : std::accumulate(f.roundStep.begin(), f.roundStep.end(), 0.0) /
                              std::accumulate(f.round.begin(), f.round.end(), 0.0),
        f.warmFrames ? double(f.warmAllocations) / double(f.warmFrames) : 0.0, f.warmAllocatingFrames,
        f.warmFrames, f.rounds > 0 ? double(f.storeWrites) / f.rounds : 0.0,
        f.rounds > 0 ? f.storeWriteMs / f.rounds : 0.0,
        f.RoundFrameMs() > 0 ? 100.0 * f.storeWriteMs / f.RoundFrameMs() : 0.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 3;
    uint64_t seed = 1;
    std::string which = "both";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--seed"))
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--backend"))
            which = argv[i + 1];
        else {
            std::fprintf(
                stderr, "round_bench: unknown option %s (--rounds N, --seed S, --backend box2d|crowd|both)\n",
                argv[i]);
            return 2;
        }
    }
    // One core, as the goal is stated: the game's frame never spreads over several.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::max(0, sched_getcpu()), &one);
    sched_setaffinity(0, sizeof one, &one);

    content::RegisterAll();
    content::RegisterScenes();
    std::string fontError;
    auto font = GameFont::LoadGameFont(&fontError);
    UIFont::SetDefault(font.get());
    Log::SetEnabled(false);

    char pattern[] = "/tmp/mobtown-round-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    const std::filesystem::path folder = made ? made : "/tmp/mobtown-round-bench";
    std::printf("round_bench: %d round(s) per backend, seed %llu, pinned to one core\n", rounds,
                static_cast<unsigned long long>(seed));
    Figures box2d, crowd;
    if (which == "both" || which == "box2d")
        Print("box2d", box2d = Play(PhysicsBackendKind::Box2D, rounds, seed, folder));
    if (which == "both" || which == "crowd")
        Print("crowd", crowd = Play(PhysicsBackendKind::Crowd, rounds, seed, folder));
    if (which == "both" && box2d.wallSeconds > 0 && crowd.wallSeconds > 0)
        std::printf("crowd/box2d: realtime_x %.2f  round_median_ms %.2f  round_p99_ms %.2f\n",
                    crowd.RealTime() / box2d.RealTime(),
                    Percentile(crowd.round, 0.5) / std::max(1e-9, Percentile(box2d.round, 0.5)),
                    Percentile(crowd.round, 0.99) / std::max(1e-9, Percentile(box2d.round, 0.99)));
    UIFont::SetDefault(nullptr);
    std::filesystem::remove_all(folder);
    return 0;
}
