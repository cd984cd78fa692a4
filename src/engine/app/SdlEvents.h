// Engine-private: turns the window system's events into the game's input events, focus changes
// and the quit request. Only this module's .cpp files see the window system itself.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace mobtown {

class Scene;
class Window;

class SdlEventPump {
public:
    explicit SdlEventPump(Window& window);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    /// Reads every pending event: input goes to Input's queue, focus changes to the scene's
    /// focus hooks, a new window size to Screen, and a close request sets `quit`.
    void Pump(Scene& scene, bool& quit);

    /// F11 went down since the last call: the window switches to full screen or back.
    bool TakeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }
    /// The window was moved or resized since the last call.
    bool TakeFrameChanged() { return std::exchange(frameChanged_, false); }

private:
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);

    Window& window_;
    std::vector<void*> controllers_;  // SDL_GameController*
    int64_t primaryFinger_ = -1;      // the finger that drives the pointer, -1 when none
    float stickX_ = 0, stickY_ = 0;
    bool controllersReady_ = false;
    bool fullscreenToggle_ = false;
    bool frameChanged_ = false;
};

}  // namespace mobtown
