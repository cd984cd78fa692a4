// Turns a frame's UI input into UI events: the pointer (mouse, or the first finger) is hit-tested
// against the canvases, top-most canvas and element first; the arrow keys and the stick move the
// focus between selectables and Enter submits the focused one, so every view works without a
// pointer. One per scene, handed each frame's UIInput; it needs no device.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIInput.h"

namespace mobtown {

class Canvas;
class Graphic;
class Selectable;

class EventSystem : public Component {
public:
    /// Screen pixels a held pointer moves before a drag starts.
    float dragThreshold = 10.0f;

    /// The graphic the pointer hits at `screenPoint`: on the top-most canvas that blocks raycasts,
    /// the last drawn raycast target under the point. Null when it falls on nothing.
    Graphic* Raycast(Vec2 screenPoint);

    /// The event system the app hands the frame's input to: the one enabled last.
    static EventSystem* current();

    Selectable* selected() const { return selected_.Get(); }
    /// Whether the focus is on a text field, so the window system should compose typed text.
    bool wantsTextInput() const;
    /// Moves the focus (null clears it); `showFocus` false for a pointer's, which shows no highlight.
    void SetSelected(Selectable* selectable, bool showFocus = true);

    /// Lays the canvases out to the input's screen, then delivers the frame's pointer and focus
    /// events.
    void Process(const UIInput& input);
    bool WantsFrameUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPointer(const UIInput& input);
    void ProcessNavigation(const UIInput& input);
    Vec2 NavigationDirection(const UIInput& input);
    Selectable* FirstSelectable();
    Graphic* RaycastBelow(Transform& transform, Vec2 screenPoint);

    PointerEventData Event(Vec2 position, Vec2 delta);

    WeakRef<Component> hovered_;     // the pointer handler under the pointer
    WeakRef<Component> pressed_;     // the pointer handler that took the down
    WeakRef<Component> dragTarget_;  // the drag handler of the press
    WeakRef<Selectable> selected_;
    Vec2 pressPosition_, lastPosition_;
    bool dragging_ = false;
    bool stickHeld_ = false;
    std::vector<Canvas*> canvases_;  // scratch, kept for its capacity
};

}  // namespace mobtown
