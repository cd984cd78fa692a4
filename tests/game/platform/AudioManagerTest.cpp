// The audio manager's rules on the silent device: effects on reused sources that grow to the
// most heard at once and are switched off when idle, the two switches in the store, the music
// looping at its loud volume and lowered and raised over time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/store/Settings.h"
#include "game/data/DataManager.h"
#include "game/platform/AudioManager.h"
#include "game/round/GameController.h"
#include "game/round/GameStatics.h"
#include "support/AllocationCounter.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

namespace fs = std::filesystem;

// Runs the manager in a bare scene on the silent device, where sounds still start, last and end
// with the scene's frames but are not heard. Sources() gives the effects' sources and Music() the
// separate one for the music.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        Audio::Install(nullptr);
        Time::Reset();
        ResetGameStatics();
    }
    void TearDown() override {
        // The scene goes first, while the data its objects use is still in place. The rest undoes
        // what single tests change: one leaves the clock stopped and another points the resources
        // at a scratch folder. The statics are reset last, so nothing read from there stays for
        // the next test.
        scene.reset();
        Time::SetTimeScale(1);
        Resources::SetRoot({});
        ResetGameStatics();
    }
    // Creates the manager at the first use and not in SetUp, so a test can first change the data
    // it reads, or set `audio` to a manager of its own.
    AudioManager& Manager() {
        if (!audio) audio = scene->CreateGameObject("Audio")->AddComponent<AudioManager>();
        return *audio;
    }
    // Rounded to whole frames, so that a product such as 1.1 times the frame rate, which may land
    // just under a whole number, does not lose one.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(std::lround(s * Time::kFrameRate)); i < n; ++i)
            scene->RunFrame(Time::kHeadlessDelta);
    }
    // Returns a copy of the list, so tests ask again after each sound to see sources added since.
    // The pointers in it stay the same when a source is reused.
    std::vector<AudioSource*> Sources() { return Manager().AudioSources(); }
    static int Playing(const std::vector<AudioSource*>& sources) {
        return static_cast<int>(
            std::count_if(sources.begin(), sources.end(), [](auto* s) { return s->isPlaying(); }));
    }
    AudioSource& Music() { return *Manager().BGMAudioSource.Get(); }

    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, AnEffectPlaysAtItsTableVolumeOrTheOneGivenAndASourceIsReusedOnceQuiet) {
    Manager().PlaySound(SoundType::Kill);
    ASSERT_EQ(Sources().size(), 1u);
    AudioSource* first = Sources()[0];
    EXPECT_TRUE(first->isPlaying());
    ASSERT_NE(first->clip, nullptr);
    EXPECT_EQ(first->clip->name, "kill");
    EXPECT_FALSE(first->loop);
    EXPECT_FLOAT_EQ(first->volume(), DataManager::SoundData()->GetSoundClip(SoundType::Kill)->defaultVolume);

    // The volume given replaces the table's for this one sound. A second source is needed because
    // no time has passed and the first is still busy.
    Manager().PlaySound(SoundType::CollectCoin, 0.3f);
    ASSERT_EQ(Sources().size(), 2u) << "the first still plays";
    EXPECT_EQ(Sources()[1]->clip->name, "coin");
    EXPECT_FLOAT_EQ(Sources()[1]->volume(), 0.3f);

    Seconds(1);  // both have ended; the idle check has not come round yet
    Manager().PlaySound(SoundType::GroupGrow);
    EXPECT_EQ(Sources().size(), 2u);
    // Both sources are quiet by now, and the search takes the first in the list. The list stays at
    // two.
    EXPECT_EQ(Sources()[0]->clip->name, "grow") << "the first quiet source is taken";
    EXPECT_EQ(Manager().PlayCount(SoundType::Kill), 1);
}

