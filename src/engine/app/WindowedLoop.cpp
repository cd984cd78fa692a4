// The windowed frame loop.
#include "engine/app/WindowedLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/app/App.h"
#include "engine/app/DeviceFacts.h"
#include "engine/app/FrameLimiter.h"
#include "engine/app/SdlEvents.h"
#include "engine/app/UiFrame.h"
#include "engine/app/WindowPlacement.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"

namespace mobtown {

struct WindowedLoop::Parts {
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SdlEventPump> events;
};

WindowedLoop::WindowedLoop() : parts_(std::make_unique<Parts>()) {}

WindowedLoop::~WindowedLoop() {
    parts_->events.reset();
    parts_->device.reset();  // the GL objects go while the context still lives
    parts_->window.reset();
    SDL_Quit();
}

std::unique_ptr<WindowedLoop> WindowedLoop::Open(const std::filesystem::path& dataFolder, bool fullscreen,
                                                 std::string* error) {
    // Without any display named there is nothing to try, and trying makes the window system's
    // libraries print their own complaints before ours.
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return !v || !*v;
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
        if (error)
            *error =
                "no display to open a window on (DISPLAY is not set): run with --headless, or under xvfb-run";
        return nullptr;
    }
    WindowOptions options;  // portrait 540x960, resizable, vsync off: the limiter paces frames
    options.hidden = true;  // shown once it stands where it was left
    // Another first size for looking at the layout elsewhere (a landscape desktop): WxH in points.
    const char* size = std::getenv("MOBTOWN_WINDOW_SIZE");
    if (size) {
        int w = 0, h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            options.width = w;
            options.height = h;
        } else {
            Log::Warning("MOBTOWN_WINDOW_SIZE '{0}' is not WIDTHxHEIGHT: the window opens at {1}x{2}", size,
                         options.width, options.height);
        }
    }
    auto window = Window::Create(options, error);
    if (!window) return nullptr;
    // The size asked for in the environment wins over the kept one.
    if (auto kept = size ? std::nullopt : LoadWindowPlacement(dataFolder, window->displayBounds())) {
        window->SetFrame(kept->frame);
        fullscreen = fullscreen || kept->fullscreen;
    }
    auto loop = std::unique_ptr<WindowedLoop>(new WindowedLoop());
    loop->dataFolder_ = dataFolder;
    loop->windowedFrame_ = window->frame();
    window->Show();
    if (fullscreen) window->SetFullscreen(true);
    loop->parts_->device = window->CreateDevice();
    loop->parts_->events = std::make_unique<SdlEventPump>(*window);
    SDL_StopTextInput();  // until a text field takes the focus
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    SetDisplayFacts(window->rendererName(), window->displayDpi());
    loop->parts_->window = std::move(window);
    return loop;
}

void WindowedLoop::FollowWindowChanges() {
    Window& window = *parts_->window;
    bool changed = parts_->events->TakeFrameChanged();
    if (parts_->events->TakeFullscreenToggle()) {
        window.SetFullscreen(!window.fullscreen());
        changed = true;
    }
    if (!changed) return;
    if (!window.fullscreen()) windowedFrame_ = window.frame();
    placementDirty_ = true;
    lastFrameChange_ = std::chrono::steady_clock::now();
}

void WindowedLoop::KeepPlacement(bool now) {
    if (!placementDirty_ || dataFolder_.empty()) return;
    if (!now && std::chrono::steady_clock::now() - lastFrameChange_ < std::chrono::seconds(1)) return;
    placementDirty_ = false;
    std::string problem;
    if (!SaveWindowPlacement(dataFolder_, {windowedFrame_, parts_->window->fullscreen()}, &problem) &&
        !placementFailed_) {
        placementFailed_ = true;
        Log::Warning("the window's place and size are not kept for the next run: {0}", problem);
    }
}

void WindowedLoop::ReadInput(Scene& scene) {
    parts_->events->Pump(scene, quit_);
    FollowWindowChanges();
    Input::ReadFrame();
    if (!ui_) return;
    const Window& window = *parts_->window;
    const float pixelsPerPoint =
        static_cast<float>(window.drawableHeight()) / static_cast<float>(std::max(1, window.height()));
    ui_->Process({float(window.drawableWidth()), float(window.drawableHeight())}, pixelsPerPoint);
    // The window system composes typed text only while a text field has the focus.
    const EventSystem* events = EventSystem::current();
    const bool wantText = events && events->wantsTextInput();
    if (wantText != textInput_) {
        if (wantText)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        textInput_ = wantText;
    }
}

int WindowedLoop::Run(Scene& scene, const AppOptions& options, RunSummary& summary, std::string* error) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    const auto started = Clock::now();
    auto lastFrame = started;
    FrameLimiter limiter(1.0 / Time::kFrameRate);
    const double gameStart = Time::time();  // builders may run frames of their own first
    int exitCode = kExitOk;
    bool first = true;

    while (!quit_ && !App::QuitRequested()) {
        auto now = Clock::now();
        // The first frame has no measured duration; it counts as one frame of the game's rate. A
        // picture of frame N is of the moment a headless run reaches at frame N, however long
        // the machine takes to draw: such a run steps exactly one frame of the rate each time.
        float delta =
            first || options.screenshot ? Time::kHeadlessDelta : static_cast<float>(seconds(now - lastFrame));
        first = false;
        lastFrame = now;

        // The stick's range is in window points, so it feels the same on a HiDPI screen.
        if (Joystick* stick = scene.FindExtension<Joystick>())
            stick->SetPixelsPerUnit(static_cast<float>(parts_->window->drawableHeight()) /
                                    static_cast<float>(std::max(1, parts_->window->height())));
        scene.RunFrame(delta);  // Time clamps the delta to 1/3 s
        ++summary.frames;
        Window& window = *parts_->window;
        Screen::SetSize(window.drawableWidth(), window.drawableHeight());
        Renderer::Render(scene, *parts_->device);
        if (ui_) ui_->Draw(*parts_->device, window.drawableWidth(), window.drawableHeight());
        // The frame as the player sees it, read before it is shown.
        ScreenCapture::Serve(*parts_->device, window.drawableWidth(), window.drawableHeight());

        bool last = options.frames && summary.frames >= *options.frames;
        if (last && options.screenshot &&
            !SaveScreenshot(*parts_->device, window.drawableWidth(), window.drawableHeight(),
                            *options.screenshot, error))
            exitCode = kExitFailure;
        window.Swap();
        if (last) break;

        KeepPlacement(false);
        double wait = limiter.WaitAfterFrame(seconds(Clock::now() - started));
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    scene.BroadcastQuit();
    KeepPlacement(true);
    summary.gameSeconds = Time::time() - gameStart;
    summary.wallSeconds = seconds(Clock::now() - started);
    return exitCode;
}

}  // namespace mobtown
