// The member visibility query: one update of a crowd's spheres against the camera, with half of
// them crossing the frustum's edge every update, and a frame of the crowd sandbox (ten crowds,
// culling, camera, models). Both count the heap allocations they make (replaced operator new).
#include <benchmark/benchmark.h>

#include <vector>

#include "CountingAllocator.h"
#include "content/scenarios/CrowdSandbox.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "game/data/QualityManager.h"
#include "game/round/GameStatics.h"

namespace mobtown {
namespace {

void BM_CullingUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->transform().SetPosition({0, 30, 0});
    go->transform().SetRotation(Quat::Euler(90, 0, 0));
    go->AddComponent<Camera>();
    std::vector<BoundingSphere> spheres(static_cast<size_t>(count));
    CullingGroup group;
    long reports = 0;
    group.onStateChanged = [&reports](const CullingGroupEvent&) { ++reports; };
    group.SetBoundingSpheres(spheres.data(), count);
    group.SetBoundingSphereCount(count);
    bool inView = false;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        // Odd spheres jump between the middle of the view and far outside it.
        inView = !inView;
        for (int i = 0; i < count; ++i)
            spheres[static_cast<size_t>(i)].position =
                (i % 2 == 1 && !inView) ? Vec3{500, 0, 500} : Vec3{0, 0, 0};
        group.Update();
    }
    state.counters["allocs_per_update"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["reports_per_update"] =
        benchmark::Counter(static_cast<double>(reports) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CullingUpdate)->Arg(100)->Arg(1500);

void BM_CrowdSandboxFrame(benchmark::State& state) {
    Time::Reset();
    Input::Reset();
    ResetGameStatics();
    QualityManager::SetCurrentQuality(Quality::Medium);
    {
        Scene scene;
        scene.AddPreUpdateHook([] { Input::ReadFrame(); });
        content::CrowdSandboxOptions options;
        options.autopilot = true;
        content::BuildCrowdSandbox(scene, options);
        for (int i = 0; i < 300; ++i)
            scene.RunFrame(Time::kHeadlessDelta);  // warm-up: pools and buffers fill
        const long before = bench::AllocationCount();
        for (auto _ : state) scene.RunFrame(Time::kHeadlessDelta);
        state.counters["allocs_per_frame"] = benchmark::Counter(
            static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    }
    ResetGameStatics();
}
BENCHMARK(BM_CrowdSandboxFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mobtown
