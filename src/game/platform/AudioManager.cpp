/*
 * Plays effects on a pool of reused sources and fades the music on a source of its own. Awake
 * loads the clips and volumes the rest relies on; without a sound table, requests are counted but
 * nothing plays. PlaySound goes through Lookup and Play to GetIdleAudioSource, while Update
 * switches off quiet sources and advances the fade that VolumeTweenTo sets up. Crowd messages
 * reach the scene's manager through one file-wide listener.
 */
#include "game/platform/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Game.h"
#include "game/core/GroupChange.h"
#include "game/core/Messenger.h"
#include "game/data/DataManager.h"
#include "game/data/StoreKeys.h"

namespace mobtown {
namespace {

struct Listener {
    // The player's crowd grows audibly: every new member while the round runs, and members won
    // from other crowds, each at most once per its own sound interval.
    void OnGroupSizeChange(const GroupChange& change) {
        if (change.groupID != 0) return;
        if ((change.kind == GroupChangeKind::Grown && Game::IsRunning()) ||
            (change.kind == GroupChangeKind::Converted && change.growSoundDue))
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::GroupGrow);
    }
};

// Holds no state and looks up the manager when a cue is due, so the connection is not tied to one
// particular AudioManager object.
Listener listener;

static_assert(AudioManager::SoundOnKey == StoreKeys::SoundOn.key);
static_assert(AudioManager::MusicOnKey == StoreKeys::MusicOn.key);

}  // namespace

bool AudioManager::SoundOn() { return StoreKeys::SoundOn.Get(); }
void AudioManager::SetSoundOn(bool on) { StoreKeys::SoundOn.Set(on); }
bool AudioManager::MusicOn() { return StoreKeys::MusicOn.Get(); }
void AudioManager::SetMusicOn(bool on) { StoreKeys::MusicOn.Set(on); }

void AudioManager::StartListening() {
    // Removing first keeps a second call from registering the listener twice, which would play
    // each cue twice.
    StopListening();
    Messenger::AddListener(MsgType::GroupSizeChange, &listener, &Listener::OnGroupSizeChange);
}

void AudioManager::StopListening() {
    Messenger::RemoveListener(MsgType::GroupSizeChange, &listener, &Listener::OnGroupSizeChange);
}

void AudioManager::Awake() {
    SingletonScene<AudioManager>::Awake();
    if (IsPendingDestroy()) return;
    soundData = DataManager::SoundData();
    if (!soundData) {
        Log::Warning("audio: no sound table (Data/Sound): the game plays no sound");
    } else {
        clips_.Load(*soundData);
        bgmClip = clips_.Clip(soundData->bgmClip);
        maxVolume = soundData->MaxVolume;
        minVolume = soundData->MinVolume;
    }
    if (!BGMAudioSource) {
        AudioSource* music = gameObject().AddComponent<AudioSource>();
        music->bus = AudioBus::Music;
        BGMAudioSource = music;
    }
}

void AudioManager::Update() {
    // Sound runs in real time: a paused game's music still fades.
    const float dt = Time::unscaledDeltaTime();
    if (audioSourceCheckTimer < AudioSourceCheckInterval) {
        audioSourceCheckTimer += dt;
    } else {
        // The list itself, not the AudioSources() copy: the frame allocates nothing.
        for (const WeakRef<AudioSource>& ref : audioSourcesList)
            if (AudioSource* s = ref.Get(); s && !s->isPlaying()) s->SetEnabled(false);
        audioSourceCheckTimer = 0;
    }
    // The progress is clamped, so the frame that passes the end sets toVolume exactly before
    // isTween is cleared. Fading from 1 to 0.5 over 1 s, a timer of 0.5 gives 0.75 and one of 1.02
    // gives 0.5.
    if (isTween) {
        tweenTimer += dt;
        if (AudioSource* music = BGMAudioSource.Get())
            music->SetVolume(
                std::lerp(fromVolume, toVolume, std::clamp(tweenTimer / tweenDuration, 0.0f, 1.0f)));
        if (tweenTimer > tweenDuration) isTween = false;
    }
}

