/*
 * Opens an SDL window with an OpenGL context and wraps the SDL calls that move, measure and
 * present it. Create starts SDL's video subsystem, makes the window, then the context; a failure
 * at one step undoes the earlier ones and returns null. On success the Window owns both handles
 * and its destructor releases them in reverse order. The other methods pass the stored handles to
 * SDL, or rely on the context being current.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace mobtown {

namespace {
SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }

/// One line on why no window opens; the window system's own words only where they help.
std::string NoDisplayReason(bool withSdlError) {
    // An environment variable that is set but empty counts as unset. When both are filled in, the
    // message names DISPLAY.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
        return "no display to open a window on (DISPLAY is not set): run with --headless, or under xvfb-run";
    std::string where =
        display && *display ? std::string("display ") + display : std::string("the Wayland display");
    // Without an SDL failure to quote, the message ends in "nothing answers there" instead.
    const char* why = withSdlError ? SDL_GetError() : nullptr;
    return "cannot open a window on " + where +
           (why && *why ? std::string(": ") + why : std::string(", nothing answers there")) +
           ": run with --headless, or under xvfb-run";
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    SDL_ClearError();  // so that a failure reports its own reason
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = NoDisplayReason(true);
        return nullptr;
    }
    // With no display SDL falls back to drivers that draw into memory only.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Naming the chosen driver exactly in SDL_VIDEODRIVER lets it through. If SDL falls back to
    // "offscreen" by itself, Create fails unless allowOffscreen is set.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool screenless = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    if (screenless && !options.allowOffscreen && !(asked && driver == asked)) {
        if (error) *error = NoDisplayReason(false);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // These must be set before SDL_CreateWindow, because the window's pixel format is chosen from
    // them at creation.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // With high DPI allowed, the drawable can have more pixels than the window has points, so the
    // two sizes are queried separately.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!sdl) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdl);
    if (!context) {
        // The message is built before the cleanup, since later SDL calls may replace the error
        // text.
        if (error) *error = std::string("the display offers no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(sdl);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made this one.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    auto window = std::unique_ptr<Window>(new Window());
    window->window_ = sdl;
    window->context_ = context;
    return window;
}

// The context goes before the window it was made for. SDL counts subsystem starts, so this quit
// balances the one init in Create and leaves other users of the video subsystem running.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(Sdl(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(window_), &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(Sdl(window_), &w, &h);
    return h;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    return h;
}

uint32_t Window::id() const { return SDL_GetWindowID(Sdl(window_)); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(Sdl(window_), title.c_str()); }

ScreenRect Window::frame() const {
    ScreenRect r;
    SDL_GetWindowPosition(Sdl(window_), &r.x, &r.y);
    SDL_GetWindowSize(Sdl(window_), &r.width, &r.height);
    return r;
}

void Window::SetFrame(const ScreenRect& frame) {
    SDL_SetWindowSize(Sdl(window_), frame.width, frame.height);
    SDL_SetWindowPosition(Sdl(window_), frame.x, frame.y);
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(Sdl(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("the window cannot {0} full screen: {1}", on ? "go" : "leave", SDL_GetError());
}

// The desktop flag includes the bit of plain SDL_WINDOW_FULLSCREEN, so the test is true for either
// kind of full screen.
bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(Sdl(window_)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::vector<ScreenRect> Window::displayBounds() const {
    std::vector<ScreenRect> bounds;
    // A negative count on failure skips the loop and gives an empty list. A display whose bounds
    // cannot be read is left out, so positions in the result need not match SDL's display indices.
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) bounds.push_back({r.x, r.y, r.w, r.h});
    }
    return bounds;
}

void Window::Show() { SDL_ShowWindow(Sdl(window_)); }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(Sdl(window_), static_cast<SDL_GLContext>(context_)); }

std::unique_ptr<RenderDevice> Window::CreateDevice() {
    // CreateGlDevice is handed no window or context, so this window's context has to be current
    // first.
    MakeCurrent();
    return CreateGlDevice();
}

void Window::Swap() { SDL_GL_SwapWindow(Sdl(window_)); }

std::string Window::rendererName() const {
    // Needs a current context; a null answer becomes an empty string.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

float Window::displayDpi() const {
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(Sdl(window_));
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0;
    return diagonal;
}

}  // namespace mobtown
