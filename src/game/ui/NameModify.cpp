#include "game/ui/NameModify.h"

#include "engine/store/Settings.h"
#include "engine/ui/Text.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/progression/UserLocalData.h"

namespace mobtown {

void NameModify::OnEnable() {
    Text* field = NameInputField.Get();
    if (!field) return;
    // The default name is what a blank entry reads as; the field shows it as nothing typed.
    std::string stored = Settings::GetString(UserLocalData::PlayerNameKey, "");
    field->text = IsBlankText(stored) ? std::string() : std::move(stored);
}

void NameModify::OnEndEdit(std::string_view text) {
    UserLocalData::SetPlayerName(text);
    if (Text* field = NameInputField.Get()) field->text = std::string(text);
    if (LooterBellWether* player = LooterManager::player())
        player->SetPlayerName(UserLocalData::PlayerName());
}

}  // namespace mobtown
