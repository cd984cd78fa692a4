// Refresh fields: when a field may refill (the five conditions), the locks a theft starts, which
// leaders stand too near, and how dense a refill is.
#include "WorldFixture.h"
#include "engine/core/Log.h"

namespace mobtown {
namespace {

// Thefts are made by calling Stolen with a looter, so what a test checks follows from that call
// and not from a physics touch. Tests that need chances or cooldowns use the shared tuning object,
// and set its curve before the refill that reads it.
class Refresh : public WorldFixture {
protected:
    // A field ready to refill but for what a case changes: more than half stolen, nothing in
    // flight, no cooldown, no lock, no leader about.
    void MakeEligible(RefreshField& f) {
        // A sum of 6 is more than half only while a fill is worth less than 12. Both tests that
        // call this use fills worth 10.
        f.collectSum = 6;
        f.stealingItemCount = 0;
        f.refreshCoolDown = 0;
        f.forceProtectionTimer = 0;
    }
};

TEST_F(Refresh, AFieldRefillsOnlyWhenAllFiveConditionsHold) {
    struct Case {
        const char* what;
        void (*change)(RefreshField&);
        bool may;
    };
    // No crowd is made in this test, so the leader condition holds throughout. Each change breaks
    // one of the other four, and the entry for 6 sits just past the limit.
    const Case cases[] = {
        {"all five hold", [](RefreshField&) {}, true},
        {"half of a fill worth 10 stolen is not more than half", [](RefreshField& f) { f.collectSum = 5; },
         false},
        {"six of ten is", [](RefreshField& f) { f.collectSum = 6; }, true},
        {"an object still flying to a bag", [](RefreshField& f) { f.stealingItemCount = 1; }, false},
        {"the cooldown running", [](RefreshField& f) { f.refreshCoolDown = 0.1f; }, false},
        {"the lock after a theft running", [](RefreshField& f) { f.forceProtectionTimer = 0.1f; }, false},
    };
    // 5 + 1 + 4 = 10 puts half at exactly 5, so the sums 5 and 6 fall on either side of a strict
    // comparison.
    RefreshField& field = Field({0, 0, 0}, {5, 1, 4});
    ASSERT_FLOAT_EQ(field.CurLevelSum(), 10);
    for (const Case& c : cases) {
        // The one field serves every case, so it is made ready again first. Otherwise a value
        // changed by one case would also block the next.
        MakeEligible(field);
        c.change(field);
        EXPECT_EQ(field.CheckRefreshState(), c.may) << c.what;
    }
}

TEST_F(Refresh, ALeaderNearTheCentreBlocksTheRefillByItsCrowdsDistance) {
    RefreshField& field = Field({0, 0, 0}, {10});
    // Both leaders are parked about 85 m from the centre, well outside either blocking distance.
    // The cases place the computer's limit between 14 and 16 m and the player's between 19 and 21
    // m.
    LooterBellWether& player = Group(0, {60, 0, 60}, 2);
    LooterBellWether& computer = Group(1, {-60, 0, -60}, 2);
    struct Case {
        const char* what;
        LooterBellWether* who;
        Vec3 at;
        bool eliminated;
        bool may;
    };
    const Case cases[] = {
        {"a computer leader 14 m away", &computer, {14, 0, 0}, false, false},
        {"a computer leader 16 m away", &computer, {0, 0, 16}, false, true},
        {"the player's leader 19 m away", &player, {0, 0, -19}, false, false},
        {"the player's leader 21 m away", &player, {21, 0, 0}, false, true},
        {"an eliminated leader on the centre", &computer, {0, 0, 0}, true, true},
        {"a leader's height does not count", &computer, {16, 30, 0}, false, true},
    };
    for (const Case& c : cases) {
        // Sending both leaders back first leaves the case's own leader as the only one that can be
        // near.
        player.transform().SetPosition({60, 0, 60});
        computer.transform().SetPosition({-60, 0, -60});
        c.who->transform().SetPosition(c.at);
        c.who->hasKilled = c.eliminated;
        MakeEligible(field);
        field.collectSum = 10;
        EXPECT_EQ(field.CheckRefreshState(), c.may) << c.what;
        // The same leader returns in later cases and must count as alive there, so the mark is
        // cleared.
        c.who->hasKilled = false;
    }
}

TEST_F(Refresh, AThiefLocksTheFieldForItsCrowdsTimeAndALaterTheftNeverShortensTheLock) {
    RefreshField& field = Field({0, 0, 0}, {5, 5, 5});
    LooterBellWether& player = Group(0, {40, 0, 0}, 2);
    LooterBellWether& computer = Group(1, {-40, 0, 0}, 2);
    field.lowDensityItems[0]->Stolen(*player.Host);
    EXPECT_FLOAT_EQ(field.forceProtectionTimer, 20) << "the player's crowd";
    Frames(30);  // one second runs the lock down
    // The timer has lost thirty frame steps by now, and their rounding calls for a tolerance where
    // the untouched 20 above needed almost none.
    EXPECT_NEAR(field.forceProtectionTimer, 19, 1e-3f);
    field.lowDensityItems[1]->Stolen(*computer.Host);
    EXPECT_NEAR(field.forceProtectionTimer, 19, 1e-3f) << "a computer's 15 s does not shorten 19 s";
    // The sum grows with both thefts, 5 + 5 = 10, although the second one left the lock as it was.
    EXPECT_FLOAT_EQ(field.collectSum, 10);

    // A fresh field starts without a lock, so the shorter computer lock can be seen by itself
    // before the player's theft raises it from 15 to 20.
    RefreshField& other = Field({0, 0, 30}, {5, 5});
    other.lowDensityItems[0]->Stolen(*computer.Host);
    EXPECT_FLOAT_EQ(other.forceProtectionTimer, 15) << "a computer's crowd";
    other.lowDensityItems[1]->Stolen(*player.Host);
    EXPECT_FLOAT_EQ(other.forceProtectionTimer, 20) << "the player's lock is longer";
}

TEST_F(Refresh, TheRoundsFirstFillIsLowAndLaterFillsAreHighWithTheCurvesChance) {
    // The low set is worth 10 + 10 = 20 and the high set adds 7 + 3 = 10, so the worth of a fill
    // shows which level was drawn.
    RefreshField& field = Field({0, 0, 0}, {10, 10}, {7, 3});
    ASSERT_EQ(field.highDensityItems.size(), 2u);
    EXPECT_FALSE(field.highDensityItems[0]->gameObject().activeSelf()) << "hidden after Init";
    EXPECT_FLOAT_EQ(field.CurLevelSum(), 20);

    // A curve flat at 1 gives the same chance wherever it is read, so the result does not depend
    // on the time of the round.
    tuning->probCurve = AnimationCurve::Linear(0, 1, 1, 1);
    field.Reset(true);
    EXPECT_EQ(field.curLevel, 0) << "a round starts low whatever the chance";
    EXPECT_FALSE(field.highDensityItems[1]->gameObject().activeSelf());
    field.Refresh();
    EXPECT_EQ(field.curLevel, 1);
    EXPECT_TRUE(field.highDensityItems[1]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(field.CurLevelSum(), 30) << "a high fill is worth both sets";

    tuning->probCurve = AnimationCurve::Linear(0, 0, 1, 0);
    field.Refresh();
    EXPECT_EQ(field.curLevel, 0) << "right after a high fill a refill may come back low";
    EXPECT_FALSE(field.highDensityItems[0]->gameObject().activeSelf());

    // At a chance of 0.3 about three refills in ten come back high.
    tuning->probCurve = AnimationCurve::Linear(0, 0.3f, 1, 0.3f);
    int high = 0;
    for (int i = 0; i < 400; ++i) {
        field.Refresh();
        // The level is 0 or 1, so the sum counts the high refills. At 0.3 about 120 of 400 are
        // expected, and the tolerance of 0.06 allows 24 more or fewer.
        high += field.curLevel;
    }
    EXPECT_NEAR(high / 400.0, 0.3, 0.06);
}

TEST_F(Refresh, AResetPutsEveryObjectBackAndStartsTheCooldownOfTheFieldsKind) {
    RefreshField& house = Field({0, 0, 0}, {10, 10});
    RefreshField& road = Field({0, 0, 30}, {10}, {}, FieldType::Road);
    LooterBellWether& computer = Group(1, {-40, 0, 0}, 2);
    Stolenable& chair = *house.lowDensityItems[0];
    // Copied before the theft, so the check after the reset compares with the original place.
    const Vec3 rest = chair.transform().position();
    chair.Stolen(*computer.Host);
    // The reset must have something to undo, so the test stops here if the theft did not hide the
    // chair.
    ASSERT_FALSE(chair.gameObject().activeSelf()) << "off screen it vanishes at once";
    house.Reset(true);
    EXPECT_TRUE(chair.gameObject().activeSelf());
    EXPECT_FALSE(chair.beStolen());
    EXPECT_EQ(chair.transform().position(), rest);
    EXPECT_TRUE(chair.TriggerCollider()->enabled());
    EXPECT_FLOAT_EQ(house.collectSum, 0);
    EXPECT_FLOAT_EQ(house.refreshCoolDown, tuning->HouseRefreshCD.CD());
    road.Reset(true);
    EXPECT_FLOAT_EQ(road.refreshCoolDown, tuning->RoadRefreshCD.CD());
    // If both kinds had the same cooldown, the two checks above could not tell which setting each
    // field had used.
    EXPECT_NE(house.refreshCoolDown, road.refreshCoolDown);
}

TEST_F(Refresh, WeakDevicesDropTheHighSetAndItsSceneryAndAlwaysRefillLow) {
    // The quality and the log capture must be in place before Field is called, because Field runs
    // Init, and that is where the high set is dropped.
    QualityManager::SetCurrentQuality(Quality::Low);
    LogCapture log;
    RefreshField& field = Field({0, 0, 0}, {10, 10}, {7, 3});
    EXPECT_TRUE(log.Contains("remove high density build Field"));
    EXPECT_FALSE(field.withDensityLevel);
    EXPECT_EQ(field.highDensityRoot, nullptr);
    EXPECT_EQ(field.MarkDestoryRoot, nullptr);
    EXPECT_EQ(field.lowDensityItems.size(), 2u) << "the high set is not taken for the low one";
    EXPECT_FLOAT_EQ(field.CurLevelSum(), 20);
    // With the chance at 1 a field that kept its levels would come back high, so a low refill here
    // is due to the dropped set.
    tuning->probCurve = AnimationCurve::Linear(0, 1, 1, 1);
    field.Refresh();
    EXPECT_EQ(field.curLevel, 0);
    EXPECT_FLOAT_EQ(field.CurLevelSum(), 20);
}

}  // namespace
}  // namespace mobtown
