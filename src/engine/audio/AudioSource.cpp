/*
 * Keeps the voice of the last sound started and steers it through Audio, so one source never holds
 * two sounds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace mobtown {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Audio::SetVolume(voice_, volume_, bus);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: a switched-off source on '{0}' cannot play", gameObject().name());
        return;
    }
    Stop();
    voice_ = Audio::Start(clip, volume_, loop, bus);
}

void AudioSource::Stop() {
    Audio::Stop(voice_);
    // Back to the default voice, which makes a repeated Stop harmless.
    voice_ = {};
}

}  // namespace mobtown
