// The program's one sound device and its two buses. Sources play through here; until a device
// is installed a null backend serves, so game code and its tests need no set-up.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace mobtown {

/// What a source plays into: the buses are silenced apart (`--no-music`).
enum class AudioBus { Effects, Music };

class Audio {
public:
    /// Makes `backend` the device (null installs a null backend). Voices of the previous device
    /// are stopped with it and read as not playing from then on.
    static void Install(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();

    /// Opens the machine's sound device through SDL_mixer. On failure a null backend, and one
    /// log line saying that the game is silent and why.
    static std::unique_ptr<AudioBackend> OpenDevice();

    /// A gain of 0 to 1 on everything started on `bus` from now on (1 by default).
    static void SetBusGain(AudioBus bus, float gain);
    static float BusGain(AudioBus bus);

    // What sources call: the bus gain applied, voices of an older device told apart.
    static Voice Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop, AudioBus bus);
    static void Stop(Voice voice);
    static void SetVolume(Voice voice, float volume, AudioBus bus);
    static bool IsPlaying(Voice voice);
};

}  // namespace mobtown
