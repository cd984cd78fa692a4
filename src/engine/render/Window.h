// The game's window with its OpenGL 3.3 core context. The app pumps the window system's events
// itself and calls Swap after drawing; sizes are in screen points, drawable sizes in pixels
// (larger on HiDPI screens).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mobtown {

class RenderDevice;

/// A rectangle on the desktop in screen points: a display's bounds, a window's frame.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct WindowOptions {
    std::string title = "Mobtown";
    int width = 540;   ///< points
    int height = 960;  ///< points
    bool hidden = false;
    bool resizable = true;
    bool vsync = false;
    /// Accept a window system with no screen (drawing only into memory) when no display is found.
    /// Off by default: without a display the game says so instead of running unseen. Naming such
    /// a driver in SDL_VIDEODRIVER asks for it explicitly.
    bool allowOffscreen = false;
};

class Window {
public:
    /// Opens the window and its GL context. Null with a one-line reason in `error` when there is
    /// no display, or the display offers no OpenGL 3.3 core context.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int width() const;
    int height() const;
    /// The size of the GL back buffer in pixels.
    int drawableWidth() const;
    int drawableHeight() const;
    /// The window system's id of this window, to match its events.
    uint32_t id() const;
    /// The window system's own handle (an SDL_Window*), for the app's event code only.
    void* nativeHandle() const { return window_; }
    void SetTitle(const std::string& title);

    /// The window's place (its top-left corner on the desktop) and size, in screen points.
    ScreenRect frame() const;
    /// Moves and resizes the window (in screen points); a full-screen window keeps the frame for
    /// when it leaves full screen.
    void SetFrame(const ScreenRect& frame);
    /// Desktop full screen (the display's own mode, no mode switch) or back to the window.
    void SetFullscreen(bool on);
    bool fullscreen() const;
    /// The bounds of every display, in screen points.
    std::vector<ScreenRect> displayBounds() const;
    /// Shows a window made hidden.
    void Show();

    /// Makes this window's context current on the calling thread.
    void MakeCurrent();
    /// The GL driver's name of the renderer ("llvmpipe (LLVM ...)" for the software one); empty
    /// if the driver does not say.
    std::string rendererName() const;
    /// The dots per inch of the display the window is on (diagonal); 0 when the display does
    /// not say.
    float displayDpi() const;
    /// The GL device for this window's context.
    std::unique_ptr<RenderDevice> CreateDevice();
    /// Shows the back buffer. Read screenshots before this: afterwards the back buffer is undefined.
    void Swap();

private:
    Window() = default;
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace mobtown
