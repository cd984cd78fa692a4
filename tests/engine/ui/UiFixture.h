// A UI scene for the event tests: an event system, UI objects made on demand, and the input of
// the next frame, built up by the pointer and key helpers and delivered by Step.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace mobtown {

struct UiScene {
    Scene scene;
    EventSystem* events = nullptr;
    UIInput input;  // the next frame's

    UiScene() {
        Canvas::SetScreen(kReferenceResolution, 1);
        events = scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }
    ~UiScene() { Canvas::SetScreen(kReferenceResolution, 1); }

    /// A `size` rectangle centred at `center` (canvas units from the parent's centre) with a `T`,
    /// and an image under it when `T` is no graphic itself (a button).
    template <typename T = Image>
    T* Element(Transform* parent, std::string name, Vec2 center, Vec2 size) {
        RectTransform* rt = RectTransform::Create(scene, std::move(name), parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        if constexpr (!std::is_base_of_v<Graphic, T>) rt->gameObject().AddComponent<Image>();
        return rt->gameObject().AddComponent<T>();
    }

    void Move(Vec2 at) { input.pointer = at; }
    void Down(Vec2 at) {
        input.pointer = at;
        input.pointerDown = input.pointerPressed = true;
    }
    void Up(Vec2 at) {
        input.pointer = at;
        input.pointerDown = false;
        input.pointerReleased = true;
    }
    /// Down and up within one frame.
    void Tap(Vec2 at) {
        Down(at);
        Up(at);
    }

    /// Delivers the frame's input; what happens once (presses, releases, steps) is then forgotten.
    void Step() {
        events->Process(input);
        input.pointerPressed = input.pointerReleased = input.submit = false;
        input.step = {};
    }
};

}  // namespace mobtown
