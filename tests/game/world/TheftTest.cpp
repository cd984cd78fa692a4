// A theft: once per object, the jump into the thief's bag or the vanishing off screen, what the
// player's crowd is told, and the round states that steal nothing.
#include <algorithm>

#include "WorldFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/core/Messenger.h"
#include "game/core/StealGain.h"
#include "game/progression/GameStatistics.h"
#include "game/world/StolenField.h"

namespace mobtown {
namespace {

// Most cases call Stolen with a looter, while the last two pass colliders to the touch handlers,
// which also look at the round state. The camera picks the path after a theft: out of its view the
// object is gone within the call, in view it flies and the frames must be run until it lands.
class Theft : public WorldFixture {};

// Records the player's steals as the word prompt and the statistics hear them (the fixture's
// reset of the game's statics lets it go).
struct StealProbe {
    std::vector<StealGain> heard;
    void On(const StealGain& g) { heard.push_back(g); }
    // The listener is tied to this probe's address, so a probe must stay where it is until
    // RemoveListener has been called with the same address and method.
    StealProbe() { Messenger::AddListener(MsgType::PlayerSteal, this, &StealProbe::On); }
};

TEST_F(Theft, TwoThievesInOneFrameMakeOneTheft) {
    RefreshField& field = Field({0, 0, 0}, {30});
    LooterBellWether& first = Group(1, {-30, 0, 0}, 2);
    LooterBellWether& second = Group(2, {30, 0, 0}, 2);
    Stolenable& car = *field.lowDensityItems[0];
    car.Stolen(*first.Host);
    // No frame runs between the two calls, so the object itself must remember the first theft.
    // Without that the second leader would gain 30 too and the field would count 60.
    car.Stolen(*second.Host);
    EXPECT_FLOAT_EQ(first.score, 30);
    EXPECT_FLOAT_EQ(second.score, 0) << "the second touch finds it stolen";
    EXPECT_FLOAT_EQ(field.collectSum, 30) << "counted once towards the field's share";
}

TEST_F(Theft, OffScreenTheObjectVanishesAtOnceAndTheThiefGainsItAll) {
    RefreshField& field = Field({0, 0, 0}, {45});
    // The camera sees about 11 m around its spot and the car stands near the origin, so it is far
    // out of view.
    CameraAbove({200, 0, 200});  // looking elsewhere
    LooterBellWether& thief = Group(1, {-30, 0, 0}, 2);
    Stolenable& car = *field.lowDensityItems[0];
    car.Stolen(*thief.Host);
    EXPECT_FALSE(car.gameObject().activeSelf());
    EXPECT_FALSE(car.IsJumpAnim());
    EXPECT_EQ(field.stealingItemCount, 0) << "back to what it was, in the same call";
    EXPECT_FLOAT_EQ(thief.score, 45);
}

TEST_F(Theft, OnScreenTheObjectFliesIntoTheBagOfItsThiefWhereverTheThiefRuns) {
    RefreshField& field = Field({0, 0, 0}, {30});
    CameraAbove({0, 0, 0});
    LooterBellWether& thief = Group(1, {4, 0, 4}, 2);
    Stolenable& car = *field.lowDensityItems[0];
    car.Stolen(*thief.Host);
    ASSERT_TRUE(car.IsJumpAnim());
    EXPECT_FALSE(car.TriggerCollider()->enabled()) << "a flying object steals nothing more";
    EXPECT_EQ(field.stealingItemCount, 1);
    EXPECT_FLOAT_EQ(car.middlePos.y, 4) << "the arc's top";
    int frames = 0;
    // The limit of 60 frames ends the loop if the jump never does, and the frame count below then
    // fails.
    while (car.IsJumpAnim() && frames < 60) {
        // At 0.2 m a frame the thief runs about 6 m during the jump. An object aimed at the place
        // where the bag was at the theft would miss by that much, while the 0.25 m allowed below
        // is little more than one frame's step.
        thief.transform().SetPosition(thief.transform().position() + Vec3{0.2f, 0, 0});
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1) << "a one-second jump";
    EXPECT_FALSE(car.gameObject().activeSelf());
    EXPECT_EQ(field.stealingItemCount, 0);
    const Vec3 bag = thief.Host->BagPos();
    EXPECT_LT(Vec3::Distance(car.transform().position(), bag), 0.25f)
        << "it ends at the bag of the last frame, " << Vec3::Distance(car.transform().position(), bag)
        << " m away";
}

TEST_F(Theft, ASlightSpinNeverTakesTheExtraHalfTurn) {
    RefreshField& field = Field({0, 0, 0}, {10});
    CameraAbove({0, 0, 0});
    LooterBellWether& thief = Group(1, {3, 0, 3}, 2);
    Stolenable& sofa = *field.lowDensityItems[0];
    for (bool slight : {true, false}) {
        sofa.RotateSlight = slight;
        // The start values lie outside the angles expected, so the first jump replaces both.
        float lowest = 1000, highest = 0;
        for (int i = 0; i < 300; ++i) {
            // A stolen object ignores further thefts, so it is put back before each of the 300
            // jumps.
            sofa.Reset();
            sofa.Stolen(*thief.Host);
            ASSERT_TRUE(sofa.IsJumpAnim());
            lowest = std::min(lowest, sofa.randomAngle);
            highest = std::max(highest, sofa.randomAngle);
            if (slight) {
                EXPECT_EQ(sofa.extAngle, 0);
            }
        }
        if (slight) {
            EXPECT_GE(lowest, 60);
            EXPECT_LE(highest, 179);
        } else {
            // An extra half turn on the 60 to 179 degrees checked above gives 240 to 359, which a
            // plain spin cannot reach. At one jump in five, 300 jumps bring about 60 of these, so
            // finding none by chance is practically impossible.
            EXPECT_GE(highest, 240) << "about one jump in five turns half a turn more";
        }
    }
}

TEST_F(Theft, OnlyThePlayersCrowdIsToldOfItsStealsAndTheKindsAreCounted) {
    GameStatistics::StartListening();
    // The counts may not start at zero, so they are noted here and only the change is checked.
    const int carsBefore = GameStatistics::CollectCarCount(),
              treesBefore = GameStatistics::CollectTreeCount();
    StealProbe probe;
    RefreshField& field = Field({0, 0, 0}, {50, 15, 8});
    // The kind is set after Field has initialised the objects, which is early enough because it
    // matters only at the theft.
    field.lowDensityItems[0]->type = StolenableType::Car;
    field.lowDensityItems[1]->type = StolenableType::Tree;
    LooterBellWether& player = Group(0, {30, 0, 0}, 2);
    LooterBellWether& computer = Group(1, {-30, 0, 0}, 2);
    field.lowDensityItems[0]->Stolen(*computer.Host);
    EXPECT_TRUE(probe.heard.empty()) << "a computer's theft shows no word";
    EXPECT_EQ(GameStatistics::CollectCarCount(), carsBefore);
    // The thief is a member and not the leader, so the position check below can tell whose place
    // was reported.
    Looter& thief = *Members(player)[0]->Host;
    field.lowDensityItems[1]->Stolen(thief);
    // This object keeps the kind it was created with, so it sends a second message but adds to
    // neither count.
    field.lowDensityItems[2]->Stolen(thief);
    // The lines below index into the list, so the test must stop if a message is lacking.
    ASSERT_EQ(probe.heard.size(), 2u);
    EXPECT_EQ(probe.heard[0].type, StolenableType::Tree);
    EXPECT_FLOAT_EQ(probe.heard[0].value, 15);
    EXPECT_EQ(probe.heard[0].position, thief.Position()) << "the word rises over the member that stole";
    EXPECT_EQ(probe.heard[0].color, thief.RepresentColor());
    EXPECT_EQ(GameStatistics::CollectTreeCount(), treesBefore + 1);
    EXPECT_EQ(GameStatistics::CollectCarCount(), carsBefore) << "other kinds count nothing";
    GameStatistics::StopListening();
    // The probe is a local object, so it is taken off the list while it still exists.
    Messenger::RemoveListener(MsgType::PlayerSteal, &probe, &StealProbe::On);
}

TEST_F(Theft, TouchesOutsideRunningPlayStealNothing) {
    RefreshField& field = Field({0, 0, 0}, {10});
    LooterBellWether& g = Group(1, {0, 0, 3}, 2);
    Stolenable& item = *field.lowDensityItems[0];
    Collider& touch = *Members(g)[0]->AgentCollider;
    for (GameState state : {GameState::Ready, GameState::Intermission, GameState::Settlement}) {
        Game::SetState(state);
        item.OnTriggerEnter(touch);
        EXPECT_FALSE(item.beStolen()) << static_cast<int>(state);
    }
    Game::SetState(GameState::Running);
    // The same collider touches the same object as in the loop, so a theft now shows that only the
    // state held it back before.
    item.OnTriggerEnter(touch);
    EXPECT_TRUE(item.beStolen());
}

TEST_F(Theft, ALootersReachingVolumeStealsWhatItTouchesForThatLooter) {
    RefreshField& field = Field({0, 0, 0}, {10, 10});
    LooterBellWether& g = Group(1, {0, 0, 3}, 2);
    LooterAgent& member = *Members(g)[0];
    // The volume is a child of the member because it finds its looter among the objects above it.
    GameObject* reach = scene->CreateGameObject("Reach", &member.transform());
    auto* volume = reach->AddComponent<StolenField>();
    ASSERT_EQ(volume->Host, member.Host) << "the looter above it";
    Stolenable& item = *field.lowDensityItems[0];
    Game::SetState(GameState::Intermission);
    volume->OnTriggerEnter(*item.TriggerCollider());
    EXPECT_FALSE(item.beStolen()) << "not in the break";
    Game::SetState(GameState::Running);
    // Play is running now, so what stops this touch is that the other member's collider has no
    // stealable to take.
    volume->OnTriggerEnter(*Members(g)[1]->AgentCollider);
    EXPECT_FLOAT_EQ(g.score, 0) << "a collider without a stealable is nothing to take";
    volume->OnTriggerEnter(*item.TriggerCollider());
    EXPECT_TRUE(item.beStolen());
    EXPECT_FLOAT_EQ(g.score, 10);
}

}  // namespace
}  // namespace mobtown
