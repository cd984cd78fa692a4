// What the game's sounds cost at load: reading and rendering every shipped recipe, the music
// alone, and the rendering alone (the recipes already read).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/SoundLibrary.h"
#include "game/data/SoundRecipes.h"

namespace {

using namespace mobtown;

std::vector<std::string> ShippedNames() {
    std::vector<std::string> names;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(MOBTOWN_ASSETS_DIR) / "Sounds"))
        names.push_back(e.path().stem().string());
    return names;
}

void BM_LoadAndRenderEveryRecipe(benchmark::State& state) {
    Log::SetEnabled(false);
    const auto names = ShippedNames();
    for (auto _ : state) {
        DataReport report;
        for (const std::string& n : names) benchmark::DoNotOptimize(LoadSoundClip(n, report));
    }
    state.counters["recipes"] = static_cast<double>(names.size());
}
BENCHMARK(BM_LoadAndRenderEveryRecipe)->Unit(benchmark::kMillisecond);

void BM_Render(benchmark::State& state, bool music) {
    DataReport report;
    std::vector<SoundRecipe> recipes;
    double seconds = 0;
    for (const std::string& n : ShippedNames())
        if (auto r = LoadSoundRecipe(n, report); r && r->loop == music) {
            seconds += r->length;
            recipes.push_back(*r);
        }
    for (auto _ : state)
        for (const SoundRecipe& r : recipes) benchmark::DoNotOptimize(Synthesize(r));
    state.counters["clip_seconds"] = seconds;
}
BENCHMARK_CAPTURE(BM_Render, music, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Render, effects, false)->Unit(benchmark::kMillisecond);

// What a headless game or test pays when its audio manager wakes: the recipes read, no rendering.
void BM_LoadTheLibraryForTheSilentDevice(benchmark::State& state) {
    Log::SetEnabled(false);
    Audio::Install(nullptr);
    const SoundData* table = DataManager::SoundData();
    for (auto _ : state) {
        SoundLibrary library;
        library.Load(*table);
        benchmark::DoNotOptimize(library.Clip(table->bgmClip));
    }
}
BENCHMARK(BM_LoadTheLibraryForTheSilentDevice)->Unit(benchmark::kMillisecond);

}  // namespace
