#include "game/ui/NameModify.h"

#include "engine/store/Settings.h"
#include "engine/ui/InputField.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/progression/UserLocalData.h"

namespace mobtown {

void NameModify::Awake() {
    InputField* field = NameInputField.Get();
    if (!field) return;
    WeakRef<NameModify> self(this);
    field->onEndEdit = [self](const std::string& text) {
        if (self) self->OnEndEdit(text);
    };
}

void NameModify::OnEnable() {
    InputField* field = NameInputField.Get();
    if (!field) return;
    // The default name is what a blank entry reads as; the field shows it as nothing typed.
    std::string stored = Settings::GetString(UserLocalData::PlayerNameKey, "");
    field->SetText(IsBlankText(stored) ? std::string() : stored, false);
}

void NameModify::OnEndEdit(std::string_view text) {
    UserLocalData::SetPlayerName(text);
    if (LooterBellWether* player = LooterManager::player())
        player->SetPlayerName(UserLocalData::PlayerName());
}

}  // namespace mobtown
