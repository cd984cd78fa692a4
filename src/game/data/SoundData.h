// The sound table ("Data/Sound"): music volumes, the music clip and one clip per sound type.
// Clips are named by their sound recipe; the audio side turns a recipe into a playable clip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/DataReader.h"

namespace mobtown {

enum class SoundType : int32_t {
    CollectCoin = 0,
    CollectKey = 1,
    CollectKey_Start = 2,
    CollectKey_End = 3,
    OpenChest = 4,
    OpenKey = 5,
    LevelUp = 6,
    Progress = 7,
    CountDown1 = 8,
    CountDown2 = 9,
    GroupGrow = 10,
    Dead = 11,
    Kill = 12,
};
constexpr int DataEnumCount(SoundType) { return 13; }
/// The type's name as written in code ("CollectCoin").
std::string_view ToString(SoundType type);

struct SoundClip {
    SoundType soundType = SoundType::CollectCoin;
    std::string clip;  ///< sound recipe name
    float defaultVolume = 1;
};

class SoundData {
public:
    float MaxVolume = 1;     ///< music volume outside rounds
    float MinVolume = 0.5f;  ///< music volume during rounds
    std::string bgmClip;     ///< music recipe name
    std::vector<SoundClip> soundClips;

    /// The first entry of this type (cached), or null with a log line when there is none.
    const SoundClip* GetSoundClip(SoundType soundType) const;

private:
    mutable std::unordered_map<int32_t, size_t> cache;  // type -> index in soundClips
};

void Read(DataReader& r, SoundClip& out);
void Read(DataReader& r, SoundData& out);

}  // namespace mobtown
