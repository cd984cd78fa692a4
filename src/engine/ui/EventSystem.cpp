#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace mobtown {
namespace {

// The handler of `T` nearest the hit graphic, as the component that carries it.
template <typename T>
Component* HandlerOf(Graphic* hit) {
    if (!hit) return nullptr;
    return dynamic_cast<Component*>(hit->GetComponentInParent<T>());
}

template <typename T>
T* As(const WeakRef<Component>& ref) {
    Component* c = ref.Get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<T*>(c) : nullptr;
}

// Calls `f` on every enabled drag handler on the object of `first` (a scroll list and the pager
// that snaps it both hear the drag), in the order they were added.
template <typename F>
void EachDragHandler(const WeakRef<Component>& first, F&& f) {
    Component* c = first.Get();
    if (!c || !c->isActiveAndEnabled()) return;
    const GameObject& object = c->gameObject();
    for (size_t i = 0; i < object.components().size(); ++i) {  // a handler may add components
        Component* each = object.components()[i].get();
        if (!each->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<DragHandler*>(each)) f(*handler);
    }
}

std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> systems;
    return systems;
}

}  // namespace

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void EventSystem::OnEnable() { Enabled().push_back(this); }
void EventSystem::OnDisable() { std::erase(Enabled(), this); }

bool EventSystem::wantsTextInput() const {
    const Selectable* s = selected_.Get();
    return s && s->isActiveAndEnabled() && s->interactable() && s->WantsTextInput();
}

Graphic* EventSystem::Raycast(Vec2 screenPoint) {
    Canvas::TopMostFirst(canvases_);
    for (Canvas* canvas : canvases_) {
        if (!canvas->blocksRaycasts) continue;
        if (Graphic* hit = RaycastBelow(canvas->transform(), screenPoint)) return hit;
    }
    return nullptr;
}

// Children draw after (over) their parent and later siblings over earlier ones, so the search
// goes the other way round.
Graphic* EventSystem::RaycastBelow(Transform& transform, Vec2 screenPoint) {
    if (!transform.gameObject().activeInHierarchy()) return nullptr;
    // What a mask clips away cannot be hit, the mask's own graphic included.
    if (const Mask* mask = transform.GetComponent<Mask>(); mask && !mask->Admits(screenPoint)) return nullptr;
    const auto& children = transform.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = RaycastBelow(**it, screenPoint)) return hit;
    Graphic* graphic = transform.GetComponent<Graphic>();
    if (graphic && graphic->enabled() && graphic->raycastTarget &&
        RectTransform::Of(transform.gameObject()) && graphic->Contains(screenPoint))
        return graphic;
    return nullptr;
}

void EventSystem::SetSelected(Selectable* selectable, bool showFocus) {
    Selectable* old = selected_.Get();
    if (old != selectable) {
        selected_.Reset(selectable);
        if (old) old->SetSelected(false, false);
    }
    if (selectable) selectable->SetSelected(true, showFocus);
}

void EventSystem::Process(const UIInput& input) {
    Canvas::SetScreen(input.screenSize, input.pixelsPerPoint);
    Canvas::TopMostFirst(canvases_);
    for (Canvas* canvas : canvases_) canvas->LayOutToScreen();
    ProcessPointer(input);
    ProcessNavigation(input);
}

PointerEventData EventSystem::Event(Vec2 position, Vec2 delta) {
    PointerEventData e;
    e.system = this;
    e.position = position;
    e.pressPosition = pressPosition_;
    e.delta = delta;
    return e;
}

