// Reading the emoji face table and drawing a face of a kind.
#include "game/data/EmojiData.h"

#include "engine/core/Random.h"

namespace mobtown {

std::string EmojiData::GetEmojiFace(StateType state) const {
    auto key = static_cast<int32_t>(state);
    const EmojiState* entry = nullptr;
    if (auto it = cacheEmojiDic.find(key); it != cacheEmojiDic.end()) {
        entry = &EmojiStates[it->second];
    } else {
        for (size_t i = 0; i < EmojiStates.size() && !entry; ++i)
            if (EmojiStates[i].state == state) {
                cacheEmojiDic.emplace(key, i);
                entry = &EmojiStates[i];
            }
    }
    if (!entry || entry->emojiFaces.empty()) return {};
    // Which face shows is only looks, so it draws from the looks generator.
    int n = static_cast<int>(entry->emojiFaces.size());
    return entry->emojiFaces[Random::Looks().Range(0, n)];
}

void Read(DataReader& r, EmojiState& out) {
    r.Required("state", out.state);
    r.Required("emojiFaces", out.emojiFaces);
}

void Read(DataReader& r, EmojiData& out) { r.Required("EmojiStates", out.EmojiStates); }

}  // namespace mobtown