TEST_F(AudioManagerTest, ThreeEffectsAtOnceTakeThreeSourcesWhichAreSwitchedOffWhenIdleAndReused) {
    // The same sound twice in one frame takes two sources; the second request does not restart the
    // first.
    for (SoundType t : {SoundType::Kill, SoundType::Kill, SoundType::LevelUp}) Manager().PlaySound(t);
    ASSERT_EQ(Sources().size(), 3u);
    EXPECT_EQ(Playing(Sources()), 3);

    Seconds(1.4f);  // the longest, the level-up fanfare, has ended
    EXPECT_EQ(Playing(Sources()), 0);
    for (AudioSource* s : Sources()) EXPECT_TRUE(s->enabled()) << "not yet switched off";
    // 3.4 s in all since the sounds began. They were quiet but still on at 1.4 s, so the idle
    // check has come round in between.
    Seconds(2.0f);
    for (AudioSource* s : Sources()) EXPECT_FALSE(s->enabled()) << "switched off by the idle check";

    // The same load again, now with every source switched off. A switched-off source counts as
    // free and is switched on again, so no fourth is made.
    for (SoundType t : {SoundType::Kill, SoundType::Kill, SoundType::LevelUp}) Manager().PlaySound(t);
    EXPECT_EQ(Sources().size(), 3u) << "the list grows only to the most heard at once";
    EXPECT_EQ(Playing(Sources()), 3);
    for (AudioSource* s : Sources()) EXPECT_TRUE(s->enabled());
}

TEST_F(AudioManagerTest, AnEffectOnAQuietSourceAllocatesNothing) {
    // Sounds are played from contact hooks, inside the physics step, thousands of frames a round.
    Manager().PlaySound(SoundType::Kill);
    // Played at the same time as the first, so two sources exist before anything is measured;
    // making a source may allocate, reusing one may not.
    Manager().PlaySound(SoundType::GroupGrow);
    Seconds(1);  // both quiet, still switched on
    EXPECT_EQ(testing::AllocationsDuring([&] { Manager().PlaySound(SoundType::GroupGrow); }), 0);
    Seconds(4);  // switched off by the idle check
    // The second way to reuse a source: this one must also be switched on again, and that may not
    // allocate either. The first measurement took a source that was quiet but still on.
    EXPECT_EQ(testing::AllocationsDuring([&] { Manager().PlaySound(SoundType::Kill); }), 0);
    EXPECT_EQ(Sources().size(), 2u);
}

TEST_F(AudioManagerTest, WithEffectsSwitchedOffNothingIsHeardButASourceIsStillTakenAndSwitchedOn) {
    Manager().PlaySound(SoundType::Kill);
    Seconds(4);
    ASSERT_FALSE(Sources()[0]->enabled());

    // Set only after the source has been switched off for being idle, so finding it on again below
    // can only come from the request made while effects are off.
    AudioManager::SetSoundOn(false);
    Manager().PlaySound(SoundType::Kill);
    ASSERT_EQ(Sources().size(), 1u);
    EXPECT_TRUE(Sources()[0]->enabled()) << "taken and switched on";
    EXPECT_FALSE(Sources()[0]->isPlaying());
    // Counts requests and not sounds heard: one was played, one was silent, and both are in the 2.
    EXPECT_EQ(Manager().PlayCount(SoundType::Kill), 2);
}

TEST_F(AudioManagerTest, TheSwitchesAreKeptInTheStoreAndOnlyAStoredOneIsOn) {
    EXPECT_TRUE(AudioManager::SoundOn()) << "on by default";
    EXPECT_TRUE(AudioManager::MusicOn());
    AudioManager::SetSoundOn(false);
    AudioManager::SetMusicOn(false);
    // The fallback of -1 is neither stored value, so a switch that was never written would fail
    // here and not pass for off.
    EXPECT_EQ(Settings::GetInt(AudioManager::SoundOnKey, -1), 0);
    EXPECT_EQ(Settings::GetInt(AudioManager::MusicOnKey, -1), 0);
    EXPECT_FALSE(AudioManager::SoundOn());
    AudioManager::SetMusicOn(true);
    EXPECT_EQ(Settings::GetInt("MusicOn", -1), 1);
    EXPECT_TRUE(AudioManager::MusicOn());
    // Any number but 1 reads as off, so 2 does not count as "not zero".
    Settings::SetInt("SoundOn", 2);
    EXPECT_FALSE(AudioManager::SoundOn()) << "true only when it holds 1";
}

