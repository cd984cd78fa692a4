// The sound device behind the audio sources: SDL_mixer in a window, or null (headless, muted,
// or when no device opens), which is silent but keeps the same playing state, so that every
// rule built on "is this sound still playing" runs the same way without a device.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace mobtown {

/// A sound started on a backend: its slot there and the start's serial number, which tells it
/// apart from a later sound in the same slot.
struct Voice {
    int slot = -1;
    uint64_t serial = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    /// False for a device that is never heard: its clips need the right length, not samples.
    virtual bool audible() const { return true; }

    /// Starts `clip` at `volume` (0 to 1), once or looping, stamped with `serial` (never 0).
    /// A slot of -1 when it cannot play.
    virtual Voice Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop, uint64_t serial) = 0;
    /// Stops the voice; a voice that ended or was replaced is left alone.
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    /// True from Start until the clip ends (never, looping) or the voice is stopped.
    virtual bool IsPlaying(Voice voice) const = 0;
};

/// Plays nothing. A voice plays for its clip's length in real frame time (Time), so the same
/// frames give the same playing state in every headless run.
std::unique_ptr<AudioBackend> MakeNullAudioBackend();

}  // namespace mobtown
