// The game's music and sound effects: effects by sound type from the sound table, played on a
// small, growing set of reused sources; the music, lowered during a round; and the player's two
// switches for music and effects, kept in the settings store.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/data/SoundData.h"
#include "game/data/SoundLibrary.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {

class AudioManager : public SingletonScene<AudioManager> {
public:
    static constexpr std::string_view SoundOnKey = "SoundOn";
    static constexpr std::string_view MusicOnKey = "MusicOn";
    /// The player's switches, read from the store on every access; on until switched off.
    static bool SoundOn();
    static void SetSoundOn(bool on);
    static bool MusicOn();
    static void SetMusicOn(bool on);

    /// Plays the crowds' cues (the player's crowd growing) on the scene's manager from now on;
    /// connected by the round (GameListeners). Connecting twice plays once.
    static void StartListening();
    static void StopListening();

    /// Seconds between two rounds of switching off the effect sources that went quiet.
    float AudioSourceCheckInterval = 2;
    /// The music's source: one set before the manager wakes is kept, else one is added.
    WeakRef<AudioSource> BGMAudioSource;

    void Awake() override;
    void Update() override;

    /// Plays the type's clip at its table volume, or at `forceVolume`. A type without a clip
    /// plays nothing; with the effects switched off nothing is heard, but a source is still taken.
    void PlaySound(SoundType soundType);
    void PlaySound(SoundType soundType, float forceVolume);

    /// The music, looping at its loud volume, only while the music is switched on.
    void PlayBGM();
    void StopBGM();
    /// The music to its round volume over 1 s (a round starts), back up over 2 s (it ends).
    /// Both do nothing while no music plays.
    void BGMVolumeMin();
    void BGMVolumeMax();
    /// Moves the music's volume from `from` (or from where it is) to `to` over `duration`
    /// seconds of real time, at once for 0; only while the music plays.
    void VolumeTweenTo(float from, float to, float duration);
    void VolumeTweenTo(float to, float duration);

    /// The effect sources, in the order they were added (a new list: for tests and tools).
    std::vector<AudioSource*> AudioSources() const;
    /// How many effect sources were made: one more only when more effects play at once than
    /// ever before.
    size_t AudioSourceCount() const { return audioSourcesList.size(); }
    /// Effects asked for of this manager, heard or not.
    int PlayCount(SoundType soundType) const { return plays_[static_cast<size_t>(soundType)]; }

private:
    const SoundClip* Lookup(SoundType soundType) const;
    void Play(SoundType soundType, const SoundClip* entry, float volume);
    AudioSource* GetIdleAudioSource();

    std::vector<WeakRef<AudioSource>> audioSourcesList;
    float audioSourceCheckTimer = 0;
    std::shared_ptr<const AudioClip> bgmClip;
    float maxVolume = 1;
    float minVolume = 0.5f;
    float tweenDuration = 0;
    float tweenTimer = 0;
    bool isTween = false;
    float fromVolume = 0;
    float toVolume = 0;
    const SoundData* soundData = nullptr;
    SoundLibrary clips_;
    std::array<int, DataEnumCount(SoundType{})> plays_{};
};

}  // namespace mobtown
