// One call returns every static of the game to its start, whatever the last game or test left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "game/core/ABTest.h"
#include "game/core/Game.h"
#include "game/core/GameView.h"
#include "game/core/Messenger.h"
#include "game/core/RoundControl.h"
#include "game/data/DataManager.h"
#include "game/data/GlobelRef.h"
#include "game/data/QualityManager.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneInstances.h"
#include "game/foundation/SingletonScene.h"
#include "game/platform/AdsController.h"
#include "game/platform/Platform.h"
#include "game/progression/GameStatistics.h"
#include "game/progression/SkinMaterials.h"
#include "game/round/GameStatics.h"
#include "game/world/RoomField.h"
#include "support/ScriptedHost.h"

namespace mobtown {
namespace {

// Dirties the game's statics through their public calls, resets them with ResetGameStatics and
// checks that they read as at the start. The main test is a table in which a row pairs a way to
// disturb a static with a way to recognise its starting value. The other two cover what a plain
// reset check cannot: materials that must survive or be made again, and a scene manager still
// alive when the reset comes.
struct Receiver {
    void OnGameStart() {}
};

// A round that does nothing: only where the views reach it matters here.
struct IdleRound : RoundControl {
    void RealStartGame() override {}
    void StartGame() override {}
    void StartBig() override {}
    void CreateNewGame() override {}
    void FinishIntermission() override {}
    void GainExtTime() override {}
    void GiveUpExtTime() override {}
    void ContinueAfterPause() override {}
    int GetStage() const override { return 1; }
};

// The generator's next draw equals a fresh one's of `seed`, without drawing from it.
bool StartsFrom(const Random& generator, uint64_t seed) {
    // Drawing from a copy leaves the shared generator where it was, which matters because the
    // check runs both before and after the reset.
    Random copy = generator;
    Random fresh(seed);
    // Four draws in a row are compared, so one chance match does not pass for the right seed.
    for (int i = 0; i < 4; ++i)
        if (copy.NextU32() != fresh.NextU32()) return false;
    return true;
}

// One row of the table. dirty must leave the static in a state for which atStart returns false,
// and atStart must not put it back itself, since it is called once before the reset and once
// after.
struct Static {
    const char* name;
    std::function<void()> dirty;
    std::function<bool()> atStart;
};

TEST(GameStatics, OneCallReturnsEveryStaticOfTheGameToItsStart) {
    // The receiver and the round are declared ahead of the table because its lambdas hold
    // references to them.
    Receiver receiver;
    IdleRound round;
    const Static statics[] = {
        {"the rules' generator, on the given seed", [] { Random::Rules().Seed(99); },
         [] { return StartsFrom(Random::Rules(), 42); }},
        {"the looks' generator", [] { Random::Looks().NextU32(); },
         [] { return StartsFrom(Random::Looks(), Random::kLooksSeed); }},
        {"the round's state", [] { Game::SetState(GameState::Running); },
         [] { return Game::State() == GameState::Ready; }},
        {"the round the views reach", [&] { RoundControl::SetCurrent(&round); },
         [] { return RoundControl::Current() == nullptr; }},
        {"the broadcaster's listeners",
         [&] { Messenger::AddListener(MsgType::GameStart, &receiver, &Receiver::OnGameStart); },
         [] { return !Messenger::HasEntry(MsgType::GameStart); }},
        {"the gameplay group and its host",
         [] {
             // With a host answering 0 the group is not B, as the dirty check below demands.
             // Reading B after the reset therefore shows that neither that host nor its answer was
             // kept.
             ABTest::SetHost([] { return 0; });
             ABTest::FunABType();
         },
         [] { return ABTest::FunABType() == ABType::B; }},
        {"the round progress the tuning values read",
         [] { GlobelRef::SetRoundProgressSource([] { return 0.7f; }); },
         [] { return GlobelRef::RoundProgress() == 0.0f; }},
        {"the camera rig's answers", [] { GameView::SetSources(nullptr, [] { return 0.5f; }); },
         [] { return GameView::SpeedRatio() == 0.0f; }},
        {"the round's statistics",
         [] {
             GameStatistics::KillComputer();
             GameStatistics::Convert();
             GameStatistics::ConvertOther();
             GameStatistics::SetSingleRoundMaxSize(40);
             GameStatistics::GameRoundSettlement(true);
         },
         [] {
             // This condition joins several values, so one disturbed counter is enough to count as
             // dirty, while the check after the reset needs the whole sum at 0 and the flag off.
             return GameStatistics::SingleRoundKillCount() + GameStatistics::SingleRoundConvert() +
                            GameStatistics::SingleRoundConvertOther() +
                            GameStatistics::SingleRoundMaxSize() ==
                        0 &&
                    !GameStatistics::No1WithoutKill();
         }},
        {"the day's clock", [] { GameStatistics::SetClock([] {
                                     // A year long past marks the fake clock; just the year is
                                     // compared, because the real clock's other fields change from
                                     // run to run.
                                     return LocalDateTime{1999, 1, 1};
                                 }); },
         [] { return GameStatistics::Now().year != 1999; }},
        {"the rooms' id counter", [] { RoomField::RoomFieldIDCounter = 12; },
         [] { return RoomField::RoomFieldIDCounter == 0; }},
        {"the host bridge: its host, the callbacks queued and the view that asked for a video",
         [] {
             // The host goes in first, then a callback is raised and left in the queue, then a
             // video is asked for with a type other than GainTime, the type expected after the
             // reset.
             ScriptedHost::Install();
             ScriptedHost::Raise("VideoAdsClosedCallBack");
             AdsController::PlayVideoAds(VideoADType::GainKey);
         },
         [] {
             return Platform::currentActivity() == nullptr && Platform::QueuedCallbacks() == 0 &&
                    Platform::videoADType() == VideoADType::GainTime;
         }},
        {"the quality tier", [] { QualityManager::SetCurrentQuality(Quality::Worst); },
         [] { return !QualityManager::hasInit(); }},
        {"the data tables", [] { DataManager::LoadData(); }, [] { return !DataManager::IsLoaded(); }},
        {"the number texts", [] { GameUtility::NumberToString(700); },
         [] { return !GameUtility::HasInit() && GameUtility::CachedCount() == 0; }},
    };
    // The whole table is dirtied before anything is checked, so a single reset has to undo
    // everything together, including what one row may do to another's static.
    for (const Static& s : statics) s.dirty();
    // Without this pass a row whose dirty step had stopped working would go on passing, since its
    // static would be at the start anyway.
    for (const Static& s : statics)
        EXPECT_FALSE(s.atStart()) << s.name << " is not dirty: the case shows nothing";
    // The seed is the 42 that the first row compares with; the looks' generator goes back to its
    // own constant seed instead.
    ResetGameStatics(42);
    for (const Static& s : statics) EXPECT_TRUE(s.atStart()) << s.name;
}

TEST(GameStatics, AFreshGameForgetsTheMaterialsMadeFromTheCataloguesButKeepsTheContentsOwn) {
    // Counts the calls to the source, which tells a material found again from one made again.
    int made = 0;
    SkinMaterials::Clear();
    SkinMaterials::SetSource([&made](std::string_view name) {
        ++made;
        return std::make_shared<Material>(Color::White(), std::string(name));
    });
    auto registered = std::make_shared<Material>(Color::White(), "SkinMat/Sun");
    SkinMaterials::Register("SkinMat/Sun", registered);
    // No material of this name is registered, so the lookup goes to the source and the count
    // becomes 1.
    ASSERT_NE(SkinMaterials::Find("SkinMat/Rose"), nullptr);
    ASSERT_EQ(made, 1);

    ResetGameStatics();
    // Comparing the shared pointers demands the very object registered above, not an equal copy.
    EXPECT_EQ(SkinMaterials::Find("SkinMat/Sun"), registered);
    EXPECT_NE(SkinMaterials::Find("SkinMat/Rose"), nullptr);
    EXPECT_EQ(made, 2) << "the made material is made again, from the catalogues loaded again";
    SkinMaterials::Clear();
}

// The smallest possible scene-wide manager: it exists so that SceneInstances has one live instance
// to count.
class LeftoverManager : public SingletonScene<LeftoverManager> {};

TEST(GameStatics, AManagerOfTheLastGameSceneStillAliveIsABug) {
    // Held by pointer so the test can destroy the scene at a chosen moment, after the reset has
    // met the live manager.
    auto scene = std::make_unique<Scene>();
    scene->CreateGameObject("manager")->AddComponent<LeftoverManager>();
    ASSERT_EQ(SceneInstances::Live(), 1);
    // The outcome depends on the build. Where a failed check is fatal, the reset runs in the death
    // test's child process and this process goes on unharmed; otherwise the complaint is logged
    // and the reset continues.
    if constexpr (kChecksAreFatal) {
        EXPECT_DEATH(ResetGameStatics(), "scene-wide instance");
    } else {
        // A state other than Ready makes the last check of this branch meaningful.
        Game::SetState(GameState::Running);
        LogCapture log;
        ResetGameStatics();
        EXPECT_TRUE(log.Contains("1 scene-wide instance(s) of the last game scene")) << log.Text();
        EXPECT_EQ(Game::State(), GameState::Ready) << "the rest is reset all the same";
    }
    // Destroying the scene takes the manager with it and brings the count back to 0, so later
    // tests can reset without a complaint.
    scene.reset();
    EXPECT_EQ(SceneInstances::Live(), 0);
}

}  // namespace
}  // namespace mobtown
