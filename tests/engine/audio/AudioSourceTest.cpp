// Audio sources on the null device: a sound plays for its clip's length in frame time, loops
// until stopped, stops when its source is switched off, and a new device forgets the old voices.
#include <gtest/gtest.h>

#include "FlatClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace mobtown {
namespace {

// Remembers the volume each start was given.
class RecordingBackend final : public AudioBackend {
public:
    // Keeps a reference, so the caller's vector has to exist for as long as volumes are being
    // recorded.
    explicit RecordingBackend(std::vector<float>& volumes) : volumes_(volumes) {}
    const char* name() const override { return "recording"; }
    Voice Start(std::shared_ptr<const AudioClip>, float volume, bool, uint64_t serial) override {
        volumes_.push_back(volume);
        // Every voice gets slot 0, and the serial passed in goes back unchanged as the other half
        // of the handle.
        return {0, serial};
    }
    // Records nothing and leaves the vector alone: the vector is a local of the test body, already
    // gone when TearDown swaps this backend out.
    void Stop(Voice) override {}
    void SetVolume(Voice, float volume) override { volumes_.push_back(volume); }
    // Voices here never end by themselves, so a volume change after Play still has a live voice to
    // reach.
    bool IsPlaying(Voice) const override { return true; }

private:
    std::vector<float>& volumes_;
};

// Each test gets its own scene with one source on "Speaker". The clock, the installed device and
// the bus gains are static and outlive a test, so SetUp and TearDown put them back.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Audio::Install(nullptr);
        source = scene.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        // The volume test halves this gain; left at 0.5 it would carry over into later tests.
        Audio::SetBusGain(AudioBus::Music, 1);
        Audio::Install(nullptr);
    }
    // Steps the scene by the fixed headless delta, so playing time is counted in frames and does
    // not depend on how fast the test runs.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(Time::kHeadlessDelta);
    }
    Scene scene;
    // Owned by the scene; SetUp fills it in again for each test.
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ASoundPlaysForItsClipsLengthOfFrames) {
    source->clip = testing::FlatClip(0.5);  // 15 frames
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The boundary is checked from both sides: still playing after 14 of the 15 frames, ended on
    // the 15th.
    Frames(14);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "played again from its start";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingSoundPlaysUntilStopped) {
    source->clip = testing::FlatClip(0.1);
    source->loop = true;
    source->Play();
    // At 30 frames a second the 0.1 second clip lasts 3 frames, so 100 frames take it round more
    // than thirty times.
    Frames(100);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnASwitchedOffSource) {
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "no clip";
    source->clip = std::make_shared<AudioClip>();
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "an empty clip";

    source->clip = testing::FlatClip(1);
    source->SetEnabled(false);
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("a switched-off source on 'Speaker' cannot play"));
}

TEST_F(AudioSourceTest, SwitchingASourceOffOrDestroyingItStopsItsSound) {
    source->clip = testing::FlatClip(1);
    source->loop = true;
    source->Play();
    source->SetEnabled(false);
    // Switching on again must not resume the sound. The clip loops, so only the switch-off can
    // have ended it.
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying()) << "off and on again: stopped";

    // Another source plays in its own slot; one that is destroyed stops its sound.
    AudioSource* other = source->gameObject().AddComponent<AudioSource>();
    other->clip = source->clip;
    other->loop = true;
    source->Play();
    other->Play();
    scene.Destroy(other);
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "its object switched off";
}

TEST_F(AudioSourceTest, ANewDeviceForgetsTheVoicesOfTheOldOne) {
    source->clip = testing::FlatClip(1);
    source->loop = true;
    source->Play();
    Audio::Install(nullptr);
    EXPECT_FALSE(source->isPlaying());
    // The new device's first voice lands in the slot the old voice had; it is not the old one.
    AudioSource* other = source->gameObject().AddComponent<AudioSource>();
    other->clip = source->clip;
    other->Play();
    EXPECT_TRUE(other->isPlaying());
    EXPECT_FALSE(source->isPlaying());
    source->Stop();
    EXPECT_TRUE(other->isPlaying()) << "stopping a forgotten voice leaves the new one alone";
}

TEST_F(AudioSourceTest, VolumesAreClampedAndScaledByTheirBus) {
    std::vector<float> volumes;
    Audio::Install(std::make_unique<RecordingBackend>(volumes));
    source->clip = testing::FlatClip(1);
    source->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(source->volume(), 1);
    source->Play();
    source->SetVolume(-1);
    EXPECT_FLOAT_EQ(source->volume(), 0);
    source->SetVolume(0.5f);
    Audio::SetBusGain(AudioBus::Music, 0.5f);
    source->bus = AudioBus::Music;
    source->Play();
    source->SetVolume(0.8f);
    // Traced: 1.7 clamps to 1 and is first heard at Play; -1 gives 0; then 0.5. The gain change
    // adds no entry, as the source is not yet on Music. The second Play gives 0.5 * 0.5 = 0.25,
    // and the last change 0.8 * 0.5 = 0.4.
    EXPECT_EQ(volumes, (std::vector<float>{1, 0, 0.5f, 0.25f, 0.4f}));
}

}  // namespace
}  // namespace mobtown
