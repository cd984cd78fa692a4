// What the game remembers about the player.
#include "game/progression/UserLocalData.h"

#include <cstdint>

#include "engine/core/Utf8.h"

namespace mobtown {
namespace {

bool IsWhiteSpace(uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

}  // namespace

// Empty text never enters the loop and is blank. The loop has no step of its own, as
// TryNextCodepoint moves `i` on; where that fails the text counts as not blank, so PlayerName
// returns such a name as it stands.
bool IsBlankText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        uint32_t c = 0;
        if (!TryNextCodepoint(text, i, c) || !IsWhiteSpace(c)) return false;
    }
    return true;
}

// Blank names are replaced on reading, not on storing.
std::string UserLocalData::PlayerName() {
    std::string name = StoreKeys::PlayerName.Get();
    return IsBlankText(name) ? std::string(DefaultName) : name;
}

void UserLocalData::SetPlayerName(std::string_view name) { StoreKeys::PlayerName.Set(name); }

int32_t UserLocalData::BestRecord() { return StoreKeys::BestRecord.Get(); }
// Passes the value on without comparing it with the stored record, so a lower one is not held back
// here.
void UserLocalData::SetBestRecord(int32_t value) { StoreKeys::BestRecord.Set(value); }

int32_t UserLocalData::SkinID() { return StoreKeys::UserSkinID.Get(); }
void UserLocalData::SetSkinID(int32_t id) { StoreKeys::UserSkinID.Set(id); }

int32_t UserLocalData::BagID() { return StoreKeys::UserBagID.Get(); }
void UserLocalData::SetBagID(int32_t id) { StoreKeys::UserBagID.Set(id); }

}  // namespace mobtown
