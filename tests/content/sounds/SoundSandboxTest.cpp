// The sound sandbox plays every sound type once, in order, over the music, then ends the run
// unless the run has a length of its own.
#include <gtest/gtest.h>

#include "content/scenarios/SoundSandbox.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "game/platform/AudioManager.h"
#include "game/round/GameStatics.h"

namespace mobtown::content {
namespace {

// Steps the sound sandbox through game time with no audio device installed, and follows it by the
// audio manager's play counts and the app's quit request. The scene is built by the sandbox
// itself, so a test only lets time pass and looks. Both the quit request and the game statics are
// shared by the whole process and are cleared between tests.
class SoundSandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::Install(nullptr);
        Time::Reset();
        App::ClearQuitRequest();
    }
    void TearDown() override {
        // The scene goes first, so its objects are destroyed while the statics they may use are
        // still there.
        scene.reset();
        App::ClearQuitRequest();
        ResetGameStatics();
    }
    void Seconds(float s) {
        // The seconds are cut down to whole frames, so a part of a frame is dropped.
        for (int i = 0; i < static_cast<int>(s * Time::kFrameRate); ++i)
            scene->RunFrame(Time::kHeadlessDelta);
    }
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

TEST_F(SoundSandboxTest, EverySoundTypeIsPlayedOnceInOrderOverTheMusicAndThenTheRunEnds) {
    BuildSoundSandbox(*scene, AppOptions{});
    AudioManager& audio = *AudioManager::Instance();
    EXPECT_TRUE(audio.BGMAudioSource->isPlaying());
    const int types = DataEnumCount(SoundType{});
    Seconds(kSoundTourGap / 2);  // the checks fall halfway between two sounds
    // Check t comes 1.5 + t gaps after the start, so sound t is due by then and sound t + 1 is
    // not. Going through all types each time also catches a sound played early or twice.
    for (int t = 0; t < types; ++t) {
        Seconds(kSoundTourGap);
        for (int u = 0; u < types; ++u)
            EXPECT_EQ(audio.PlayCount(static_cast<SoundType>(u)), u <= t ? 1 : 0)
                << "after " << t + 1 << " gaps, sound type " << u;
    }
    Seconds(kSoundTourGap);
    EXPECT_FALSE(App::QuitRequested()) << "the music alone, for one more gap";
    Seconds(kSoundTourGap);
    EXPECT_TRUE(App::QuitRequested());
}

TEST_F(SoundSandboxTest, ARunOfAGivenLengthIsNotEndedByTheTour) {
    AppOptions options;
    options.frames = 10000;
    BuildSoundSandbox(*scene, options);
    // The tour alone would have asked to quit by 2.5 gaps after the number of types, so three
    // extra gaps go past that point.
    Seconds(kSoundTourGap * (DataEnumCount(SoundType{}) + 3));
    EXPECT_FALSE(App::QuitRequested());
}

}  // namespace
}  // namespace mobtown::content
