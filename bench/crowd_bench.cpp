// Ten crowds simulated headless on the shared crowd scenario, at several crowd sizes and
// quality tiers. One line per case, medians over the measured frames:
//   frame_ms  the whole simulation of a frame (game logic and the physics step),
//   step_ms   the physics step alone within it (the world's Step, reports included),
//   ratio     frame_ms / step_ms,
//   *_allocs_per_frame  heap allocations per frame, told apart by a replaced global allocator:
//             physics = made inside the physics world's Step (its own bookkeeping, Box2D's
//             step, and the contact reports it hands to the game), game = everything else;
//             the totals over the measured frames follow, with Box2D's own share.
// Options: --frames N (measured, default 300), --warmup N (default 150), --seed S.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "content/scenarios/CrowdScenario.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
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
};

void RunCase(int members, mobtown::Quality quality, const Options& options) {
    using namespace mobtown;
    Time::Reset();
    ResetGameStatics(options.seed);
    QualityManager::SetCurrentQuality(quality);
    std::vector<double> frameMs, stepMs, gameAllocs, physicsAllocs;
    uint64_t gameTotal = 0, physicsTotal = 0, box2dTotal = 0;
    int membersAtEnd = 0, bodiesAtEnd = 0;
    {
        Scene scene;
        CrowdScenario crowd(scene);
        CrowdScenarioConfig config;
        config.totalMembers = members;
        config.stealableCount = 200;
        config.arenaHalfSize = 80.0f;
        config.seed = options.seed;
        crowd.BuildArena(config);
        LooterManager::SetStepProbe({StepBegin, StepEnd});
        bench::SetAllocationProbe(physics::InsideStep);
        crowd.RunFrames(options.warmup);
        for (int f = 0; f < options.frames; ++f) {
            gStepSeconds = 0.0;
            gPhysicsAllocs = 0;
            const long box2dBefore = bench::ProbedAllocationCount();
            const long before = bench::AllocationCount();
            const auto begin = Clock::now();
            scene.RunFrame(Time::kHeadlessDelta);
            const auto end = Clock::now();
            const long game = bench::AllocationCount() - before - gPhysicsAllocs;
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
            stepMs.push_back(gStepSeconds * 1000.0);
            gameAllocs.push_back(static_cast<double>(game));
            physicsAllocs.push_back(static_cast<double>(gPhysicsAllocs));
            gameTotal += static_cast<uint64_t>(game);
            physicsTotal += static_cast<uint64_t>(gPhysicsAllocs);
            box2dTotal += static_cast<uint64_t>(bench::ProbedAllocationCount() - box2dBefore);
        }
        bench::SetAllocationProbe(nullptr);
        LooterManager::SetStepProbe({nullptr, nullptr});
        membersAtEnd = crowd.MemberCount();
        bodiesAtEnd = crowd.manager().PhysicsMountPointCount;
    }
    const double frame = Median(frameMs), step = Median(stepMs);
    std::printf(
        "crowd_bench members=%d quality=%d frame_ms=%.3f step_ms=%.3f ratio=%.3f game_allocs_per_frame=%.1f "
        "physics_allocs_per_frame=%.1f game_allocs_total=%llu physics_allocs_total=%llu "
        "box2d_allocs_total=%llu "
        "members_at_end=%d "
        "bodies_at_end=%d\n",
        members, static_cast<int>(quality), frame, step, step > 0 ? frame / step : 0.0, Median(gameAllocs),
        Median(physicsAllocs), static_cast<unsigned long long>(gameTotal),
        static_cast<unsigned long long>(physicsTotal), static_cast<unsigned long long>(box2dTotal),
        membersAtEnd, bodiesAtEnd);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames"))
            options.frames = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--warmup"))
            options.warmup = std::max(0, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--seed"))
            options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "crowd_bench: unknown option %s (use --frames N --warmup N --seed S)\n",
                         argv[i]);
            return 2;
        }
    }
    mobtown::Log::SetEnabled(false);
    for (int members : {500, 2000, 8000})
        for (mobtown::Quality q : {mobtown::Quality::Medium, mobtown::Quality::High})
            RunCase(members, q, options);
    return 0;
}
