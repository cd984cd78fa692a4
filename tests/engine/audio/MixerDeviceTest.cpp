// The SDL_mixer device on SDL's dummy driver (no sound card needed): voices play, stop, end,
// outnumber the first channels, and a device that cannot open leaves the game silent, once said.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "FlatClip.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace mobtown {
namespace {

class MixerDevice : public ::testing::Test {
protected:
    // SDL reads this variable when its audio starts, so it has to be set before a test calls
    // OpenDevice.
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override {
        // Replaces the device while the driver variable is still set, so no SDL device is carried
        // into the next test.
        Audio::Install(nullptr);
        ::unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(MixerDevice, OpensAndPlaysStopsAndEndsVoices) {
    LogCapture log;
    Audio::Install(Audio::OpenDevice());
    // Stops the test here if the silent device was installed instead, since the checks below are
    // about real mixer channels.
    ASSERT_STREQ(Audio::Backend().name(), "SDL_mixer") << log.Text();
    EXPECT_TRUE(log.Contains("audio: SDL_mixer on 'dummy'"));

    // Looped, so the voice cannot run out and only Stop can explain it no longer playing.
    Voice held = Audio::Start(testing::FlatClip(0.5), 1, true, AudioBus::Effects);
    EXPECT_TRUE(Audio::IsPlaying(held));
    Audio::Stop(held);
    EXPECT_FALSE(Audio::IsPlaying(held));

    // The dummy driver consumes sound in real time: a short tone ends within moments.
    Voice shortTone = Audio::Start(testing::FlatClip(0.05), 1, false, AudioBus::Effects);
    EXPECT_TRUE(Audio::IsPlaying(shortTone));
    // The wait ends as soon as the tone does; the three seconds only keep a stuck voice from
    // hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (Audio::IsPlaying(shortTone) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(Audio::IsPlaying(shortTone));
}

TEST_F(MixerDevice, MoreVoicesThanTheFirstChannelsAllPlayAndAReusedChannelIsNotTheOldVoice) {
    Audio::Install(Audio::OpenDevice());
    ASSERT_STREQ(Audio::Backend().name(), "SDL_mixer");
    auto clip = testing::FlatClip(1);
    std::vector<Voice> voices;
    voices.reserve(40);
    // SDL_mixer starts with 8 channels, so 40 looping voices force it to allocate more. They are
    // checked only once all have started, which would show a later start taking an earlier voice's
    // channel.
    for (int i = 0; i < 40; ++i) voices.push_back(Audio::Start(clip, 0.1f, true, AudioBus::Effects));
    for (const Voice& v : voices) EXPECT_TRUE(Audio::IsPlaying(v)) << "slot " << v.slot;

    Audio::Stop(voices[3]);
    Voice next = Audio::Start(clip, 0.1f, true, AudioBus::Effects);
    EXPECT_EQ(next.slot, voices[3].slot) << "the freed channel is taken again";
    // Both handles now name the same slot, so the slot alone cannot decide whether a voice is
    // playing; the old handle must stay dead.
    EXPECT_FALSE(Audio::IsPlaying(voices[3]));
    Audio::Stop(voices[3]);
    EXPECT_TRUE(Audio::IsPlaying(next)) << "stopping the old voice leaves the new one";
}

TEST_F(MixerDevice, ADeviceThatCannotOpenGivesTheSilentOneAndOneLineSayingSo) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing begins before the device is opened, because the line about the failure is logged
    // during that step.
    LogCapture log;
    Audio::Install(Audio::OpenDevice());
    EXPECT_STREQ(Audio::Backend().name(), "null");
    EXPECT_TRUE(log.Contains("audio: no sound device could be opened")) << log.Text();
    EXPECT_TRUE(log.Contains("the game plays silently"));
    // Each log line ends in a newline, so one newline means the failure was reported once.
    EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << log.Text();

    Voice v = Audio::Start(testing::FlatClip(0.2), 1, false, AudioBus::Effects);
    EXPECT_TRUE(Audio::IsPlaying(v)) << "the silent device keeps the playing state";
}

}  // namespace
}  // namespace mobtown
