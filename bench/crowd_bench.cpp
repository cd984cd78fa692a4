// Ten crowds simulated headless, at several crowd sizes and quality tiers, on each physics backend
// side by side, in two scenes: `open`, the shared crowd scenario on an open plane with wandering
// leaders, and `town`, the town with the computer crowds under their own behaviour and the
// player's crowd on the autopilot's stick (their look-aheads and decisions, the map's refresh
// checks and the stolen objects' jumps in the game's share). One line per case, medians over the
// measured frames:
//   frame_ms  the whole simulation of a frame (game logic and the physics step),
//   step_ms   the physics step alone within it (the world's Step, reports included),
//   ratio     frame_ms / step_ms,
//   *_allocs_per_frame  heap allocations per frame, told apart by a replaced global allocator:
//             physics = made inside the physics world's Step (its own bookkeeping, the
//             backend's step, and the contact reports it hands to the game), game = everything
//             else; the totals over the measured frames follow, with the backend step's own share.
// Options: --frames N (measured, default 300), --warmup N (default 150), --seed S,
//          --members N (one crowd size), --quality Q (one tier), --backend box2d|crowd (one backend),
//          --scene open|town (one scene).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "content/scenarios/CrowdScenario.h"
#include "content/scenarios/TownSandbox.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StepProbe.h"
#include "game/crowd/LooterManager.h"
#include "game/data/QualityManager.h"
#include "game/round/GameStatics.h"

namespace {

// Allocations made inside the physics world's Step, summed between its begin and end probes.
long gPhysicsAllocs = 0;
long gStepBeginAllocs = 0;

using Clock = std::chrono::steady_clock;
Clock::time_point gStepBegin;
double gStepSeconds = 0.0;

void StepBegin() {
    gStepBeginAllocs = mobtown::bench::AllocationCount();
    gStepBegin = Clock::now();
}
void StepEnd() {
    gStepSeconds += std::chrono::duration<double>(Clock::now() - gStepBegin).count();
    gPhysicsAllocs += mobtown::bench::AllocationCount() - gStepBeginAllocs;
}

}  // namespace

