// The clips of the sound table, rendered from their recipes when the library is loaded.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/resources/DataReport.h"
#include "game/data/SoundData.h"

namespace mobtown {

class SoundLibrary {
public:
    /// Renders the music and every effect that `table` names, each recipe once. A recipe that
    /// is missing or refused is reported (and logged) and has no clip. For a device that is
    /// never heard (headless, muted) the clips are silent, of the same lengths, and not rendered.
    void Load(const SoundData& table, DataReport& report);
    void Load(const SoundData& table);

    /// The clip of a recipe, or none.
    std::shared_ptr<const AudioClip> Clip(std::string_view recipe) const;

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace mobtown
