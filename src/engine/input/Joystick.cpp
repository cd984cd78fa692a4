// The on-screen joystick's rules.
#include "engine/input/Joystick.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace mobtown {

Joystick::Joystick(Scene& scene) {
    scene.AddPreUpdateHook([this] { ApplyPointer(Input::pointer()); });
}

// A touch wins outright, even with zero axes; then non-zero keys, then the controller. Sources are
// never summed.
Vec3 Joystick::Movement() const {
    if (!inputStarted_) return {};
    if (touching_) return {axes_.x, 0.0f, axes_.y};
    Vec2 keys = Input::KeyboardVector();
    if (keys.x != 0.0f || keys.y != 0.0f) return {keys.x, 0.0f, keys.y};
    Vec2 pad = Input::StickVector();
    return {pad.x, 0.0f, pad.y};
}

void Joystick::StartInput() { inputStarted_ = true; }

void Joystick::StopInput() {
    inputStarted_ = false;
    Release();
}

void Joystick::SetRestPosition(Vec2 units) {
    rest_ = units;
    // During a drag only rest_ changes; Release moves base and stick there later.
    if (!touching_) base_ = stick_ = rest_;
}

void Joystick::ApplyPointer(const PointerState& pointer) {
    if (!inputStarted_) return;
    Vec2 at = ToUnits(pointer.position);
    // The area is tested only when a touch starts, so a drag may leave it and keep steering.
    if (pointer.pressed && !touching_ && area_.Contains(at)) {
        touching_ = true;
        base_ = stick_ = at;
        axes_ = {};
    }
    if (!touching_) return;
    if (pointer.down)
        DragTo(at);
    else
        Release();  // released, or pressed and released within the frame
}

void Joystick::DragTo(Vec2 position) {
    Vec2 offset = position - base_;
    float length = offset.Length();
    if (length > range_) {
        // With range 50, base (0, 0) and finger (80, 0), the offset shrinks to (50, 0), the base
        // moves to (30, 0) and the x axis reads 1.
        offset = offset * (range_ / length);
        base_ = position - offset;
    }
    stick_ = position;
    // The clamp catches rounding that could carry a rescaled offset just past the range.
    axes_ = {std::clamp(offset.x / range_, -1.0f, 1.0f), std::clamp(offset.y / range_, -1.0f, 1.0f)};
}

void Joystick::Release() {
    touching_ = false;
    base_ = stick_ = rest_;
    axes_ = {};
}

}  // namespace mobtown