namespace {

template <typename T>
T Median(std::vector<T> v) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Options {
    int frames = 300;
    int warmup = 150;
    uint64_t seed = 1;
    int members = 0;                // 0: every size
    int quality = -1;               // -1: both tiers
    const char* backend = nullptr;  // null: both
    const char* scene = nullptr;    // null: both
};

struct Measured {
    std::vector<double> frameMs, stepMs, gameAllocs, physicsAllocs;
    uint64_t gameTotal = 0, physicsTotal = 0, backendTotal = 0;
    int membersAtEnd = 0, bodiesAtEnd = 0;
};

// Runs the warm-up, then the measured frames of `scene`, each timed and its allocations counted.
void Measure(mobtown::Scene& scene, const Options& options, Measured& m) {
    using namespace mobtown;
    LooterManager::SetStepProbe({StepBegin, StepEnd});
    bench::SetAllocationProbe(physics::InsideStep);
    for (int f = 0; f < options.warmup; ++f) scene.RunFrame(Time::kHeadlessDelta);
    for (int f = 0; f < options.frames; ++f) {
        gStepSeconds = 0.0;
        gPhysicsAllocs = 0;
        const long backendBefore = bench::ProbedAllocationCount();
        const long before = bench::AllocationCount();
        const auto begin = Clock::now();
        scene.RunFrame(Time::kHeadlessDelta);
        const auto end = Clock::now();
        const long game = bench::AllocationCount() - before - gPhysicsAllocs;
        m.frameMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        m.stepMs.push_back(gStepSeconds * 1000.0);
        m.gameAllocs.push_back(static_cast<double>(game));
        m.physicsAllocs.push_back(static_cast<double>(gPhysicsAllocs));
        m.gameTotal += static_cast<uint64_t>(game);
        m.physicsTotal += static_cast<uint64_t>(gPhysicsAllocs);
        m.backendTotal += static_cast<uint64_t>(bench::ProbedAllocationCount() - backendBefore);
    }
    bench::SetAllocationProbe(nullptr);
    LooterManager::SetStepProbe({nullptr, nullptr});
}

void BuildOpen(mobtown::Scene& scene, int members, const Options& options, Measured& m) {
    using namespace mobtown;
    CrowdScenario crowd(scene);
    CrowdScenarioConfig config;
    config.totalMembers = members;
    config.stealableCount = 200;
    config.arenaHalfSize = 80.0f;
    config.seed = options.seed;
    crowd.BuildArena(config);
    Measure(scene, options, m);
    m.membersAtEnd = crowd.MemberCount();
    m.bodiesAtEnd = crowd.manager().PhysicsMountPointCount;
}

void BuildTown(mobtown::Scene& scene, int members, const Options& options, Measured& m) {
    using namespace mobtown;
    scene.AddPreUpdateHook([] { Input::ReadFrame(); });
    content::TownScenarioConfig config;
    config.totalMembers = members;
    config.prewarmExtra = members / 4 + 64;
    config.seed = options.seed;
    content::TownScenario& town = content::BuildTownScenario(scene, config);
    GameObject* host = scene.CreateGameObject("TownBench");
    host->AddComponent<content::SandboxRanking>(*town.crowd);
    content::AddTownPilot(*host, town);
    content::StartTownRound(town);
    Measure(scene, options, m);
    m.membersAtEnd = town.crowd->MemberCount();
    m.bodiesAtEnd = town.crowd->manager().PhysicsMountPointCount;
}

void RunCase(const char* sceneName, int members, mobtown::Quality quality,
             mobtown::PhysicsBackendKind backend, const Options& options) {
    using namespace mobtown;
    PhysicsWorld::SetBackendForNewWorlds(backend);
    Time::Reset();
    Input::Reset();
    ResetGameStatics(options.seed);
    QualityManager::SetCurrentQuality(quality);
    Measured m;
    {
        Scene scene;
        if (std::strcmp(sceneName, "town") == 0)
            BuildTown(scene, members, options, m);
        else
            BuildOpen(scene, members, options, m);
    }
    Input::Reset();
    const double frame = Median(m.frameMs), step = Median(m.stepMs);
    std::printf(
        "crowd_bench scene=%s backend=%s members=%d quality=%d frame_ms=%.3f step_ms=%.3f ratio=%.3f "
        "game_allocs_per_frame=%.1f physics_allocs_per_frame=%.1f game_allocs_total=%llu "
        "physics_allocs_total=%llu backend_allocs_total=%llu members_at_end=%d bodies_at_end=%d\n",
        sceneName, PhysicsWorld::BackendName(backend), members, static_cast<int>(quality), frame, step,
        step > 0 ? frame / step : 0.0, Median(m.gameAllocs), Median(m.physicsAllocs),
        static_cast<unsigned long long>(m.gameTotal), static_cast<unsigned long long>(m.physicsTotal),
        static_cast<unsigned long long>(m.backendTotal), m.membersAtEnd, m.bodiesAtEnd);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace mobtown;
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        PhysicsBackendKind ignored;
        if (!std::strcmp(argv[i], "--frames"))
            options.frames = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--warmup"))
            options.warmup = std::max(0, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--seed"))
            options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--members"))
            options.members = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--quality"))
            options.quality = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--backend") && PhysicsWorld::ParseBackendName(argv[i + 1], ignored))
            options.backend = argv[i + 1];
        else if (!std::strcmp(argv[i], "--scene") &&
                 (!std::strcmp(argv[i + 1], "open") || !std::strcmp(argv[i + 1], "town")))
            options.scene = argv[i + 1];
        else {
            std::fprintf(stderr,
                         "crowd_bench: bad option %s (use --frames N --warmup N --seed S --members N "
                         "--quality Q --backend box2d|crowd --scene open|town)\n",
                         argv[i]);
            return 2;
        }
    }
    Log::SetEnabled(false);
    for (const char* sceneName : {"open", "town"}) {
        if (options.scene && std::strcmp(options.scene, sceneName) != 0) continue;
        for (int members : {500, 2000, 8000}) {
            if (options.members && members != options.members) continue;
            for (Quality q : {Quality::Medium, Quality::High}) {
                if (options.quality >= 0 && static_cast<int>(q) != options.quality) continue;
                for (PhysicsBackendKind b : {PhysicsBackendKind::Box2D, PhysicsBackendKind::Crowd})
                    if (!options.backend || std::strcmp(options.backend, PhysicsWorld::BackendName(b)) == 0)
                        RunCase(sceneName, members, q, b, options);
            }
        }
    }
    return 0;
}
