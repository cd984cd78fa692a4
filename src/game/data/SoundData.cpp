// Reading the sound table and looking clips up by type.
#include "game/data/SoundData.h"

#include "engine/core/Log.h"
#include "game/data/DataBounds.h"

namespace mobtown {

const SoundClip* SoundData::GetSoundClip(SoundType soundType) const {
    auto key = static_cast<int32_t>(soundType);
    if (auto it = cache.find(key); it != cache.end()) return &soundClips[it->second];
    for (size_t i = 0; i < soundClips.size(); ++i)
        if (soundClips[i].soundType == soundType) {
            cache.emplace(key, i);
            return &soundClips[i];
        }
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