void EventSystem::ProcessPointer(const UIInput& input) {
    const Vec2 at = input.pointer;
    const PointerEventData e = Event(at, at - lastPosition_);
    const bool onScreen =
        input.pointerOver || input.pointerDown || input.pointerPressed || input.pointerReleased;
    Graphic* hit = onScreen ? Raycast(at) : nullptr;

    Component* hovered = HandlerOf<PointerHandler>(hit);
    if (hovered != hovered_.Get()) {
        if (auto* old = As<PointerHandler>(hovered_)) old->OnPointerExit(e);
        hovered_.Reset(hovered);
        if (auto* now = As<PointerHandler>(hovered_)) now->OnPointerEnter(e);
    }

    if (input.pointerPressed) {
        pressPosition_ = at;
        dragging_ = false;
        pressed_.Reset(hovered);
        dragTarget_.Reset(HandlerOf<DragHandler>(hit));
        // A press anywhere but on the focused selectable takes the focus away (ends typing).
        if (Selectable* focused = selected_.Get(); focused && focused != As<Selectable>(pressed_))
            SetSelected(nullptr);
        if (auto* handler = As<PointerHandler>(pressed_)) handler->OnPointerDown(Event(at, {}));
    }

    if (input.pointerDown || input.pointerReleased) {
        const bool drag = As<DragHandler>(dragTarget_) != nullptr;
        if (drag && !dragging_ && (at - pressPosition_).Length() >= dragThreshold) {
            dragging_ = true;
            EachDragHandler(dragTarget_, [&](DragHandler& h) { h.OnBeginDrag(e); });
        }
        if (drag && dragging_ && (at.x != lastPosition_.x || at.y != lastPosition_.y))
            EachDragHandler(dragTarget_, [&](DragHandler& h) { h.OnDrag(e); });
    }

    if (input.pointerReleased) {
        if (auto* handler = As<PointerHandler>(pressed_)) {
            handler->OnPointerUp(e);
            if (!dragging_ && pressed_.Get() == hovered) handler->OnPointerClick(e);
        }
        if (dragging_) EachDragHandler(dragTarget_, [&](DragHandler& h) { h.OnEndDrag(e); });
        pressed_.Reset();
        dragTarget_.Reset();
        dragging_ = false;
    }
    if (!input.pointerOver && !input.pointerDown) {
        if (auto* old = As<PointerHandler>(hovered_)) old->OnPointerExit(e);
        hovered_.Reset();
    }
    lastPosition_ = at;
}

// One step per press of an arrow key, or per push of the stick past half way.
Vec2 EventSystem::NavigationDirection(const UIInput& input) {
    if (input.step.x != 0 || input.step.y != 0) return input.step;
    Vec2 stick = input.stick;
    bool pushed = stick.Length() > 0.5f;
    bool step = pushed && !stickHeld_;
    stickHeld_ = pushed;
    if (!step) return {};
    if (std::fabs(stick.x) > std::fabs(stick.y)) return {stick.x > 0 ? 1.0f : -1.0f, 0};
    return {0, stick.y > 0 ? 1.0f : -1.0f};
}

// With nothing focused the first step goes to the top-left selectable of the top-most canvas
// that has one.
Selectable* EventSystem::FirstSelectable() {
    Canvas::TopMostFirst(canvases_);
    for (Canvas* canvas : canvases_) {
        Selectable* best = nullptr;
        Vec2 bestAt;
        for (Selectable* s : Selectable::All()) {
            if (!s->interactable() || s->GetComponentInParent<Canvas>() != canvas) continue;
            Vec2 at = s->ScreenCenter();
            if (!best || at.y > bestAt.y || (at.y == bestAt.y && at.x < bestAt.x)) {
                best = s;
                bestAt = at;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

void EventSystem::ProcessNavigation(const UIInput& input) {
    Selectable* current = selected_.Get();
    if (current && !current->isActiveAndEnabled()) {
        SetSelected(nullptr);
        current = nullptr;
    }
    Vec2 dir = NavigationDirection(input);
    if ((dir.x != 0 || dir.y != 0) && current && current->interactable() && current->OnMove(dir)) {
        // The focused selectable used the step itself (a slider's value).
    } else if (dir.x != 0 || dir.y != 0) {
        if (!current || !current->interactable())
            SetSelected(FirstSelectable());
        else if (Selectable* next = current->FindSelectable(dir))
            SetSelected(next);
    }
    if (!input.text.empty() && wantsTextInput()) selected_.Get()->OnTextInput(input.text);
    if (input.submit && selected_.Get() && selected_.Get()->interactable()) selected_.Get()->OnSubmit();
}

}  // namespace mobtown