TEST_F(AudioManagerTest, TheMusicLoopsAtItsLoudVolumeOnlyWhileSwitchedOn) {
    const SoundData& table = *DataManager::SoundData();
    Manager().PlayBGM();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop);
    EXPECT_EQ(Music().bus, AudioBus::Music);
    EXPECT_EQ(Music().clip->name, table.bgmClip);
    EXPECT_FLOAT_EQ(Music().volume(), table.MaxVolume);
    // Longer than the clip, so music that did not loop would have ended by now.
    Seconds(30);
    EXPECT_TRUE(Music().isPlaying()) << "past the clip's length";
    Manager().StopBGM();
    EXPECT_FALSE(Music().isPlaying());

    // Switched off after the music was stopped, so this tests that PlayBGM() refuses to start, not
    // that the switch silences music already playing.
    AudioManager::SetMusicOn(false);
    Manager().PlayBGM();
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_TRUE(Sources().empty()) << "the music has its own source";
}

TEST_F(AudioManagerTest, TheMusicIsLoweredOverOneSecondAndRaisedOverTwoInRealTime) {
    const SoundData& table = *DataManager::SoundData();
    // Taken from the table so that the test holds when its volumes are changed. The middle is
    // where an even fade must be at half its time.
    const float loud = table.MaxVolume, low = table.MinVolume, middle = (loud + low) / 2;
    Manager().PlayBGM();
    Manager().BGMVolumeMin();
    // Stopped after the fade has begun. From here on only real time moves, so reaching the middle
    // after half a second shows which clock the fade follows.
    Time::SetTimeScale(0);  // a paused round: the music still fades
    Seconds(0.5f);
    EXPECT_NEAR(Music().volume(), middle, 1e-3f);
    // 1.1 s in all, past the end of the one-second fade, so the volume must be exactly the low one
    // and no longer merely near it.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Music().volume(), low);

    Manager().BGMVolumeMax();
    Seconds(1);
    EXPECT_NEAR(Music().volume(), middle, 1e-3f) << "halfway through its two seconds";
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(Music().volume(), loud);

    // With no duration the volume is 0.1 before any frame runs, and 0.7 is not seen. The second
    // that follows shows that no fade is left running to move it again.
    Manager().VolumeTweenTo(0.7f, 0.1f, 0);
    EXPECT_FLOAT_EQ(Music().volume(), 0.1f) << "a change of no duration is made at once";
    Seconds(1);
    EXPECT_FLOAT_EQ(Music().volume(), 0.1f);
}

TEST_F(AudioManagerTest, TheEliminationOfThePlayersCrowdIsHeardAndRaisesTheMusicAgain) {
    Manager().PlayBGM();
    // Lowered all the way first; at the loud volume a raise could not be told from doing nothing.
    Manager().BGMVolumeMin();
    Seconds(1.1f);
    scene->CreateGameObject("GameController")->AddComponent<GameController>()->GameOver("Rival");
    EXPECT_EQ(Manager().PlayCount(SoundType::Dead), 1);
    EXPECT_EQ(Playing(Sources()), 1);
    EXPECT_EQ(Sources()[0]->clip->name, "dead");
    // Just over the two seconds that raising the music takes.
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(Music().volume(), DataManager::SoundData()->MaxVolume);
}

