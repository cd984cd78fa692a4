// The main menu's name field: shows the name the player typed (an empty field while none or a
// blank one is stored, so the default "Player" is never shown as typed text) and stores what the
// player types when editing ends, blank text included.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace mobtown {

class Text;

class NameModify : public Component {
public:
    /// The field's text. (The text input of the engine's UI will carry it; until then the field
    /// is this text, and whoever edits it calls OnEndEdit.)
    WeakRef<Text> NameInputField;

    /// Fills the field from the store.
    void OnEnable() override;
    /// Stores `text` as the player's name as given, then names the player's crowd leader with
    /// the stored name read back ("Player" for a blank one).
    void OnEndEdit(std::string_view text);

    bool WantsFrameUpdates() const override { return false; }
};

}  // namespace mobtown
