// Once a first round has been played, the frames of the next round allocate nothing on either
// physics backend: the game scene as `mobtown --headless --autoplay --host none` plays it, in the
// town at its normal crowd sizes. What may allocate is what happens rarely and says so: a member
// or a body made because the crowds outgrew every round before (the pools grow), a crowd's
// drawing scratch and culling slots growing with it, more instanced drawing in a frame than ever
// before (more crowds in view at once), more conversion bursts at once than ever before (their
// pool grows), one more sound at once than ever before, a line written to the log (its text is
// kept to count repeats), a settings key's first entry.
// Allocations of the libraries that go to malloc directly (Box2D, SQLite) are not counted here;
// bench/round_bench counts those too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/autoplay/AutoplayGame.h"
#include "content/autoplay/RoundReport.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderRegistry.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/Settings.h"
#include "game/core/Game.h"
#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"
#include "game/platform/AudioManager.h"
#include "game/round/GameStatics.h"
#include "game/ui/effects/ConvertFXFactory.h"
#include "support/AllocationCounter.h"

namespace mobtown {
namespace {

/// What grows only when play reaches a size it never had before: the pools of members and
/// bodies, each crowd's drawing scratch and culling slots, the frame's instanced drawing, the
/// conversion bursts' pool, the sound sources. Rise() tells whether any of them rose since it was
/// last asked: such a frame may allocate.
class HighMarks {
public:
    explicit HighMarks(Scene& scene) : drawing_(scene.Extension<RenderRegistry>()) {}

    bool Rise() {
        std::vector<size_t> now;
        now.reserve(marks_.size());
        if (const LooterManager* crowds = LooterManager::Instance()) {
            // Members handed out is no mark: members recycled in play go on counting.
            now.push_back(static_cast<size_t>(crowds->MadeAgentCount()));
            now.push_back(
                static_cast<size_t>(crowds->PhysicsMountPointCount + crowds->PooledMountPointCount()));
            for (const LooterBellWether* leader : crowds->BellWethers) {
                now.push_back(leader ? leader->trsMat.capacity() : 0);
                now.push_back(leader ? static_cast<size_t>(leader->cullingCtl.slotCount()) : 0);
            }
        }
        now.push_back(drawing_.batches.capacity());
        now.push_back(drawing_.matrices.capacity());
        if (const AudioManager* audio = AudioManager::Instance()) now.push_back(audio->AudioSourceCount());
        if (const ConvertFXFactory* bursts = ConvertFXFactory::Instance())
            now.push_back(static_cast<size_t>(bursts->madeCount()));
        bool rose = now.size() != marks_.size();
        marks_.resize(now.size());
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] > marks_[i]) {
                marks_[i] = now[i];
                rose = true;
            }
        return rose;
    }

private:
    const RenderRegistry& drawing_;
    std::vector<size_t> marks_;
};

/// The in-memory store, telling when a write makes a key's first entry (that entry allocates).
class FirstWrites final : public SettingsStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        return store_.GetInt(key, defaultValue);
    }
    void SetInt(std::string_view key, int32_t value) override {
        NoteNew(key);
        store_.SetInt(key, value);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return store_.GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override {
        NoteNew(key);
        store_.SetString(key, value);
    }
    std::vector<std::pair<std::string, Value>> Entries() const override { return store_.Entries(); }

    static inline bool madeEntry = false;

private:
    void NoteNew(std::string_view key) {
        // A key with an entry reads back the same whichever default is asked for.
        const bool holdsInt = store_.GetInt(key, 0) == store_.GetInt(key, 1);
        if (!holdsInt && store_.GetString(key, "a") != store_.GetString(key, "b")) madeEntry = true;
    }
    MemorySettingsStore store_;
};

class RoundFrames : public ::testing::TestWithParam<PhysicsBackendKind> {
protected:
    void SetUp() override {
        PhysicsWorld::SetBackendForNewWorlds(GetParam());
        Settings::Install(std::make_unique<FirstWrites>());
        Time::Reset();
        Input::Reset();
        App::ClearQuitRequest();
        content::RegisterAll();
        // Lines go to a flag, not to the terminal; the flag tells a frame that wrote one.
        Log::SetSink([this](LogLevel, std::string_view) { wroteLog_ = true; });
    }
    void TearDown() override {
        Log::SetSink({});
        ResetGameStatics();
        Settings::ResetForTests();
        App::ClearQuitRequest();
        PhysicsWorld::SetBackendForNewWorlds(PhysicsBackendKind::Box2D);
    }

    bool wroteLog_ = false;
};

TEST_P(RoundFrames, AfterAFirstRoundTheNextRoundsFramesAllocateNothing) {
    content::AutoplayGame game(2, 3);

    long frames = 0, checked = 0, events = 0;
    HighMarks marks(game.scene());
    std::vector<std::string> faults;
    const content::RoundReport* report = content::RoundReport::Instance();
    ASSERT_NE(report, nullptr);
    for (; !App::QuitRequested() && frames < 20000; ++frames) {
        const bool measured = report->rounds().size() == 1 && Game::IsRunning();
        marks.Rise();
        wroteLog_ = FirstWrites::madeEntry = false;
        const long made = testing::AllocationsDuring([&] { game.RunFrame(); });
        if (!measured || !Game::IsRunning()) continue;
        ++checked;
        if (made == 0) continue;
        if (marks.Rise() || wroteLog_ || FirstWrites::madeEntry) {
            ++events;
            continue;
        }
        if (faults.size() < 20)
            faults.push_back("frame " + std::to_string(frames) + ": " + std::to_string(made) +
                             " allocation(s)");
    }
    ASSERT_EQ(report->rounds().size(), 2u) << "both rounds were played";
    // A round the player survives runs out the two minutes of its clock; an eaten one ends there.
    EXPECT_GT(checked, report->rounds()[1].died ? 900 : 3000)
        << "the second round's running frames were looked at";
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    EXPECT_LT(events, checked / 20)
        << "frames that grew a pool, a scratch or the sounds, or wrote to the log";
}

INSTANTIATE_TEST_SUITE_P(Backends, RoundFrames,
                         ::testing::Values(PhysicsBackendKind::Box2D, PhysicsBackendKind::Crowd),
                         [](const ::testing::TestParamInfo<PhysicsBackendKind>& info) {
                             return std::string(info.param == PhysicsBackendKind::Box2D ? "box2d" : "crowd");
                         });

}  // namespace
}  // namespace mobtown
