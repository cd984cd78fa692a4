// A selectable that does something when clicked, or submitted with Enter while it has the focus.
#pragma once

#include <functional>

#include "engine/ui/Selectable.h"

namespace mobtown {

class Button : public Selectable {
public:
    /// Called on each click or submit of an interactable button.
    std::function<void()> onClick;

    void OnPointerClick(const PointerEventData&) override { Press(); }
    void OnSubmit() override { Press(); }

private:
    void Press() {
        if (interactable() && isActiveAndEnabled() && onClick) onClick();
    }
};

}  // namespace mobtown
