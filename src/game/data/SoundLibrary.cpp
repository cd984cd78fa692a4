#include "game/data/SoundLibrary.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/resources/Resources.h"
#include "game/data/SoundRecipes.h"

namespace mobtown {
namespace {

// A clip depends on nothing but its recipe file, and the music takes tens of milliseconds to
// render: each clip is rendered once in the program's life and used again while its file is
// unchanged (same place, size and time of writing), by every scene and test that loads sounds.
std::shared_ptr<const AudioClip> CachedClip(const std::string& name, DataReport& report) {
    static std::map<std::string, std::shared_ptr<const AudioClip>> rendered;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path file = Resources::FileFor(SoundRecipePath(name), ".json");
    const auto size = fs::file_size(file, ec);
    const auto written = fs::last_write_time(file, ec);
    if (ec) return LoadSoundClip(name, report);  // reports the missing file
    const std::string key =
        fmt::format("{}|{}|{}", fs::absolute(file, ec).string(), size, written.time_since_epoch().count());
    if (auto it = rendered.find(key); it != rendered.end()) return it->second;
    auto clip = LoadSoundClip(name, report);
    if (clip) rendered.emplace(key, clip);
    return clip;
}

}  // namespace

void SoundLibrary::Load(const SoundData& table, DataReport& report) {
    auto add = [&](const std::string& name) {
        if (name.empty() || clips_.contains(name)) return;
        // None for a refused recipe, tried once. Silent clips cost nothing to make again.
        const bool audible = Audio::Backend().audible();
        clips_.emplace(name, audible ? CachedClip(name, report) : LoadSoundClip(name, report, false));
    };
    add(table.bgmClip);
    for (const SoundClip& entry : table.soundClips) add(entry.clip);
}

void SoundLibrary::Load(const SoundData& table) {
    DataReport report;
    Load(table, report);
}

std::shared_ptr<const AudioClip> SoundLibrary::Clip(std::string_view recipe) const {
    auto it = clips_.find(recipe);
    return it == clips_.end() ? nullptr : it->second;
}

}  // namespace mobtown
