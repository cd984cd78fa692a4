// What the game remembers about the player.
#include "game/progression/UserLocalData.h"

#include <cstdint>

namespace mobtown {
namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

/// Decodes one UTF-8 character at `i` and moves past it; false on a malformed sequence.
bool NextCodePoint(std::string_view text, size_t& i, char32_t& out) {
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || i + length > text.size()) return false;
    out = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        out = (out << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return true;
}

}  // namespace

bool IsBlankText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        if (!NextCodePoint(text, i, c) || !IsWhiteSpace(c)) return false;
    }
    return true;
}

std::string UserLocalData::PlayerName() {
    std::string name = StoreKeys::PlayerName.Get();
    return IsBlankText(name) ? std::string(DefaultName) : name;
}

void UserLocalData::SetPlayerName(std::string_view name) { StoreKeys::PlayerName.Set(name); }

int32_t UserLocalData::BestRecord() { return StoreKeys::BestRecord.Get(); }
void UserLocalData::SetBestRecord(int32_t value) { StoreKeys::BestRecord.Set(value); }

int32_t UserLocalData::SkinID() { return StoreKeys::UserSkinID.Get(); }
void UserLocalData::SetSkinID(int32_t id) { StoreKeys::UserSkinID.Set(id); }

int32_t UserLocalData::BagID() { return StoreKeys::UserBagID.Get(); }
void UserLocalData::SetBagID(int32_t id) { StoreKeys::UserBagID.Set(id); }

}  // namespace mobtown
