// What the event system tells the UI objects under the pointer. A component takes part by
// deriving from the handler it needs; the handler nearest the hit graphic (itself or an ancestor)
// receives the event.
#pragma once

#include "engine/core/Math.h"

namespace mobtown {

class EventSystem;

struct PointerEventData {
    EventSystem* system = nullptr;
    Vec2 position;       ///< screen pixels, origin bottom-left
    Vec2 pressPosition;  ///< where the pointer went down
    Vec2 delta;          ///< the move since the last event of this press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Up over the object that took the down, with no drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}
};

/// A drag starts once a held pointer moves past the event system's threshold; from then on the
/// press gives no click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace mobtown
