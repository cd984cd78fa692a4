// Reading the sound table and looking clips up by type.
#include "game/data/SoundData.h"

#include "engine/core/Log.h"
#include "game/data/DataBounds.h"

namespace mobtown {

// The enum value is the index into kNames, so the names must stand in the order of the numbers.
// The assertion catches a wrong count, not a wrong order.
std::string_view ToString(SoundType type) {
    static constexpr std::string_view kNames[] = {
        "CollectCoin", "CollectKey", "CollectKey_Start", "CollectKey_End", "OpenChest", "OpenKey", "LevelUp",
        "Progress",    "CountDown1", "CountDown2",       "GroupGrow",      "Dead",      "Kill"};
    static_assert(std::size(kNames) == DataEnumCount(SoundType{}));
    const auto i = static_cast<size_t>(type);
    // A negative value becomes a huge index in the unsigned cast, so it gives "?" as well.
    return i < std::size(kNames) ? kNames[i] : std::string_view("?");
}

const SoundClip* SoundData::GetSoundClip(SoundType soundType) const {
    auto key = static_cast<int32_t>(soundType);
    // The cache holds an index, which is valid only while soundClips keeps its entries in place.
    if (auto it = cache.find(key); it != cache.end()) return &soundClips[it->second];
    for (size_t i = 0; i < soundClips.size(); ++i)
        if (soundClips[i].soundType == soundType) {
            cache.emplace(key, i);
            return &soundClips[i];
        }
    // A missing type is not cached, so each request scans the list and logs again.
    Log::Warning("没有对应的 sound clip");
    return nullptr;
}

void Read(DataReader& r, SoundClip& out) {
    r.Required("soundType", out.soundType);
    r.Required("clip", out.clip);
    r.Optional("defaultVolume", out.defaultVolume, data_bounds::kChance);
}

void Read(DataReader& r, SoundData& out) {
    r.Required("MaxVolume", out.MaxVolume, data_bounds::kChance);
    r.Required("MinVolume", out.MinVolume, data_bounds::kChance);
    r.Required("bgmClip", out.bgmClip);
    r.Required("soundClips", out.soundClips);
}

}  // namespace mobtown