const SoundClip* AudioManager::Lookup(SoundType soundType) const {
    return soundData ? soundData->GetSoundClip(soundType) : nullptr;  // logs a type without a clip
}

void AudioManager::PlaySound(SoundType soundType) {
    const SoundClip* entry = Lookup(soundType);
    Play(soundType, entry, entry ? entry->defaultVolume : 1.0f);
}

void AudioManager::PlaySound(SoundType soundType, float forceVolume) {
    Play(soundType, Lookup(soundType), forceVolume);
}

void AudioManager::Play(SoundType soundType, const SoundClip* entry, float volume) {
    // Counted before the checks below, so PlayCount includes requests without a clip or with
    // effects off. The type indexes the array directly and must be a valid SoundType.
    ++plays_[static_cast<size_t>(soundType)];
    std::shared_ptr<const AudioClip> clip = entry ? clips_.Clip(entry->clip) : nullptr;
    if (!clip) return;
    // A muted effect may enable or add a source here but does not start it, so the next request
    // can take the same one.
    AudioSource* source = GetIdleAudioSource();
    if (!SoundOn()) return;
    source->clip = std::move(clip);
    source->loop = false;
    source->SetVolume(volume);
    source->Play();
}

AudioSource* AudioManager::GetIdleAudioSource() {
    // The list itself, not AudioSources(): a sound played in a contact hook must not allocate.
    for (const WeakRef<AudioSource>& ref : audioSourcesList) {
        AudioSource* s = ref.Get();
        if (!s) continue;
        // Sources switched off by Update are enabled again here, and an enabled source that has
        // finished can be reused without waiting for that sweep. A new source is added only when
        // every live one is playing.
        if (!s->enabled()) {
            s->SetEnabled(true);
            return s;
        }
        if (!s->isPlaying()) return s;
    }
    AudioSource* added = gameObject().AddComponent<AudioSource>();
    audioSourcesList.emplace_back(added);
    return added;
}

std::vector<AudioSource*> AudioManager::AudioSources() const {
    std::vector<AudioSource*> live;
    live.reserve(audioSourcesList.size());
    for (const WeakRef<AudioSource>& s : audioSourcesList)
        if (AudioSource* source = s.Get()) live.push_back(source);
    return live;
}

void AudioManager::PlayBGM() {
    AudioSource* music = BGMAudioSource.Get();
    if (!MusicOn() || !music || !bgmClip) return;
    music->clip = bgmClip;
    music->loop = true;
    music->SetVolume(maxVolume);
    music->Play();
}

void AudioManager::StopBGM() {
    if (AudioSource* music = BGMAudioSource.Get()) music->Stop();
}

void AudioManager::BGMVolumeMin() { VolumeTweenTo(minVolume, 1); }
void AudioManager::BGMVolumeMax() { VolumeTweenTo(maxVolume, 2); }

// Starting from the present volume avoids a jump when one fade interrupts another: if lowering
// from 1 to 0.5 has reached 0.75, BGMVolumeMax climbs from 0.75 to the loud volume.
void AudioManager::VolumeTweenTo(float to, float duration) {
    if (AudioSource* music = BGMAudioSource.Get()) VolumeTweenTo(music->volume(), to, duration);
}

void AudioManager::VolumeTweenTo(float from, float to, float duration) {
    AudioSource* music = BGMAudioSource.Get();
    if (!music || !music->isPlaying()) return;
    // Update divides by tweenDuration, so a duration of zero or less is applied directly. Clearing
    // isTween stops an earlier fade from overwriting this volume.
    if (duration <= 0) {
        music->SetVolume(to);
        isTween = false;
        return;
    }
    music->SetVolume(from);
    fromVolume = from;
    toVolume = to;
    tweenDuration = duration;
    tweenTimer = 0;
    isTween = true;
}

}  // namespace mobtown
