// The main menu's name field: shows the name the player typed (an empty field while none or a
// blank one is stored, so the default "Player" is never shown as typed text) and stores what the
// player types when editing ends, blank text included.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace mobtown {

class InputField;

class NameModify : public Component {
public:
    /// The text field; its end of editing is heard from when this wakes.
    WeakRef<InputField> NameInputField;

    void Awake() override;
    /// Fills the field from the store (without telling its listeners).
    void OnEnable() override;
    /// Stores `text` as the player's name as given, then names the player's crowd leader with
    /// the stored name read back ("Player" for a blank one).
    void OnEndEdit(std::string_view text);

    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
