// A screen paying coins, as the rank board and the reward menu do: the balance written, a burst
// of coins flown from a button into the coin label, each counting up its share with a flash,
// until the last has landed and the label rests on the balance. The screen is the game's own
// (the coin label, burst, coin and flash templates), on the null device.
//   BM_CoinPayment/N  one payment of N coins, run frame by frame to its end, after a first payment
//                     of the same size has filled the pools.
// Counters: frames per payment, and heap allocations per payment (0 is the promise: the coins
// and flashes are pooled).
#include <benchmark/benchmark.h>

#include <memory>

#include "CountingAllocator.h"
#include "content/Content.h"
#include "content/views/CoinLabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/GamePoint.h"
#include "game/round/GameStatics.h"
#include "game/ui/GamePointGainAnim.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/UIManager.h"

namespace mobtown {
namespace {

struct PayingScreen {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    RectTransform* button = nullptr;
    GamePointUI* label = nullptr;
    GamePointGainAnim* burst = nullptr;

    PayingScreen() {
        Log::SetEnabled(false);
        ResetGameStatics();
        Settings::ResetForTests();
        Canvas::SetScreen(kReferenceResolution, 1);
        content::RegisterAll();
        auto* ui = scene->CreateGameObject("UIManager")->AddComponent<UIManager>();
        RectTransform* view = RectTransform::Create(*scene, "Screen", &ui->BaseUIRoot->transform());
        view->SetSizeDelta({540, 960});
        button = RectTransform::Create(*scene, "Claim", view);
        button->SetAnchoredPosition({0, -300});
        label = &content::BuildCoinLabel(*view, {160, 440});
        burst = &content::BuildCoinBurst(*view);
    }

    /// One payment to its end; the frames it took.
    int Pay(int coins) {
        GamePoint::Gain(200);
        const float seconds = FlyCoinsToLabel(*burst, *button, *label, 200, coins, 1, 0.5f, 100);
        const int frames = int((seconds + 0.6f) / Time::kHeadlessDelta) + 2;
        for (int f = 0; f < frames; ++f) scene->RunFrame(Time::kHeadlessDelta);
        return frames;
    }
};

void BM_CoinPayment(benchmark::State& state) {
    PayingScreen screen;
    const int coins = int(state.range(0));
    screen.Pay(coins);  // fills the pools
    long allocations = 0, payments = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        frames += screen.Pay(coins);
        allocations += bench::AllocationCount() - before;
        ++payments;
    }
    state.counters["frames"] = double(frames) / double(payments);
    state.counters["allocs/payment"] = double(allocations) / double(payments);
}
BENCHMARK(BM_CoinPayment)->Arg(8)->Arg(14)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mobtown
