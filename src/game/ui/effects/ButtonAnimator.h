// Drives a button's press animation: the trigger "Highlighted" when the pointer comes over it,
// "Pressed" when it goes down on it, "Normal" when it goes up or leaves. A disabled button
// sets no trigger.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace mobtown {

class Animator;
class Button;

class ButtonAnimator : public Component {
public:
    static constexpr std::string_view kHighlighted = "Highlighted";
    static constexpr std::string_view kNormal = "Normal";
    static constexpr std::string_view kPressed = "Pressed";

    /// The state animator that takes the triggers, and the button; both on this object, found
    /// when it starts.
    WeakRef<Animator> animator;
    WeakRef<Button> button;

    void Start() override;

private:
    void OnState(SelectionState state);
    SelectionState last_ = SelectionState::Normal;
};

}  // namespace mobtown
