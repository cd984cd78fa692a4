// Skin models: reloading a leader's model from the pools (as each round set-up does), building a
// model anew after the idle ones were cleared, and a frame of ten running models. Each counts
// the heap allocations it makes (replaced global operator new).
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "content/skins/SkinTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshAnimationPlayer.h"
#include "game/progression/BagFactory.h"
#include "game/progression/Skin.h"
#include "game/progression/SkinAgentFactory.h"

namespace mobtown {
namespace {

struct Factories {
    Factories() {
        Log::SetEnabled(false);
        content::RegisterSkinTemplates();
        scene.CreateGameObject("Bags")->AddComponent<BagFactory>();
        skins = scene.CreateGameObject("Skins")->AddComponent<SkinAgentFactory>();
    }
    ~Factories() { Log::SetEnabled(true); }
    Scene scene;
    SkinAgentFactory* skins = nullptr;
};

void Count(benchmark::State& state, long before, const char* name) {
    state.counters[name] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                              static_cast<double>(state.iterations()));
}

// A model and its bag come back from their pools: take, reset, change bag, appear, hand back.
void BM_ReloadModelFromThePools(benchmark::State& state) {
    Factories f;
    const int skinIDs[2] = {21, 25};
    for (int id : skinIDs) f.skins->CreateSkinShow(id)->Destroy();  // warm-up: one idle model each
    long before = bench::AllocationCount();
    int turn = 0;
    for (auto _ : state) {
        Skin* skin = f.skins->CreateSkinShow(skinIDs[turn & 1]);
        skin->Reset();
        skin->ChangeBag(10 + (turn & 1));
        skin->AppearAnim();
        skin->Destroy();
        ++turn;
    }
    Count(state, before, "allocs_per_reload");
}
BENCHMARK(BM_ReloadModelFromThePools);

// What clearing idle skins trades for memory: the next request builds the model from its template.
void BM_BuildModelAfterClearing(benchmark::State& state) {
    Factories f;
    f.skins->CreateSkinShow(25)->Destroy();  // bakes the template's frames once
    for (auto _ : state) {
        Skin* skin = f.skins->CreateSkinShow(25);
        benchmark::DoNotOptimize(skin);
        state.PauseTiming();
        skin->Destroy();
        f.skins->ForceClearUnusedSkin();
        f.scene.RunFrame(Time::kHeadlessDelta);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildModelAfterClearing);

// The ten leaders' models running: the baked players advance frames.
void BM_FrameOfTenRunningModels(benchmark::State& state) {
    Factories f;
    for (int i = 0; i < 10; ++i) {
        Skin* skin = f.skins->CreateSkinShow(20 + i);
        skin->Reset();
        skin->ChangeBag(20 + i);
        skin->meshAnimator->Play(1);
    }
    for (int i = 0; i < 30; ++i) f.scene.RunFrame(Time::kHeadlessDelta);
    long before = bench::AllocationCount();
    for (auto _ : state) f.scene.RunFrame(Time::kHeadlessDelta);
    Count(state, before, "allocs_per_frame");
}
BENCHMARK(BM_FrameOfTenRunningModels);

}  // namespace
}  // namespace mobtown
