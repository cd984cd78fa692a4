// The frame's input state and its event queue.
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Utf8.h"

namespace mobtown {
namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);
// Sticks rarely rest exactly at zero; below this an axis reads 0.
constexpr float kStickDeadZone = 0.15f;

struct State {
    std::vector<InputEvent> queue;
    PointerState pointer;
    std::vector<Touch> touches;
    // Indices of touches that went up in the frame they went down: they read Began now and
    // Ended from the next ReadFrame. Touches are only appended while a frame's events apply.
    std::vector<size_t> endAtNextRead;
    std::array<bool, kKeys> held{}, down{}, up{};
    Vec2 stick;
    std::string typed;
};

State& S() {
    static State s;
    return s;
}

size_t Index(Key k) { return static_cast<size_t>(k); }

bool EndsAtNextRead(size_t touch) {
    const auto& ending = S().endAtNextRead;
    return std::find(ending.begin(), ending.end(), touch) != ending.end();
}

/// The touch with this id that is still down.
Touch* FindTouch(int64_t id) {
    auto& touches = S().touches;
    for (size_t i = 0; i < touches.size(); ++i)
        if (touches[i].id == id && touches[i].phase != TouchPhase::Ended && !EndsAtNextRead(i))
            return &touches[i];
    return nullptr;
}

void Apply(const InputEvent& e) {
    State& s = S();
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            s.pointer.position = e.position;
            if (!s.pointer.down) s.pointer.pressed = true;
            s.pointer.down = true;
            break;
        case InputEvent::Type::PointerMove:
            s.pointer.position = e.position;
            break;
        case InputEvent::Type::PointerUp:
            s.pointer.position = e.position;
            if (s.pointer.down) s.pointer.released = true;
            s.pointer.down = false;
            break;
        case InputEvent::Type::TouchDown:
            if (Touch* t = FindTouch(e.touchId))
                t->position = e.position;
            else
                s.touches.push_back({e.touchId, e.position, TouchPhase::Began});
            break;
        case InputEvent::Type::TouchMove:
            if (Touch* t = FindTouch(e.touchId)) {
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case InputEvent::Type::TouchUp:
            if (Touch* t = FindTouch(e.touchId)) {
                t->position = e.position;
                // A tap shorter than a frame must still be seen beginning.
                if (t->phase == TouchPhase::Began)
                    s.endAtNextRead.push_back(static_cast<size_t>(t - s.touches.data()));
                else
                    t->phase = TouchPhase::Ended;
            }
            break;
        case InputEvent::Type::KeyDown:
            if (e.key == Key::Unknown || e.key == Key::Count) break;
            if (!s.held[Index(e.key)]) s.down[Index(e.key)] = true;
            s.held[Index(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            if (e.key == Key::Unknown || e.key == Key::Count) break;
            if (s.held[Index(e.key)]) s.up[Index(e.key)] = true;
            s.held[Index(e.key)] = false;
            break;
        case InputEvent::Type::StickAxes:
            s.stick = e.axes;
            break;
        case InputEvent::Type::Text:
            AppendUtf8(s.typed, e.codepoint);
            break;
    }
}

float DeadZoned(float v) {
    v = std::clamp(v, -1.0f, 1.0f);
    return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}

}  // namespace

void Input::Queue(const InputEvent& event) { S().queue.push_back(event); }

void Input::QueueKey(Key key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    Queue(e);
}

void Input::QueueStickAxes(Vec2 axes) {
    InputEvent e;
    e.type = InputEvent::Type::StickAxes;
    e.axes = axes;
    Queue(e);
}

void Input::QueueText(std::string_view utf8) {
    // Broken bytes are dropped: a field never receives half a character.
    for (size_t i = 0; i < utf8.size();) {
        InputEvent e;
        e.type = InputEvent::Type::Text;
        e.codepoint = NextCodepoint(utf8, i);
        if (e.codepoint != kReplacementCodepoint) Queue(e);
    }
}

std::string_view Input::typedText() { return S().typed; }

void Input::ReadFrame() {
    State& s = S();
    s.typed.clear();
    s.pointer.pressed = s.pointer.released = false;
    s.down.fill(false);
    s.up.fill(false);
    // Ended touches go; the others rest, or end if they went up in the frame they began.
    size_t kept = 0;
    for (size_t i = 0; i < s.touches.size(); ++i) {
        if (s.touches[i].phase == TouchPhase::Ended) continue;
        Touch t = s.touches[i];
        t.phase = EndsAtNextRead(i) ? TouchPhase::Ended : TouchPhase::Stationary;
        s.touches[kept++] = t;
    }
    s.touches.resize(kept);
    s.endAtNextRead.clear();
    for (const auto& e : s.queue) Apply(e);
    s.queue.clear();  // keeps its capacity: no allocation per frame once warmed up
}

const PointerState& Input::pointer() { return S().pointer; }
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetKey(Key key) { return key < Key::Count && S().held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return key < Key::Count && S().down[Index(key)]; }
bool Input::GetKeyUp(Key key) { return key < Key::Count && S().up[Index(key)]; }

void Input::ConsumeKey(Key key) {
    if (key >= Key::Count) return;
    S().down[Index(key)] = S().up[Index(key)] = false;
}

Vec2 Input::KeyboardVector() {
    auto axis = [](Key negative1, Key negative2, Key positive1, Key positive2) {
        float v = 0;
        if (GetKey(positive1) || GetKey(positive2)) v += 1;
        if (GetKey(negative1) || GetKey(negative2)) v -= 1;
        return v;
    };
    return {axis(Key::A, Key::Left, Key::D, Key::Right), axis(Key::S, Key::Down, Key::W, Key::Up)};
}

Vec2 Input::StickVector() { return {DeadZoned(S().stick.x), DeadZoned(S().stick.y)}; }

void Input::Reset() { S() = State{}; }

}  // namespace mobtown
