// A component that plays one clip at a time: clip, volume, loop, play, stop and playing state.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace mobtown {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    AudioBus bus = AudioBus::Effects;

    /// 0 to 1; a change reaches the sound already playing.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    /// Plays `clip` from its start, cutting off what this source played before. A source that
    /// is switched off (or on an inactive object) plays nothing and says so in the log.
    void Play();
    void Stop();
    /// True while the last sound played has not ended or been stopped.
    bool isPlaying() const { return Audio::IsPlaying(voice_); }

    /// Switching a source off stops its sound.
    void OnDisable() override { Stop(); }
    ~AudioSource() override;

private:
    float volume_ = 1;
    Voice voice_;
};

}  // namespace mobtown
