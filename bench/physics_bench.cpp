// The bare physics step of a crowd: 500, 2,000 and 8,000 members, each an upright capsule on its
// own body, steered towards the middle so that they press together as a crowd does, on each
// backend (the second argument: 0 Box2D, 1 the crowd backend; the label names it). Also counts
// the heap allocations made during Step: inside the backend's step (physics::InsideStep(): its
// own and the contact bookkeeping it calls back into) and outside it, in the facade.
//
// Box2D allocates with malloc, not operator new; the counting allocator stands in for malloc
// itself and sees both.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StepProbe.h"

namespace mobtown {
namespace {

constexpr float kDt = 1.0f / 30.0f;

// A crowd as the game builds it: a mount body with the member's capsule on a child object.
struct Crowd {
    Scene scene;
    PhysicsWorld& world = scene.Extension<PhysicsWorld>();
    std::vector<Rigidbody*> bodies;

    Crowd(int members, CollisionDetectionMode mode, bool withTown = false) {
        Random random(7);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(members))));
        if (withTown) BuildTown(side * 1.8f);
        for (int i = 0; i < members; ++i) {
            GameObject* mount = scene.CreateGameObject("mount");
            const int column = i % side - side / 2, row = i / side - side / 2;  // a grid round the middle
            mount->transform().SetPosition({1.8f * column, 0, 1.8f * row});
            auto* body = mount->AddComponent<Rigidbody>();
            body->SetCollisionDetectionMode(mode);
            body->SetFreezeRotation(true);
            GameObject* member = scene.CreateGameObject("member", &mount->transform());
            auto* capsule = member->AddComponent<CapsuleCollider>();
            capsule->SetRadius(random.Range(0.4f, 0.8f));
            capsule->SetCenter({0, 1, 0});
            bodies.push_back(body);
        }
        for (int i = 0; i < 45; ++i) Step();  // let it bunch up
    }

    // Posts every 12 m among the crowd and a parked car's trigger beside each: the static
    // shapes that the continuous sweep works against.
    void BuildTown(float extent) {
        for (float x = -extent / 2; x < extent / 2; x += 12.0f)
            for (float z = -extent / 2; z < extent / 2; z += 12.0f) {
                GameObject* post = scene.CreateGameObject("post");
                post->transform().SetPosition({x, 1, z});
                post->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
                GameObject* car = scene.CreateGameObject("car");
                car->transform().SetPosition({x + 4, 0.75f, z});
                auto* volume = car->AddComponent<BoxCollider>();
                volume->SetSize({2, 1.5f, 4});
                volume->SetIsTrigger(true);
            }
    }

    void Steer() {
        for (Rigidbody* body : bodies) {
            Vec3 p = body->position();
            body->SetVelocity(Vec3{-p.x, 0, -p.z}.Normalized() * 6.0f);
        }
    }
    void Step() {
        Steer();
        world.Step(kDt);
    }
};

// The backend of the case's second argument, for the worlds made from here on.
PhysicsBackendKind UseBackend(benchmark::State& state) {
    const PhysicsBackendKind kind = state.range(1) ? PhysicsBackendKind::Crowd : PhysicsBackendKind::Box2D;
    PhysicsWorld::SetBackendForNewWorlds(kind);
    state.SetLabel(std::string("backend=") + PhysicsWorld::BackendName(kind));
    return kind;
}

void RunSteps(benchmark::State& state, CollisionDetectionMode mode, bool withTown) {
    UseBackend(state);
    Crowd crowd(static_cast<int>(state.range(0)), mode, withTown);
    bench::SetAllocationProbe(physics::InsideStep);
    long inside = 0, all = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        crowd.Steer();
        state.ResumeTiming();
        const long insideBefore = bench::ProbedAllocationCount(), allBefore = bench::AllocationCount();
        crowd.world.Step(kDt);
        inside += bench::ProbedAllocationCount() - insideBefore;
        all += bench::AllocationCount() - allBefore;
        ++steps;
    }
    bench::SetAllocationProbe(nullptr);
    state.counters["allocs_in_backend_step"] = static_cast<double>(inside) / static_cast<double>(steps);
    state.counters["allocs_in_facade"] = static_cast<double>(all - inside) / static_cast<double>(steps);
}

void BM_CrowdStepDiscrete(benchmark::State& state) {
    RunSteps(state, CollisionDetectionMode::Discrete, false);
}
void BM_CrowdStepContinuous(benchmark::State& state) {
    RunSteps(state, CollisionDetectionMode::Continuous, false);
}
void BM_TownStepDiscrete(benchmark::State& state) { RunSteps(state, CollisionDetectionMode::Discrete, true); }
void BM_TownStepContinuous(benchmark::State& state) {
    RunSteps(state, CollisionDetectionMode::Continuous, true);
}

BENCHMARK(BM_CrowdStepDiscrete)->ArgsProduct({{500, 2000, 8000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdStepContinuous)->ArgsProduct({{500, 2000, 8000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownStepDiscrete)->ArgsProduct({{2000, 8000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownStepContinuous)->ArgsProduct({{2000, 8000}, {0, 1}})->Unit(benchmark::kMillisecond);

// The look-ups that the computer crowds and the camera make between steps.
void BM_CrowdQueries(benchmark::State& state) {
    UseBackend(state);
    Crowd crowd(static_cast<int>(state.range(0)), CollisionDetectionMode::Discrete);
    Collider* found[300];
    RaycastHit hits[150];
    const long before = bench::AllocationCount();
    long rounds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(crowd.world.OverlapSphereNonAlloc({10, 1, 10}, 20, found, 300));
        benchmark::DoNotOptimize(crowd.world.RaycastNonAlloc({-60, 1, 0}, {1, 0, 0}, hits, 150, 120));
        benchmark::DoNotOptimize(
            crowd.world.BoxCastNonAlloc({-60, 1, 5}, {1, 1, 1}, {1, 0, 0}, hits, 150, Quat::Identity(), 15));
        ++rounds;
    }
    state.counters["allocs"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(rounds);
}
BENCHMARK(BM_CrowdQueries)->ArgsProduct({{8000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mobtown
