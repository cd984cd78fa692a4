// Sound effects by type, as far as the crowds' events play them. No mixer yet: plays are only counted.
#pragma once

#include <array>

#include "game/data/SoundData.h"

namespace mobtown {

class AudioManager {
public:
    /// Plays the crowds' cues (the player's crowd growing) from now on; connected by the round
    /// (GameListeners). Connecting twice plays once.
    static void StartListening();
    static void StopListening();

    static void PlaySound(SoundType type) { ++plays_[static_cast<size_t>(type)]; }
    static int PlayCount(SoundType type) { return plays_[static_cast<size_t>(type)]; }
    /// Forgets the plays counted (a fresh game).
    static void ResetPlayCounts() { plays_ = {}; }

private:
    static inline std::array<int, DataEnumCount(SoundType{})> plays_{};
};

}  // namespace mobtown
