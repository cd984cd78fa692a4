// The emoji face table ("Data/Emoji"): the face images, by name, for each kind of reaction.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/resources/DataReader.h"

namespace mobtown {

/// The kinds of faces a crowd shows.
enum class StateType : int32_t { RunAway = 0, Hunter = 1, Eating = 2, Killer = 3, Killed = 4 };
constexpr int DataEnumCount(StateType) { return 5; }

struct EmojiState {
    StateType state = StateType::RunAway;
    std::vector<std::string> emojiFaces;  ///< face image names
};

class EmojiData {
public:
    std::vector<EmojiState> EmojiStates;

    /// A random face of the first entry of this kind; empty when there is none.
    std::string GetEmojiFace(StateType state) const;

private:
    mutable std::unordered_map<int32_t, size_t> cacheEmojiDic;  // kind -> index in EmojiStates
};

void Read(DataReader& r, EmojiState& out);
void Read(DataReader& r, EmojiData& out);

}  // namespace mobtown
