// The frame's input: the pointer (mouse or first finger), touches, keys and a game controller's
// left stick. Events are queued as they arrive (from the window system, or synthetic ones from
// tests and the autopilot) and applied together when the frame reads its input, so every
// component of a frame sees the same state. The window system never appears here.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mobtown {

/// The keys the game reads. The app maps the window system's keys onto these.
enum class Key { Unknown, Escape, Enter, Space, Backspace, W, A, S, D, Up, Down, Left, Right, Count };

/// The pointer in screen pixels, origin bottom-left, y up (as the screen overlay draws).
struct PointerState {
    Vec2 position;
    bool down = false;      ///< held now
    bool pressed = false;   ///< went down this frame
    bool released = false;  ///< went up this frame
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int64_t id = 0;
    Vec2 position;  ///< screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

/// One input event; the fields that a type does not use are ignored.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        StickAxes,
        Text
    };
    Type type = Type::PointerMove;
    Vec2 position;  ///< pointer and touch events: screen pixels, origin bottom-left
    int64_t touchId = 0;
    Key key = Key::Unknown;
    Vec2 axes;               ///< StickAxes: the controller's left stick, each axis in [-1, 1], y up
    uint32_t codepoint = 0;  ///< Text: one typed character; 8 (backspace) erases one

    static InputEvent At(Type type, Vec2 position, int64_t touchId = 0) {
        InputEvent e;
        e.type = type;
        e.position = position;
        e.touchId = touchId;
        return e;
    }
};

class Input {
public:
    /// Queues an event for the next ReadFrame.
    static void Queue(const InputEvent& event);
    static void QueuePointerDown(Vec2 position) {
        Queue(InputEvent::At(InputEvent::Type::PointerDown, position));
    }
    static void QueuePointerMove(Vec2 position) {
        Queue(InputEvent::At(InputEvent::Type::PointerMove, position));
    }
    static void QueuePointerUp(Vec2 position) {
        Queue(InputEvent::At(InputEvent::Type::PointerUp, position));
    }
    static void QueueKey(Key key, bool down);
    static void QueueStickAxes(Vec2 axes);
    /// Queues typed text (UTF-8, as the window system composed it), a character an event; "\b"
    /// is a press of backspace, repeats included.
    static void QueueText(std::string_view utf8);

    /// Starts the frame's input: forgets last frame's presses and releases and ended touches,
    /// then applies the queued events in order. Called once per frame, before FixedUpdate.
    static void ReadFrame();

    static const PointerState& pointer();
    /// The touches of this frame, ended ones included (they go at the next ReadFrame). Every touch
    /// is seen Began for one frame: one that went down and up within a frame reads Began, at the
    /// up position, and Ended at the next ReadFrame.
    static const std::vector<Touch>& touches();

    /// What was typed this frame, in order, as UTF-8; each '\b' erases the character before it
    /// in a text field.
    static std::string_view typedText();

    static bool GetKey(Key key);      ///< held now
    static bool GetKeyDown(Key key);  ///< went down this frame
    static bool GetKeyUp(Key key);    ///< went up this frame
    /// The back key: Escape released this frame.
    static bool BackPressed() { return GetKeyUp(Key::Escape); }
    /// Takes this frame's press and release of `key` for the caller: for the rest of the frame
    /// GetKeyDown and GetKeyUp read false (a card over the game takes the back key from it).
    static void ConsumeKey(Key key);

    /// WASD and the arrow keys as a direction: x right, y up, each axis -1, 0 or 1.
    static Vec2 KeyboardVector();
    /// The controller's left stick after a small dead zone, each axis in [-1, 1], y up.
    static Vec2 StickVector();

    /// Everything back to rest, the queue emptied (tests, a new scene).
    static void Reset();
};

}  // namespace mobtown
