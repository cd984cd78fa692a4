// The town's drawing: the props sandbox (scene=props: about 2,000 things of the town's looks on
// five by five blocks) and the town file's town (scene=town), drawn with their renderers instanced
// and one by one, from the game's camera over the plaza or the player's start (near) and from
// high above the whole town (far), on the null device and on GL at 540x960 (Mesa's llvmpipe under
// Xvfb). One line per case, over the measured frames:
//   render_cpu_ms  median time of Renderer::Render (the CPU's share: culling, grouping, device calls),
//   draw_ms        median of Render plus the wait for the GPU,
//   draw_calls     per frame (colour passes), of which instanced; shadow_calls of the shadow pass,
//   render_allocs_per_frame  allocations on the main thread inside Render (on GL the driver's too),
// then per device and view the ratio of one by one to instanced (draw calls: colour and shadow
// passes together). The two ways are drawn in turns, frame after frame, in one scene.
// Options: --frames N (measured, default 120), --warmup N (default 20), --blocks N (default 5).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "CountingAllocator.h"
#include "content/scenarios/PropsSandbox.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

thread_local bool tInsideRender = false;
bool InsideRender() { return tInsideRender; }

struct Result {
    std::vector<double> cpu, draw;
    long allocations = 0;
    mobtown::RenderStats stats;
};

/// What a case draws: the sandbox's town or the town file's, with the renderers of its looks.
struct Town {
    const char* name;
    std::unique_ptr<mobtown::Scene> scene;
    mobtown::content::PropsSandboxCamera* camera = nullptr;
    std::vector<mobtown::MeshRenderer*> props;
};

Town MakeTown(bool fromFile, int blocks) {
    using namespace mobtown;
    Town town{fromFile ? "town" : "props", std::make_unique<Scene>(), nullptr, {}};
    if (fromFile) {
        if (!content::BuildTownLookSandbox(*town.scene)) return town;
        town.props = town.scene->Extension<RenderRegistry>().renderers;
    } else {
        content::PropsSandboxOptions options;
        options.blocks = blocks;
        town.props = content::BuildPropsSandbox(*town.scene, options).props;
    }
    town.camera = Camera::main()->gameObject().GetComponent<content::PropsSandboxCamera>();
    return town;
}

/// One view of a town, drawn instanced and one by one in turns, frame after frame, so that
/// whatever else the machine does weighs on both alike.
void Compare(const char* device, mobtown::RenderDevice& d, bool fromFile, bool far, int blocks, int warmup,
             int frames) {
    using namespace mobtown;
    Town town = MakeTown(fromFile, blocks);
    if (!town.camera) {
        std::printf("scene=%s: not built\n", town.name);
        return;
    }
    if (far)
        town.camera->Skip(1 << 20);
    else
        town.camera->holdFrames = 1 << 30;
    Result results[2];  // instanced, one by one
    for (int i = 0; i < 2 * (warmup + frames); ++i) {
        Result& r = results[i % 2];
        for (MeshRenderer* prop : town.props) prop->instanced = i % 2 == 0;
        town.scene->RunFrame(Time::kHeadlessDelta);
        const long before = bench::ProbedAllocationCount();
        tInsideRender = true;
        auto t0 = Clock::now();
        Renderer::Render(*town.scene, d);
        auto t1 = Clock::now();
        tInsideRender = false;
        d.Finish();
        auto t2 = Clock::now();
        if (i >= 2 * warmup) {
            r.cpu.push_back(Ms(t1 - t0));
            r.draw.push_back(Ms(t2 - t0));
            r.allocations += bench::ProbedAllocationCount() - before;
        }
        r.stats = d.stats();
    }
    const char* view = far ? "far" : "near";
    const char* modes[] = {"instanced", "single"};
    for (int m = 0; m < 2; ++m) {
        const Result& r = results[m];
        std::printf(
            "scene=%-5s device=%-4s view=%-4s mode=%-9s props=%zu render_cpu_ms %7.3f  draw_ms %7.2f  "
            "draw_calls "
            "%4d (instanced %d)  shadow_calls %4d  triangles %lld  render_allocs_per_frame %.2f\n",
            town.name, device, view, modes[m], town.props.size(), Median(r.cpu), Median(r.draw),
            r.stats.drawCalls, r.stats.instancedCalls, r.stats.shadowCasterCalls,
            static_cast<long long>(r.stats.triangles),
            static_cast<double>(r.allocations) / std::max(1, frames));
    }
    const Result &on = results[0], &off = results[1];
    std::printf(
        "scene=%-5s device=%-4s view=%-4s ratio single/instanced: render_cpu %.2fx  draw %.2fx  draw_calls "
        "%.1fx\n",
        town.name, device, view, Median(off.cpu) / std::max(1e-9, Median(on.cpu)),
        Median(off.draw) / std::max(1e-9, Median(on.draw)),
        static_cast<double>(off.stats.drawCalls + off.stats.shadowCasterCalls) /
            std::max(1, on.stats.drawCalls + on.stats.shadowCasterCalls));
}

void CompareAll(const char* device, mobtown::RenderDevice& d, int blocks, int warmup, int frames) {
    for (bool fromFile : {false, true})
        for (bool far : {false, true}) Compare(device, d, fromFile, far, blocks, warmup, frames);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace mobtown;
    int frames = 120, warmup = 20, blocks = 5;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--warmup") && i + 1 < argc)
            warmup = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--blocks") && i + 1 < argc)
            blocks = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: town_bench [--frames N] [--warmup N] [--blocks N]\n");
            return 2;
        }
    }
    bench::SetAllocationProbe(InsideRender);
    Screen::SetSize(540, 960);
    auto null = CreateNullDevice();
    CompareAll("null", *null, blocks, warmup, frames);

    auto window = bench::OpenBenchWindow();
    if (!window) return 0;
    auto gl = window->CreateDevice();
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    std::printf("gl device at %dx%d pixels\n", window->drawableWidth(), window->drawableHeight());
    CompareAll("gl", *gl, blocks, warmup, frames);
    return 0;
}
