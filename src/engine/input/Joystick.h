// The on-screen joystick: a drag anywhere in its touch area steers. The base jumps to where the
// finger goes down; the stick follows the finger; each axis is the stick's offset from the base
// over the movement range, clamped to [-1, 1]; a drag further than the range pulls the base
// along so the offset stays at the range. On release both return to rest and the axes read 0.
// The keyboard (WASD, arrows) and a controller's left stick feed the same movement while no
// finger is on the stick. Positions are in the stick's rectangle space (units); the pointer's
// screen pixels are divided by pixelsPerUnit.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace mobtown {

struct PointerState;

/// An axis-aligned rectangle in the stick's units; `min` is its bottom-left corner.
struct JoystickArea {
    Vec2 min{-1e9f, -1e9f};
    Vec2 max{1e9f, 1e9f};
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Joystick final : public SceneExtension {
public:
    static constexpr float kDefaultMovementRange = 50.0f;

    /// Made by scene.Extension<Joystick>(). It reads the frame's input in a pre-update hook, so
    /// the app's input hook (registered when the scene is made) has run before it.
    explicit Joystick(Scene& scene);

    /// (horizontal axis, 0, vertical axis): the vertical axis is up on the screen.
    Vec3 Movement() const;
    /// The touch area takes touches again.
    void StartInput();
    /// The touch area ignores touches, the stick goes to rest and the movement reads zero,
    /// even while a finger or a key is held.
    void StopInput();
    bool InputStarted() const { return inputStarted_; }

    /// The stick's own axes, without the keyboard or controller (each in [-1, 1]).
    Vec2 StickAxes() const { return axes_; }
    /// A finger (or the mouse) is on the stick.
    bool Touching() const { return touching_; }
    Vec2 BasePosition() const { return base_; }
    Vec2 StickPosition() const { return stick_; }

    /// Units of the stick's rectangle space; 50 by default. Values below 1 are raised to 1.
    void SetMovementRange(float units) { range_ = units < 1.0f ? 1.0f : units; }
    float MovementRange() const { return range_; }
    /// Where base and stick rest; also moves them there when no finger is on the stick.
    void SetRestPosition(Vec2 units);
    Vec2 RestPosition() const { return rest_; }
    /// Where a touch may start; the whole screen by default.
    void SetTouchArea(const JoystickArea& area) { area_ = area; }
    /// Screen pixels per unit of the stick's space; 1 by default. The windowed app sets it to the
    /// window's pixels per point every frame, so the range is 50 points on any screen.
    void SetPixelsPerUnit(float pixels) { pixelsPerUnit_ = pixels > 0 ? pixels : 1.0f; }

    /// Applies one frame of pointer state (the hook passes Input::pointer()).
    void ApplyPointer(const PointerState& pointer);

private:
    void Release();
    void DragTo(Vec2 position);
    Vec2 ToUnits(Vec2 pixels) const { return pixels / pixelsPerUnit_; }

    float range_ = kDefaultMovementRange;
    float pixelsPerUnit_ = 1.0f;
    JoystickArea area_;
    Vec2 rest_, base_, stick_, axes_;
    bool touching_ = false;
    bool inputStarted_ = true;
};

}  // namespace mobtown
