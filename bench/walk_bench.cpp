// The frame's walks over the components (fixed update, update, late update) with a pool of
// inactive crowd members beside the active ones. A member is shaped like the game's: a root with
// a brain (Update), a look (LateUpdate) and a plain component, and a body and a bag child with a
// plain component each; ten leaders update and late-update too. Arguments: pooled, active.
//   BM_FrameWalks  the three walks of one frame;
//   BM_PoolChurn   the same, after 20 members went back to the pool and 20 came out of it.
// Only the scene's public interface is used, so the same file measures an older engine too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"

namespace mobtown {
namespace {

uint64_t gWork = 0;  // what the hooks do: enough that the calls cannot be left out

struct Brain : Component {
    void Update() override { ++gWork; }
};
struct Look : Component {
    void LateUpdate() override { gWork += 2; }
};
struct Plain : Component {};
struct Leader : Component {
    void Update() override { gWork += 3; }
    void LateUpdate() override { gWork += 4; }
};

struct Town {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::vector<GameObject*> pooled, active;

    Town(int pooledCount, int activeCount) {
        for (int i = 0; i < 10; ++i) scene->CreateGameObject("leader")->AddComponent<Leader>();
        for (int i = 0; i < pooledCount + activeCount; ++i) {
            GameObject* member = MakeMember();
            if (i < pooledCount) {
                member->SetActive(false);
                pooled.push_back(member);
            } else {
                active.push_back(member);
            }
        }
        Walks();  // every component started
    }

    GameObject* MakeMember() {
        GameObject* root = scene->CreateGameObject("member");
        root->AddComponent<Brain>();
        root->AddComponent<Look>();
        root->AddComponent<Plain>();
        scene->CreateGameObject("body", &root->transform())->AddComponent<Plain>();
        scene->CreateGameObject("bag", &root->transform())->AddComponent<Plain>();
        return root;
    }

    void Walks() {
        scene->RunFixedUpdate();
        scene->RunUpdate();
        scene->RunLateUpdate();
    }

    /// `count` active members go back to the pool and as many pooled ones come out.
    void Churn(int count, size_t& next) {
        for (int i = 0; i < count; ++i) {
            size_t a = next % active.size(), p = next % pooled.size();
            ++next;
            active[a]->SetActive(false);
            pooled[p]->SetActive(true);
            std::swap(active[a], pooled[p]);
        }
    }
};

void BM_FrameWalks(benchmark::State& state) {
    Town town(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) town.Walks();
    benchmark::DoNotOptimize(gWork);
}
BENCHMARK(BM_FrameWalks)->ArgNames({"pooled", "active"})->Args({0, 1000})->Args({8000, 1000});

void BM_PoolChurn(benchmark::State& state) {
    Town town(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    size_t next = 0;
    for (auto _ : state) {
        town.Churn(20, next);
        town.Walks();
    }
    benchmark::DoNotOptimize(gWork);
}
BENCHMARK(BM_PoolChurn)->ArgNames({"pooled", "active"})->Args({8000, 1000});

}  // namespace
}  // namespace mobtown
