// Settings store costs: reads (in-memory look-ups, some done every frame) and writes (one commit
// each, reaching the file before they return). The latency benchmarks time every write on its
// own and report the median, p99 and p99.9 in microseconds as counters.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Settings.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/data/StoreKeys.h"

namespace mobtown {
namespace {

/// A settings file in a fresh folder under the system's temporary folder, filled the way a
/// player's file looks after some weeks: every fixed key plus a few dozen family entries.
class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mobtown-store-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        store_ = SqliteSettingsStore::Open(folder_ / kSettingsFileName);
        for (int i = 0; i < 40; ++i) store_->SetInt("Stat_" + std::to_string(i), i);
        for (int id = 0; id < 40; ++id) store_->SetInt(StoreKeys::AchievementFinish.KeyFor(id), id % 2);
        store_->SetInt("GamePoint", 1234);
        store_->SetString("PlayerName", "Bench Player");
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    SqliteSettingsStore& Store() { return *store_; }
    std::unique_ptr<SettingsStore> Release() { return std::move(store_); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<SqliteSettingsStore> store_;
};

void BM_GetInt(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.Store().GetInt("GamePoint", 0));
}
BENCHMARK(BM_GetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetIntMissing(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.Store().GetInt("NeverWritten", 7));
}
BENCHMARK(BM_GetIntMissing)->Repetitions(5)->ReportAggregatesOnly(true);

// The way the game reads: through the global access point and a key constant, here a family
// key built on the spot as the achievement checks do every frame.
void BM_GetFamilyBoolThroughSettings(benchmark::State& state) {
    BenchStore bench;
    Settings::Install(bench.Release());
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StoreKeys::AchievementFinish.Get(id));
        id = (id + 1) % 40;
    }
    Settings::ResetForTests();
}
BENCHMARK(BM_GetFamilyBoolThroughSettings)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetString(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.Store().GetString("PlayerName", ""));
}
BENCHMARK(BM_GetString)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SetInt(benchmark::State& state) {
    BenchStore bench;
    int32_t value = 0;
    for (auto _ : state) bench.Store().SetInt("GamePoint", ++value);  // a new value each time: a real write
}
BENCHMARK(BM_SetInt)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1,
                               static_cast<size_t>(q * static_cast<double>(micros.size())))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}

/// Times each write by itself, over enough writes to span many background checkpoints.
template <typename Write>
void TimeEachWrite(benchmark::State& state, Write write) {
    BenchStore bench;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int32_t n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        write(bench.Store(), ++n);
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ReportPercentiles(state, micros);
}

void BM_SetIntLatency(benchmark::State& state) {
    TimeEachWrite(state, [](SqliteSettingsStore& store, int32_t n) {
        store.SetInt("Stat_" + std::to_string(n % 40), n);
    });
}
BENCHMARK(BM_SetIntLatency)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_SetStringLatency(benchmark::State& state) {
    TimeEachWrite(state, [](SqliteSettingsStore& store, int32_t n) {
        store.SetString("LastPlayTime", "2026-12-23 01:" + std::to_string(n));
    });
}
BENCHMARK(BM_SetStringLatency)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mobtown
