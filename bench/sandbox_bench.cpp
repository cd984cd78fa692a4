// The render sandbox drawn by the GL device at 540x960 (Mesa's llvmpipe under Xvfb in CI), and the
// same frame on the null device. One line per case, over the measured frames:
//   frame_ms        median (and 90th percentile) of a whole frame: simulation, drawing, GPU finish,
//   draw_ms         median of Renderer::Render plus the wait for the GPU alone,
//   draw_calls      per frame (colour passes), of which instanced, and the triangles drawn,
//   render_allocs_per_frame  heap allocations inside Renderer::Render per frame (a replaced
//                   global allocator counts them); steady state should make none.
// Options: --frames N (measured, default 300), --warmup N (default 60), --no-shadows,
// --walkers N (default 5000).
// Without a display it draws through SDL's memory-only driver and says so.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "content/scenarios/RenderSandbox.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace {
bool gCounting = false;
uint64_t gAllocs = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocs;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocs;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(std::lround(p * static_cast<double>(v.size() - 1)))];
}

struct Result {
    std::vector<double> frame, draw;
    mobtown::RenderStats stats;
    double allocsPerFrame = 0;
};

Result Run(mobtown::RenderDevice& device, bool shadows, int walkers, int warmup, int frames) {
    using namespace mobtown;
    Scene scene;
    content::RenderSandboxOptions options;
    options.shadows = shadows;
    options.walkers = walkers;
    content::BuildRenderSandbox(scene, options);
    Result r;
    for (int i = 0; i < warmup + frames; ++i) {
        const bool measured = i >= warmup;
        auto t0 = Clock::now();
        scene.RunFrame(Time::kHeadlessDelta);
        auto t1 = Clock::now();
        gCounting = measured;
        Renderer::Render(scene, device);
        gCounting = false;
        device.Finish();
        auto t2 = Clock::now();
        if (measured) {
            r.frame.push_back(Ms(t2 - t0));
            r.draw.push_back(Ms(t2 - t1));
        }
    }
    r.stats = device.stats();
    r.allocsPerFrame = static_cast<double>(gAllocs) / std::max(1, frames);
    gAllocs = 0;
    return r;
}

void Print(const char* name, const Result& r) {
    std::printf(
        "%-22s frame_ms %7.2f (p90 %7.2f)  draw_ms %7.2f  draw_calls %4d (instanced %d)  triangles %lld  "
        "render_allocs_per_frame %.2f\n",
        name, Percentile(r.frame, 0.5), Percentile(r.frame, 0.9), Percentile(r.draw, 0.5), r.stats.drawCalls,
        r.stats.instancedCalls, static_cast<long long>(r.stats.triangles), r.allocsPerFrame);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace mobtown;
    int frames = 300, warmup = 60;
    bool shadows = true;
    int walkers = 5000;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--warmup") && i + 1 < argc)
            warmup = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--no-shadows"))
            shadows = false;
        else if (!std::strcmp(argv[i], "--walkers") && i + 1 < argc)
            walkers = std::max(0, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr,
                         "usage: sandbox_bench [--frames N] [--warmup N] [--no-shadows] [--walkers N]\n");
            return 2;
        }
    }

    auto null = CreateNullDevice();
    Print("null device", Run(*null, shadows, walkers, warmup, frames));

    auto window = bench::OpenBenchWindow();
    if (!window) return 0;
    auto gl = window->CreateDevice();
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    std::printf("gl device at %dx%d pixels, shadows %s\n", window->drawableWidth(), window->drawableHeight(),
                shadows ? "on" : "off");
    Print("gl device", Run(*gl, shadows, walkers, warmup, frames));
    return 0;
}
