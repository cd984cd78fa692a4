/*
 * Plays no sound but tracks what would be playing. Start stamps a slot with a serial, the current
 * time and the clip's length, and IsPlaying compares these with the clock when asked, so nothing
 * has to run between frames.
 */
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"

namespace mobtown {
namespace {

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool audible() const override { return false; }

    Voice Start(std::shared_ptr<const AudioClip> clip, float, bool loop, uint64_t serial) override {
        if (!clip) return {};
        // Takes the first slot whose sound has ended or was stopped, and grows the list only when
        // all are busy.
        size_t slot = 0;
        while (slot < slots_.size() && IsPlaying({static_cast<int>(slot), slots_[slot].serial})) ++slot;
        if (slot == slots_.size()) slots_.emplace_back();
        slots_[slot] = {serial, Time::realtimeSinceStartup(), loop ? -1.0 : clip->length()};
        return {static_cast<int>(slot), serial};
    }

    void Stop(Voice voice) override {
        // Serial 0 marks a free slot, which Find never matches.
        if (Slot* s = Find(voice)) s->serial = 0;
    }

    void SetVolume(Voice, float) override {}

    bool IsPlaying(Voice voice) const override {
        const Slot* s = Find(voice);
        if (!s) return false;
        const double now = Time::realtimeSinceStartup();
        // A clock set back (a new run in the same program) restarts the count from there.
        if (now < s->started) s->started = now;
        return s->length < 0 || now - s->started < s->length;
    }

private:
    struct Slot {
        uint64_t serial = 0;
        // Mutable because the const IsPlaying moves it when the clock has gone back.
        mutable double started = 0;
        double length = 0;  // seconds; below 0 while looping
    };
    const Slot* Find(Voice v) const {
        if (v.slot < 0 || v.slot >= static_cast<int>(slots_.size())) return nullptr;
        const Slot& s = slots_[static_cast<size_t>(v.slot)];
        // A slot reused by a later sound carries another serial, so the old voice finds nothing.
        return s.serial != 0 && s.serial == v.serial ? &s : nullptr;
    }
    Slot* Find(Voice v) { return const_cast<Slot*>(std::as_const(*this).Find(v)); }

    std::vector<Slot> slots_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace mobtown
