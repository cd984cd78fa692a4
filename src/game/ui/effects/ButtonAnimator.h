// Plays a button's press animation: the clip "Highlighted" when the pointer comes over it,
// "Pressed" when it goes down on it, "Normal" when it goes up or leaves. A disabled button
// plays nothing.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace mobtown {

class Animation;
class Button;

class ButtonAnimator : public Component {
public:
    static constexpr std::string_view kHighlighted = "Highlighted";
    static constexpr std::string_view kNormal = "Normal";
    static constexpr std::string_view kPressed = "Pressed";

    /// The clip player whose clips the triggers play, and the button; both on this object,
    /// found when it starts.
    WeakRef<Animation> animator;
    WeakRef<Button> button;

    void Start() override;

private:
    void OnState(SelectionState state);
    SelectionState last_ = SelectionState::Normal;
};

}  // namespace mobtown
