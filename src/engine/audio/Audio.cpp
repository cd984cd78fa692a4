/*
 * Passes sounds to the one installed backend, scaling their volume by the bus gain on the way.
 * Each start takes the next number from a running count, and Install notes where the new device's
 * numbers begin, so later calls with an older voice stop here.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

namespace mobtown {
namespace {

// Built on first use, so a backend is there even when Install was never called.
std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = MakeNullAudioBackend();
    return backend;
}

float gains[2] = {1, 1};
// Serials count across devices, so a voice of an older device never matches one of the new.
uint64_t lastSerial = 0;
uint64_t firstSerialOfDevice = 1;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void Audio::Install(std::unique_ptr<AudioBackend> backend) {
    Installed().reset();  // one device open at a time
    Installed() = backend ? std::move(backend) : MakeNullAudioBackend();
    // If 7 was the last serial given out, the new device's voices begin at 8, and 7 or lower is
    // ignored.
    firstSerialOfDevice = lastSerial + 1;
}

AudioBackend& Audio::Backend() { return *Installed(); }

void Audio::SetBusGain(AudioBus bus, float gain) { gains[static_cast<int>(bus)] = Clamp01(gain); }
float Audio::BusGain(AudioBus bus) { return gains[static_cast<int>(bus)]; }

Voice Audio::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop, AudioBus bus) {
    if (!clip || clip->samples.empty()) return {};
    return Backend().Start(std::move(clip), Clamp01(volume) * BusGain(bus), loop, ++lastSerial);
}

void Audio::Stop(Voice voice) {
    // A default voice has serial 0, below any device's first, so it is ignored too.
    if (voice.serial >= firstSerialOfDevice) Backend().Stop(voice);
}

void Audio::SetVolume(Voice voice, float volume, AudioBus bus) {
    if (voice.serial >= firstSerialOfDevice) Backend().SetVolume(voice, Clamp01(volume) * BusGain(bus));
}

bool Audio::IsPlaying(Voice voice) {
    return voice.slot >= 0 && voice.serial >= firstSerialOfDevice && Backend().IsPlaying(voice);
}

}  // namespace mobtown
