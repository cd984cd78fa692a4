// A broadcast to four listeners, and a frame that resumes waiting sequences. Both count the heap
// allocations they make (replaced global operator new); the counters must read 0.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/flow/SequenceScheduler.h"
#include "game/core/Messenger.h"

namespace mobtown {
namespace {

struct CoinLabel {
    long total = 0;
    void OnGain(int amount) { total += amount; }
};

void BM_BroadcastToFourListeners(benchmark::State& state) {
    Messenger::Reset();
    CoinLabel labels[4];
    for (CoinLabel& l : labels) Messenger::AddListener(MsgType::PointGain, &l, &CoinLabel::OnGain);
    Messenger::Broadcast(MsgType::PointGain, 1);  // warm-up: the copy buffer of depth 0
    long before = bench::AllocationCount();
    for (auto _ : state) {
        Messenger::Broadcast(MsgType::PointGain, 5);
        benchmark::DoNotOptimize(labels[3].total);
    }
    long allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_broadcast"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    Messenger::Reset();
}
BENCHMARK(BM_BroadcastToFourListeners);

class Owner : public Component {};

Sequence Forever(long& steps) {
    for (;;) {
        co_await NextFrame{};
        ++steps;
        co_await Seconds{0.0f};
        ++steps;
        co_await Until{[&steps] { return steps % 2 == 0; }};
    }
}

// A frame with `range(0)` sequences waiting for the next frame, a time or a condition.
void BM_FrameResumingSequences(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    Owner* owner = scene.CreateGameObject("owner")->AddComponent<Owner>();
    long steps = 0;
    for (int i = 0; i < state.range(0); ++i) StartSequence(*owner, Forever(steps));
    for (int i = 0; i < 3; ++i) scene.RunFrame(Time::kHeadlessDelta);
    long before = bench::AllocationCount();
    for (auto _ : state) {
        scene.RunFrame(Time::kHeadlessDelta);
        benchmark::DoNotOptimize(steps);
    }
    long allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameResumingSequences)->Arg(16)->Arg(256);

}  // namespace
}  // namespace mobtown
