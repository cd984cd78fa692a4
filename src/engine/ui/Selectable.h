// A UI object the player can point at, press and move the focus to with keys or a stick: the
// base of buttons. Its state tints its target graphic and is told to a listener (an animator).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace mobtown {

class Animator;
class Graphic;
class RectTransform;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

/// The animator triggers a selectable sets as its state changes.
struct AnimationTriggers {
    std::string normal = "Normal";
    std::string highlighted = "Highlighted";
    std::string pressed = "Pressed";
    std::string disabled = "Disabled";
    const std::string& For(SelectionState state) const;
};

/// The tint of each state, multiplied into the target graphic's colour.
struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    Color For(SelectionState state) const;
};

class Selectable : public Component, public PointerHandler {
public:
    /// Tinted by the state; null leaves every graphic alone.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;
    /// Told each change of state.
    std::function<void(SelectionState)> onStateChanged;
    /// Set the trigger of each new state (a press animation); null sets none.
    WeakRef<Animator> animator;
    AnimationTriggers triggers;

    bool interactable() const { return interactable_; }
    /// A disabled selectable ignores presses and the focus skips it.
    void SetInteractable(bool on);
    /// Disabled; pressed while a pointer that went down on it is held over it; highlighted while
    /// the pointer is over it or it has the focus from the keys or stick; else normal. (A tap also
    /// takes the focus, so keys go on from there, but shows none: a touched button does not stay lit.)
    SelectionState state() const;
    bool isSelected() const { return selected_; }

    RectTransform& rectTransform() const;
    /// The centre of the rectangle in screen pixels.
    Vec2 ScreenCenter() const;
    /// The interactable selectable of the same canvas that the focus goes to from here in
    /// `direction` (x right, y up): the nearest one ahead, weighted by how straight ahead it is.
    /// Null when there is none.
    Selectable* FindSelectable(Vec2 direction) const;

    /// The enabled selectables in the order they were enabled.
    static const std::vector<Selectable*>& All();

    /// Enter (or the controller's A) while this has the focus.
    virtual void OnSubmit() {}
    /// An arrow key or a push of the stick while this has the focus: true when it used the step
    /// (a slider moves its value), false to let the focus move on.
    virtual bool OnMove(Vec2 direction) { return false; }
    /// Text fields: the frame's typed text while this has the focus (see UIInput::text).
    virtual bool WantsTextInput() const { return false; }
    virtual void OnTextInput(std::string_view) {}

    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData&) override;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameUpdates() const override { return false; }

protected:
    void Refresh();
    /// The focus came (true) or went (false).
    virtual void OnSelectionChanged(bool selected) {}

private:
    friend class EventSystem;
    void SetSelected(bool on, bool showFocus);

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    bool showFocus_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

}  // namespace mobtown
