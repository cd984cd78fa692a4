// What the game remembers about the player: the typed name, the best record and the skin and bag
// worn. Every property reads or writes the settings store on each access.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/StoreKeys.h"

namespace mobtown {

class UserLocalData {
public:
    UserLocalData() = delete;

    static constexpr std::string_view PlayerNameKey = StoreKeys::PlayerName.key;
    static constexpr std::string_view DefaultName = "Player";
    static constexpr std::string_view BestRecordKey = StoreKeys::BestRecord.key;
    static constexpr std::string_view UserSkinIDKey = StoreKeys::UserSkinID.key;
    static constexpr std::string_view UserBagIDKey = StoreKeys::UserBagID.key;

    /// The stored name, or DefaultName when none is stored or it is empty or only white space.
    static std::string PlayerName();
    /// Stores the text as given, blank text included (it then reads as DefaultName).
    static void SetPlayerName(std::string_view name);

    /// The largest crowd size (members plus leader) the player reached in any round; 0 at first.
    static int32_t BestRecord();
    static void SetBestRecord(int32_t value);

    /// The skin and bag worn (identifiers of the skin and bag records); 10 for a new player.
    static int32_t SkinID();
    static void SetSkinID(int32_t id);
    static int32_t BagID();
    static void SetBagID(int32_t id);
};

/// True when the text is empty or only white space: ASCII blanks and the Unicode space
/// characters (no-break, ideographic and the like), read as UTF-8.
bool IsBlankText(std::string_view text);

}  // namespace mobtown
