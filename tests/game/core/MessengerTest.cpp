// The game's message broadcaster: signatures per event, call order, removal and clean-up.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/core/Messenger.h"

namespace mobtown {
namespace {

using Trace = std::vector<std::string>;

// Broadcasts pass leaders by pointer. The signature test further down expects this type as plain
// "Leader*" in the error text, without its namespaces.
struct Leader {
    std::string name;
};

// A receiver that writes every call into a shared trace under its own name.
struct Probe {
    std::string name;
    // Not owned. The probes of a test point to one trace, so the order of calls across different
    // receivers can be read from a single list.
    Trace* trace;
    void OnEvent() { trace->push_back(name); }
    void OnAmount(int amount) { trace->push_back(name + " " + std::to_string(amount)); }
    void OnKill(Leader* killer, Leader* killed) {
        trace->push_back(name + " " + killer->name + ">" + killed->name);
    }
    // Has the same signature as OnEvent, so a registration of it differs from one of OnEvent in
    // the operation alone.
    void OnOther() { trace->push_back(name + " other"); }
};

// A second key type, used to show that a broadcaster for one enum leaves the events of another
// untouched.
enum class TestKey { Triple };
std::string_view ToString(TestKey) { return "Triple"; }

struct TripleProbe {
    int sum = 0;
    // Folds the three arguments into one number, so a lost or swapped argument shows: 1, "four"
    // and 2.5 give 1 + 4 + 2 = 7, the cast cutting 2.5 down to 2.
    void OnThree(int a, const std::string& b, float c) {
        sum = a + static_cast<int>(b.size()) + static_cast<int>(c);
    }
};

// Tests of a broadcaster that is reached through static calls, so its registrations outlive a
// single test. Tests register the probes a, b and c for events, broadcast, and compare the shared
// trace with the expected calls. The broadcaster is reset on both sides of a test: before it, so
// that nothing registered elsewhere is called, and after it, so that no registration still points
// at a probe of a finished test.
class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override { Messenger::Reset(); }
    void TearDown() override { Messenger::Reset(); }
    Trace trace;
    Probe a{"a", &trace}, b{"b", &trace}, c{"c", &trace};
};

TEST_F(MessengerTest, BroadcastCallsEveryListenerInOrderOfAdditionWithTheArguments) {
    // b is added before a on purpose: the expected "b", "a" can then come from the order of
    // addition but not from the order of names or of declaration.
    Messenger::AddListener(MsgType::GameStart, &b, &Probe::OnEvent);
    Messenger::AddListener(MsgType::GameStart, &a, &Probe::OnEvent);
    Messenger::AddListener(MsgType::PointGain, &a, &Probe::OnAmount);
    Messenger::AddListener(MsgType::KillComputer, &c, &Probe::OnKill);
    Leader player{"player"}, computer{"computer"};

    Messenger::Broadcast(MsgType::GameStart);
    Messenger::Broadcast(MsgType::PointGain, 25);
    Messenger::Broadcast(MsgType::KillComputer, &player, &computer);
    EXPECT_EQ(trace, (Trace{"b", "a", "a 25", "c player>computer"}));
}

TEST_F(MessengerTest, ThreeArgumentsReachTheListenerAndKeysOfAnotherEnumAreSeparate) {
    TripleProbe p;
    MessageBroadcaster<TestKey>::AddListener(TestKey::Triple, &p, &TripleProbe::OnThree);
    MessageBroadcaster<TestKey>::Broadcast(TestKey::Triple, 1, std::string("four"), 2.5f);
    EXPECT_EQ(p.sum, 7);
    EXPECT_FALSE(Messenger::HasEntry(MsgType::GameStart));
    // The fixture resets Messenger alone. This other broadcaster would otherwise keep a
    // registration pointing at the local p after the test has returned.
    MessageBroadcaster<TestKey>::Reset();
}

// An event takes its signature from the listener it already holds, here void(int). Adding,
// removing or broadcasting with another one must throw a logic_error that names the event, the
// signature offered and the signature held. An int and a float do not match, although one converts
// to the other.
TEST_F(MessengerTest, ASignatureMismatchThrowsNamingTheEventAndTheSignatures) {
    Messenger::AddListener(MsgType::PointGain, &a, &Probe::OnAmount);
    struct Case {
        const char* name;
        // A plain function pointer: the lambdas capture nothing and are handed their probe as a
        // parameter.
        void (*act)(Probe&);
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"add",
         [](Probe& p) { Messenger::AddListener(MsgType::PointGain, &p, &Probe::OnEvent); },
         {"PointGain", "void()", "void(int)"}},
        {"remove",
         [](Probe& p) { Messenger::RemoveListener(MsgType::PointGain, &p, &Probe::OnEvent); },
         {"PointGain", "void()", "void(int)"}},
        {"broadcast without the amount",
         [](Probe&) { Messenger::Broadcast(MsgType::PointGain); },
         {"PointGain", "void()", "void(int)"}},
        {"broadcast with a float",
         [](Probe&) { Messenger::Broadcast(MsgType::PointGain, 2.0f); },
         {"PointGain", "void(float)", "void(int)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The calls get b while a is the registered listener, so the count of 1 checked after
            // the loop can be neither raised by the add nor lowered by the remove.
            c.act(b);
            // Reached when nothing was thrown. It records a failure without leaving the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            // The parts are searched for one by one, which leaves the wording and the order of the
            // message free to change.
            for (const std::string& m : c.mentions)
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Messenger::ListenerCount(MsgType::PointGain), 1) << "a refused add or remove changes nothing";
}

TEST_F(MessengerTest, TwoLeaderSignatureIsNamedReadably) {
    Messenger::AddListener(MsgType::KillComputer, &a, &Probe::OnKill);
    try {
        // The second registration exists to provoke the error; what matters is how the two-pointer
        // signature already held by KillComputer is spelled in the message.
        Messenger::AddListener(MsgType::KillComputer, &a, &Probe::OnAmount);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("KillComputer"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("void(Leader*, Leader*)"), std::string::npos) << e.what();
    }
}

TEST_F(MessengerTest, RemoveTakesAwayTheMostRecentlyAddedEqualRegistration) {
    Messenger::AddListener(MsgType::GameStart, &a, &Probe::OnEvent);
    Messenger::AddListener(MsgType::GameStart, &b, &Probe::OnEvent);
    Messenger::AddListener(MsgType::GameStart, &a, &Probe::OnOther);
    Messenger::AddListener(MsgType::GameStart, &a, &Probe::OnEvent);
    // The chain is a, b, a other, a. Taking the last equal entry leaves a, b, a other; taking the
    // first would leave b, a other, a, so the trace tells the two apart.
    Messenger::RemoveListener(MsgType::GameStart, &a, &Probe::OnEvent);
    Messenger::Broadcast(MsgType::GameStart);
    EXPECT_EQ(trace, (Trace{"a", "b", "a other"})) << "the same receiver with another operation is not equal";
}

TEST_F(MessengerTest, RemovingWhatIsNotThereDoesNothingAndTheLastRemovalDropsTheEntry) {
    // Nothing has been added for LevelUp, and a removal must neither throw nor leave an empty
    // entry behind.
    Messenger::RemoveListener(MsgType::LevelUp, &a, &Probe::OnEvent);
    EXPECT_FALSE(Messenger::HasEntry(MsgType::LevelUp));

    Messenger::AddListener(MsgType::KeyCountChange, &a, &Probe::OnEvent);
    // The operation matches but the receiver does not, so a's registration stays. Removing a
    // itself then empties the chain, and the entry goes with it.
    Messenger::RemoveListener(MsgType::KeyCountChange, &b, &Probe::OnEvent);
    EXPECT_EQ(Messenger::ListenerCount(MsgType::KeyCountChange), 1);
    Messenger::RemoveListener(MsgType::KeyCountChange, &a, &Probe::OnEvent);
    EXPECT_FALSE(Messenger::HasEntry(MsgType::KeyCountChange));

    // With the entry gone the event takes a listener of any signature again.
    EXPECT_NO_THROW(Messenger::AddListener(MsgType::KeyCountChange, &a, &Probe::OnAmount));
}

TEST_F(MessengerTest, ABroadcastWithoutListenersDoesNothingWhateverItsArguments) {
    EXPECT_NO_THROW(Messenger::Broadcast(MsgType::LevelUp));
    // Without an entry there is no signature to compare with, so an int is accepted just as no
    // argument was before. Broadcasting must not create the entry either, or it would fix a
    // signature for listeners added later.
    EXPECT_NO_THROW(Messenger::Broadcast(MsgType::LevelUp, 3));
    EXPECT_FALSE(Messenger::HasEntry(MsgType::LevelUp));
    EXPECT_TRUE(trace.empty());
}

// Changes the chain of GameStart while a broadcast of it runs.
struct Meddler {
    Probe* removed;
    Probe* added;
    Trace* trace;
    // Takes itself and one listener out and puts another in, all while the chain that called it is
    // still being worked through.
    void OnEvent() {
        trace->push_back("meddler");
        Messenger::RemoveListener(MsgType::GameStart, this, &Meddler::OnEvent);
        Messenger::RemoveListener(MsgType::GameStart, removed, &Probe::OnEvent);
        Messenger::AddListener(MsgType::GameStart, added, &Probe::OnEvent);
    }
};

// The running broadcast works from the listeners as they were at its start: b is called although
// the meddler has just removed it, and c is not called although it has just been added. The second
// broadcast sees the changed chain, which is a and c.
TEST_F(MessengerTest, ABroadcastCallsExactlyTheListenersRegisteredWhenItStarted) {
    Meddler m{&b, &c, &trace};
    Messenger::AddListener(MsgType::GameStart, &a, &Probe::OnEvent);
    Messenger::AddListener(MsgType::GameStart, &m, &Meddler::OnEvent);
    Messenger::AddListener(MsgType::GameStart, &b, &Probe::OnEvent);
    Messenger::Broadcast(MsgType::GameStart);
    EXPECT_EQ(trace, (Trace{"a", "meddler", "b"}));
    trace.clear();
    Messenger::Broadcast(MsgType::GameStart);
    EXPECT_EQ(trace, (Trace{"a", "c"}));
}

// Announces GameFinish from inside GameStart.
struct Relay {
    // The inner broadcast finishes before this returns. Hence b, listening to GameFinish, is
    // traced ahead of a, which stands after the relay in the chain of GameStart.
    void OnStart() { Messenger::Broadcast(MsgType::GameFinish); }
};

TEST_F(MessengerTest, AListenerMayBroadcastAnotherEvent) {
    Relay relay;
    Messenger::AddListener(MsgType::GameStart, &relay, &Relay::OnStart);
    Messenger::AddListener(MsgType::GameStart, &a, &Probe::OnEvent);
    Messenger::AddListener(MsgType::GameFinish, &b, &Probe::OnEvent);
    Messenger::Broadcast(MsgType::GameStart);
    EXPECT_EQ(trace, (Trace{"b", "a"}));
}

TEST_F(MessengerTest, CleanupKeepsOnlyTheListenersOfPermanentEvents) {
    Messenger::AddListener(MsgType::GameStart, &a, &Probe::OnEvent);
    Messenger::AddListener(MsgType::ShadowTurn, &b, &Probe::OnEvent);
    // Marked before the cleanup, which spares the listeners of marked events and drops those of
    // GameStart together with the entry.
    Messenger::MarkAsPermanent(MsgType::ShadowTurn);
    Messenger::Cleanup();
    Messenger::Broadcast(MsgType::GameStart);
    Messenger::Broadcast(MsgType::ShadowTurn);
    EXPECT_EQ(trace, (Trace{"b"}));
    EXPECT_FALSE(Messenger::HasEntry(MsgType::GameStart));
}

// Listens while active, the way the HUD and the pointers do.
class ActiveListener : public Component {
public:
    int calls = 0;
    // OnEnable and OnDisable must name the same event, receiver and operation, because a removal
    // finds its registration by them. If the removal missed, going inactive and active again would
    // leave two registrations and the listener would count two calls per broadcast.
    void OnEnable() override {
        Messenger::AddListener(MsgType::GameStart, this, &ActiveListener::OnGameStart);
    }
    void OnDisable() override {
        Messenger::RemoveListener(MsgType::GameStart, this, &ActiveListener::OnGameStart);
    }
    void OnGameStart() { ++calls; }
};

TEST_F(MessengerTest, AListenerThatWentInactiveAndActiveAgainIsCalledOncePerBroadcast) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("hud");
    auto* listener = go->AddComponent<ActiveListener>();
    go->SetActive(false);
    go->SetActive(true);
    Messenger::Broadcast(MsgType::GameStart);
    // The registrations go from 1 on being added, to 0 when inactive, to 1 when active again, so
    // one broadcast makes one call.
    EXPECT_EQ(listener->calls, 1);
    go->SetActive(false);
    // The object is inactive, so the count stays at 1. Its removal was the last one, which also
    // drops the entry.
    Messenger::Broadcast(MsgType::GameStart);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_FALSE(Messenger::HasEntry(MsgType::GameStart));
}

}  // namespace
}  // namespace mobtown