TEST_F(AudioManagerTest, VolumeChangesDoNothingWhileNoMusicPlays) {
    const float before = Music().volume();
    Manager().BGMVolumeMin();
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Music().volume(), before);
    // The first half had no music because none was started; here it is started but refused by the
    // switch. Both must leave the volume as it was, with a fade and with a direct change.
    AudioManager::SetMusicOn(false);
    Manager().PlayBGM();
    Manager().BGMVolumeMax();
    Manager().VolumeTweenTo(0.2f, 0);
    EXPECT_FLOAT_EQ(Music().volume(), before);
}

TEST_F(AudioManagerTest, AMusicSourceSetBeforeTheManagerWakesIsKept) {
    GameObject* go = scene->CreateGameObject("Radio");
    // An inactive object keeps the manager from waking when it is added, which leaves time to set
    // its music source. Switching the object on wakes it, and it must then use that source and not
    // make its own.
    go->SetActive(false);
    AudioSource* radio = go->AddComponent<AudioSource>();
    // Stored in the fixture's field, so Manager() returns this one and does not create a second.
    audio = go->AddComponent<AudioManager>();
    audio->BGMAudioSource = radio;
    go->SetActive(true);
    Manager().PlayBGM();
    EXPECT_EQ(Manager().BGMAudioSource.Get(), radio);
    EXPECT_TRUE(radio->isPlaying());
}

// A table without a kill sound, and a coin recipe that is refused.
class AudioManagerOnBrokenData : public AudioManagerTest {
protected:
    // Works on a scratch copy of the assets, so the shipped files are not touched. The root is
    // moved last, when both files are already changed, and no manager exists yet that could have
    // read the good data.
    void SetUp() override {
        AudioManagerTest::SetUp();
        fs::copy(fs::path(MOBTOWN_ASSETS_DIR), scratch.Path() / "assets", fs::copy_options::recursive);
        const fs::path table = scratch.Path() / "assets" / "Data" / "Sound.json";
        nlohmann::json j = nlohmann::json::parse(std::ifstream(table));
        auto& clips = j["soundClips"];
        // Erasing moves the next entry into this place, so the index steps back to look at it too.
        // At entry 0 the unsigned index wraps round and the loop's increment brings it back to 0.
        // Every entry of the type is removed, not just the first.
        for (size_t i = 0; i < clips.size(); ++i)
            if (clips[i]["soundType"] == static_cast<int>(SoundType::Kill)) clips.erase(i--);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it. The recipe below has a length but no layers, which is
        // what gets it refused.
        std::ofstream(table) << j.dump(2);
        std::ofstream(scratch.Path() / "assets" / "Sounds" / "coin.json") << R"({"length": 0.2})";
        Resources::SetRoot(scratch.Path() / "assets");
    }
    testing::ScratchFolder scratch{"audio"};
};

TEST_F(AudioManagerOnBrokenData, ATypeWithoutAClipPlaysNothingAndEachRequestIsLogged) {
    LogCapture log;
    // Waking the manager is enough to log the refused recipe, so the clips are prepared then and
    // not at the first request.
    Manager();
    EXPECT_TRUE(log.Contains("Sounds/coin.json: layers: a recipe needs at least one layer or track"))
        << log.Text();
    // Emptied before each request, so the message found afterwards belongs to that request. The
    // second one must log again: a missing clip is not reported just once.
    log.Clear();
    Manager().PlaySound(SoundType::Kill);
    EXPECT_TRUE(log.Contains("没有对应的 sound clip"));
    log.Clear();
    Manager().PlaySound(SoundType::Kill, 0.5f);
    EXPECT_TRUE(log.Contains("没有对应的 sound clip")) << "once more for the second request";
    // This type still has its entry in the table, but its recipe was refused. It ends like the
    // type with no entry: no clip, and no source taken.
    Manager().PlaySound(SoundType::CollectCoin);
    EXPECT_TRUE(Sources().empty()) << "no source is taken for a sound that has no clip";
    Manager().PlaySound(SoundType::GroupGrow);
    EXPECT_EQ(Playing(Sources()), 1) << "the others play";
}

}  // namespace
}  // namespace mobtown
