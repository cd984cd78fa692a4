// The window system's events as the game's input.
#include "engine/app/SdlEvents.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/ScreenPoints.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace mobtown {
namespace {

// Keys without a mapping become Key::Unknown, which Pump still queues for the keyboard.
Key MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        default:
            return Key::Unknown;
    }
}

// Buttons become the same keys the keyboard gives, so code that reads keys serves both.
Key MapControllerButton(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return Key::Unknown;
    }
}

// The range is lopsided: -32768 / 32767 falls just below -1, so the result is clamped.
float AxisValue(Sint16 v) { return std::clamp(v / 32767.0f, -1.0f, 1.0f); }

}  // namespace

SdlEventPump::SdlEventPump(Window& window) : window_(window) {
    // Touches arrive as finger events; the copies SDL would make as mouse events are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A failure here costs only the controllers; keyboard, mouse and touch go on. The result is
    // kept so that the destructor quits the subsystem only if it was started.
    controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersReady_) Log::Warning("game controllers are not available: {0}", SDL_GetError());
}

SdlEventPump::~SdlEventPump() {
    // Controllers are closed first, while their subsystem is still running.
    for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Takes the device index that SDL sends when a controller is added. It differs from the instance
// id that CloseController gets, since indices shift as devices come and go.
void SdlEventPump::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.push_back(c);
        Log::Info("game controller: {0}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed");
    }
}

void SdlEventPump::CloseController(int32_t instanceId) {
    // The stored handles carry no id of their own, so each is asked for its joystick's instance
    // id. An id that matches none is ignored.
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](void* c) {
        auto* joystick = SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(c));
        return SDL_JoystickInstanceID(joystick) == instanceId;
    });
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(*it));
    controllers_.erase(it);
    // A stick held over when its controller is unplugged sends no return to the centre, so the
    // centre is queued here. The two values are shared by all controllers, so this also resets the
    // stick of another one until it moves again.
    stickX_ = stickY_ = 0;
    Input::QueueStickAxes({});
}

void SdlEventPump::Pump(Scene& scene, bool& quit) {
    const int ww = window_.width(), wh = window_.height();
    const int dw = window_.drawableWidth(), dh = window_.drawableHeight();
    // Mouse positions come in window points. In an 800 x 600 window with 1600 x 1200 pixels, the
    // point (100, 100) becomes the pixel (200, 1000), counted from the bottom left.
    auto mouseAt = [&](int x, int y) { return WindowPointToPixels(float(x), float(y), ww, wh, dw, dh); };
    // Finger positions come as fractions of the window, so they need only the drawable size: 0.25
    // from the top of 1200 pixels is 900 from the bottom.
    auto fingerAt = [&](const SDL_TouchFingerEvent& f) { return TouchFractionToPixels(f.x, f.y, dw, dh); };

    SDL_Event e;
    // Drains the whole queue, even after a quit event. `quit` is only ever set here, so the caller
    // must clear it beforehand.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                // Events of other windows are ignored.
                if (e.window.windowID != window_.id()) break;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    scene.BroadcastFocus(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    scene.BroadcastFocus(false);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The drawable size is read anew, because the event itself carries the size in
                    // window points.
                    Screen::SetSize(window_.drawableWidth(), window_.drawableHeight());
                    frameChanged_ = true;
                } else if (e.window.event == SDL_WINDOWEVENT_MOVED)
                    frameChanged_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    quit = true;
                break;
            case SDL_KEYDOWN:
                // F11 is the window's, not the game's: full screen and back.
                if (e.key.keysym.sym == SDLK_F11) {
                    // Key repeats are skipped, so holding F11 switches once. The flag waits until
                    // TakeFullscreenToggle collects it.
                    if (!e.key.repeat) fullscreenToggle_ = true;
                    break;
                }
                // Repeats are dropped, so a held key counts as one press until its release.
                if (!e.key.repeat) Input::QueueKey(MapKey(e.key.keysym.sym), true);
                // A held backspace goes on erasing in a text field.
                if (e.key.keysym.sym == SDLK_BACKSPACE) Input::QueueText("\b");
                break;
            case SDL_TEXTINPUT:
                // Typed characters come as text, separate from the key events, with the keyboard
                // layout already applied. Backspace produces no such text, which is why the key
                // press queues it.
                Input::QueueText(e.text.text);
                break;
            case SDL_KEYUP:
                Input::QueueKey(MapKey(e.key.keysym.sym), false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL makes from touches are skipped, since the finger events
                // below already drive the pointer; otherwise one tap would press twice. Only the
                // left button counts.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::QueuePointerDown(mouseAt(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::QueuePointerUp(mouseAt(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::QueuePointerMove(mouseAt(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
                // Each finger is queued as a touch with its own id; the first one is also queued
                // as the pointer.
                Input::Queue(
                    InputEvent::At(InputEvent::Type::TouchDown, fingerAt(e.tfinger), e.tfinger.fingerId));
                if (primaryFinger_ < 0) {  // the game is single-touch: the first finger is the pointer
                    primaryFinger_ = e.tfinger.fingerId;
                    Input::QueuePointerDown(fingerAt(e.tfinger));
                }
                break;
            case SDL_FINGERMOTION:
                Input::Queue(
                    InputEvent::At(InputEvent::Type::TouchMove, fingerAt(e.tfinger), e.tfinger.fingerId));
                // Other fingers move as touches but leave the pointer where it is.
                if (e.tfinger.fingerId == primaryFinger_) Input::QueuePointerMove(fingerAt(e.tfinger));
                break;
            case SDL_FINGERUP:
                Input::Queue(
                    InputEvent::At(InputEvent::Type::TouchUp, fingerAt(e.tfinger), e.tfinger.fingerId));
                if (e.tfinger.fingerId == primaryFinger_) {
                    // Frees the pointer for the next finger that goes down. A finger already
                    // resting on the screen does not take over: with A and then B down, lifting A
                    // ends the press, and B goes on as a touch only.
                    primaryFinger_ = -1;
                    Input::QueuePointerUp(fingerAt(e.tfinger));
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // For this event `which` is a device index; for the removal below it is an
                // instance id.
                OpenController(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                CloseController(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // The buttons the UI reads: A presses, B goes back, the pad moves the focus.
                if (Key key = MapControllerButton(e.cbutton.button); key != Key::Unknown)
                    Input::QueueKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                // Other axes leave the switch without queueing anything.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    stickX_ = AxisValue(e.caxis.value);
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    stickY_ = -AxisValue(e.caxis.value);  // up is +
                else
                    break;
                // An event carries one axis, so the last value of the other is sent along to make
                // a whole vector.
                Input::QueueStickAxes({stickX_, stickY_});
                break;
            default:
                break;
        }
    }
}

}  // namespace mobtown
