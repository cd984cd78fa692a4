// The sound device on SDL_mixer: one mixer channel per voice, more channels when all are busy.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace mobtown {
namespace {

constexpr int kOutputChannels = 2;  // stereo; every clip plays in the middle
constexpr int kBufferFrames = 1024;
constexpr int kFirstMixerChannels = 16;
// More sounds at once than anyone can tell apart; past this a new sound is dropped.
constexpr int kMostMixerChannels = 256;

// While alive, what the sound libraries print to stderr goes nowhere: on a machine without a
// sound card ALSA writes a dozen lines of its own before SDL reports the one reason we log.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

class SdlMixerBackend final : public AudioBackend {
public:
    ~SdlMixerBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [clip, prepared] : prepared_) Mix_FreeChunk(prepared.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "SDL_mixer"; }

    static std::unique_ptr<AudioBackend> Open(std::string& error) {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        // No format changes allowed: SDL converts to whatever the hardware wants.
        if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr,
                                0) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto backend = std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
        backend->Grow(kFirstMixerChannels);
        return backend;
    }

    Voice Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop, uint64_t serial) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return {};
        int channel = FreeChannel();
        if (channel < 0) {
            Log::Warning("audio: {0} sounds at once, '{1}' is not played", kMostMixerChannels, clip->name);
            return {};
        }
        Mix_Volume(channel, ToMixerVolume(volume));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Warning("audio: '{0}' could not be played: {1}", clip->name, Mix_GetError());
            return {};
        }
        slots_[static_cast<size_t>(channel)] = {serial, std::move(clip)};
        return {channel, serial};
    }

    void Stop(Voice voice) override {
        if (Owns(voice)) Mix_HaltChannel(voice.slot);
    }

    void SetVolume(Voice voice, float volume) override {
        if (Owns(voice)) Mix_Volume(voice.slot, ToMixerVolume(volume));
    }

    bool IsPlaying(Voice voice) const override { return Owns(voice) && Mix_Playing(voice.slot) != 0; }

private:
    SdlMixerBackend() = default;

    struct Slot {
        uint64_t serial = 0;
        std::shared_ptr<const AudioClip> clip;  // kept while it may still play
    };
    struct Prepared {
        std::weak_ptr<const AudioClip> clip;
        std::vector<int16_t> pcm;  // the chunk's memory, interleaved stereo
        Mix_Chunk* chunk = nullptr;
    };

    static int ToMixerVolume(float volume) {
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    bool Owns(Voice v) const {
        return v.slot >= 0 && v.slot < static_cast<int>(slots_.size()) &&
               slots_[static_cast<size_t>(v.slot)].serial == v.serial;
    }

    void Grow(int channels) {
        Mix_AllocateChannels(channels);
        slots_.resize(static_cast<size_t>(channels));
    }

    int FreeChannel() {
        for (size_t c = 0; c < slots_.size(); ++c)
            if (!Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
        const int had = static_cast<int>(slots_.size());
        if (had >= kMostMixerChannels) return -1;
        Grow(std::min(had * 2, kMostMixerChannels));
        return had;
    }

    // Each clip is converted once, the first time it plays; a clip nobody holds any more is
    // not playing either (its slots hold it while it may), so its chunk is freed then.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        for (auto it = prepared_.begin(); it != prepared_.end();) {
            if (it->second.clip.expired()) {
                Mix_FreeChunk(it->second.chunk);
                it = prepared_.erase(it);
            } else {
                ++it;
            }
        }
        if (auto it = prepared_.find(clip.get()); it != prepared_.end()) return it->second.chunk;
        Prepared p;
        p.clip = clip;
        p.pcm.reserve(clip->samples.size() * kOutputChannels);
        for (float s : clip->samples) {
            const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
            for (int c = 0; c < kOutputChannels; ++c) p.pcm.push_back(v);
        }
        p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.pcm.data()),
                                    static_cast<Uint32>(p.pcm.size() * sizeof(int16_t)));
        if (!p.chunk) {
            Log::Warning("audio: '{0}' could not be prepared: {1}", clip->name, Mix_GetError());
            return nullptr;
        }
        Mix_Chunk* chunk = p.chunk;
        prepared_.emplace(clip.get(), std::move(p));
        return chunk;
    }

    std::vector<Slot> slots_;
    std::unordered_map<const AudioClip*, Prepared> prepared_;
};

}  // namespace

std::unique_ptr<AudioBackend> Audio::OpenDevice() {
    std::string error;
    if (auto backend = SdlMixerBackend::Open(error)) {
        Log::Info("audio: {0} on '{1}'", backend->name(), SDL_GetCurrentAudioDriver());
        return backend;
    }
    Log::Warning("audio: no sound device could be opened ({0}); the game plays silently", error);
    return MakeNullAudioBackend();
}

}  // namespace mobtown
