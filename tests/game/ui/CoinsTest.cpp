// The coins' show: the label's count-up and flash, the burst's flying coins, and the payment of a
// screen, which writes the balance first and lets the coins count up to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/store/Settings.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/GamePoint.h"
#include "game/round/GameStatics.h"
#include "game/ui/GamePointGainAnim.h"
#include "game/ui/GamePointUI.h"
#include "game/ui/PointItemAnim.h"
#include "game/ui/PointUIFlashing.h"
#include "game/ui/UIManager.h"

namespace mobtown {
namespace {

// Runs a coin burst, a counting label and its flashes on a small hand-built screen, frame by frame
// at the fixed headless delta. The burst and the label build their items from templates registered
// in set-up and keep idle ones in pools. The burst returns the time of its last landing, from
// which several tests work out how many frames to run. In the payment tests the balance is stored
// first, and the label then climbs towards it one share per landing. Templates, settings and game
// statics outlive a scene, so each test resets them, destroying the scene first.
constexpr float kFlashSeconds = 0.2f;

// Small stand-ins for the coin and flash templates: a coin picture, and a flash whose one clip
// ends in OnAnimEnd.
void RegisterItems() {
    Templates::Register(std::string(GamePointGainAnim::GamePointItemPath), [](GameObject& root) {
        auto* coin = root.AddComponent<PointItemAnim>();
        // The picture sits on a child, so a coin waiting out its delay can hide the image while
        // its own object stays active.
        coin->SeedImg = RectTransform::Create(root.scene(), "Coin", &root.transform())
                            ->gameObject()
                            .AddComponent<Image>();
    });
    Templates::Register(std::string(GamePointUI::FlashingPath), [](GameObject& root) {
        auto* flash = root.AddComponent<PointUIFlashing>();
        auto* anim = root.AddComponent<Animation>();
        AnimationClip clip{"Flash"};
        // The scale runs from 1 at time 0 to 2 at kFlashSeconds, which gives the clip its length.
        clip.SetCurve("", AnimatedProperty::LocalScale, AnimationCurve::Linear(0, 1, kFlashSeconds, 2));
        anim->AddClip(std::move(clip));
        anim->SetClip("Flash");
        // The end of the clip is what sends a flash back to the pool while its screen stays on.
        // The captured pointer is a component of the same object as the animation.
        anim->SetEndEvent("Flash", [flash] { flash->OnAnimEnd(); });
    });
}

// Two tests unregister one of these paths themselves, so tear-down may ask for a path that is
// already gone.
void UnregisterItems() {
    Templates::Unregister(GamePointGainAnim::GamePointItemPath);
    Templates::Unregister(GamePointUI::FlashingPath);
}

// A screen with a button, a coin label and a coin burst under the view manager's base layer.
struct CoinScene : ::testing::Test {
    void SetUp() override {
        // The clock, the statics and the settings are reset before any object exists, so a balance
        // left by an earlier test never reaches the new label.
        Time::Reset();
        ResetGameStatics();
        Settings::ResetForTests();
        Canvas::SetScreen(kReferenceResolution, 1);
        RegisterItems();
        manager = scene.CreateGameObject("UIManager")->AddComponent<UIManager>();
        view = RectTransform::Create(scene, "Screen", &manager->BaseUIRoot->transform());
        view->SetSizeDelta({540, 960});
        button = RectTransform::Create(scene, "Claim", view);
        button->SetAnchoredPosition({0, -300});
        RectTransform* labelRect = RectTransform::Create(scene, "Label", view);
        labelRect->SetAnchoredPosition({150, 420});
        // Kept off while its fields are filled in: a label coming on shows the balance, so it
        // needs its text and icon rect by then.
        labelRect->gameObject().SetActive(false);
        label = labelRect->gameObject().AddComponent<GamePointUI>();
        label->PointText = RectTransform::Create(scene, "Text", labelRect)->gameObject().AddComponent<Text>();
        label->gamePointRect = RectTransform::Create(scene, "Icon", labelRect);
        label->gamePointRect->SetAnchoredPosition({-60, 0});
        labelRect->gameObject().SetActive(true);
        burst = RectTransform::Create(scene, "Burst", view)->gameObject().AddComponent<GamePointGainAnim>();
    }
    void TearDown() override {
        // The scene goes first, while the templates and statics its objects use are still in
        // place. From here on the scene reference and the raw pointers below are dangling.
        owned.reset();
        UnregisterItems();
        Settings::ResetForTests();
        ResetGameStatics();
    }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(Time::kHeadlessDelta);
    }
    /// Coins of the burst, flying or idle.
    std::vector<PointItemAnim*> Coins() {
        std::vector<PointItemAnim*> coins;
        // Children without a PointItemAnim are skipped. The result follows child order, which for
        // a first burst is launch order.
        for (int i = 0; i < burst->gameObject().childCount(); ++i)
            if (auto* c = burst->gameObject().childObject(i).GetComponent<PointItemAnim>())
                coins.push_back(c);
        return coins;
    }
    int Flying() {
        int n = 0;
        // A coin still in its delay counts too, so right after a launch of 8 this returns 8.
        for (PointItemAnim* c : Coins()) n += c->IsInAnim() && c->gameObject().activeSelf();
        return n;
    }
    // The callbacks hold the landings pointer, so the vector must outlive the flight; with null,
    // nothing is recorded. Returns the burst's own figure for when the last coin lands, in
    // seconds.
    float Launch(int coins, std::vector<std::string>* landings = nullptr, float timeRate = 1) {
        return burst->Run(
            {0, -300, 0}, {90, 420, 0}, coins,
            [landings] {
                if (landings) landings->push_back("coin");
            },
            [landings] {
                if (landings) landings->push_back("last");
            },
            timeRate, 0.5f, 100);
    }

    // Must stay declared before scene, which binds to it: members are initialised in declaration
    // order.
    std::unique_ptr<Scene> owned = std::make_unique<Scene>();
    Scene& scene = *owned;
    UIManager* manager = nullptr;
    RectTransform* view = nullptr;
    RectTransform* button = nullptr;
    GamePointUI* label = nullptr;
    GamePointGainAnim* burst = nullptr;
};

using CoinBurstTest = CoinScene;

TEST_F(CoinBurstTest, NoCoinsLaunchNothingAndTakeNoTime) {
    std::vector<std::string> landings;
    for (int count : {0, -3}) {
        EXPECT_EQ(Launch(count, &landings), 0) << count;
        // Gives a callback that was wrongly queued a chance to run before the list is checked.
        RunFrames(3);
    }
    EXPECT_TRUE(Coins().empty());
    EXPECT_TRUE(landings.empty()) << "not even the burst's end runs";
}

TEST_F(CoinBurstTest, CoinsLeaveOneAfterAnotherBulgingToAlternateSides) {
    const int n = 12;
    const Vec3 from{0, -300, 0}, to{90, 420, 0};
    const float last = burst->Run(from, to, n, {}, {}, 1, 0.5f, 100);
    std::vector<PointItemAnim*> coins = Coins();
    ASSERT_EQ(int(coins.size()), n);
    // Unit vector along the path. The path is (90, 720), about 725.6 long, so offsets measured
    // against it come out in screen units.
    const Vec3 dir = (to - from) * (1 / (to - from).Length());
    const Vec3 middle = from + (to - from) * 0.5f;
    float previousDelay = 0, latest = 0;
    for (int i = 0; i < n; ++i) {
        const PointItemAnim& c = *coins[size_t(i)];
        EXPECT_TRUE(c.IsInDelay()) << "every coin waits before it shows";
        // Delays count from the launch and add up, the first gap being measured from 0. With gaps
        // of 0.05 to 0.08 s the twelfth coin leaves after 0.6 to 0.96 s.
        const float gap = c.delay - previousDelay;
        EXPECT_GE(gap, 0.05f - 1e-5f) << i;
        EXPECT_LE(gap, 0.08f + 1e-5f) << i;
        previousDelay = c.delay;
        // The middle point lies off the halfway point, across the path, 80 to 120 units away;
        // the side (the cross product's sign) flips from coin to coin.
        const Vec3 off = c.middlePos - middle;
        // The dot product with the path's direction is the offset along the path; zero means the
        // bulge is square to it.
        EXPECT_NEAR(off.x * dir.x + off.y * dir.y, 0, 1e-3f) << i;
        const float height = off.Length();
        EXPECT_GE(height, 80 - 1e-3f) << i;
        EXPECT_LE(height, 120 + 1e-3f) << i;
        // The z part of the cross product: its sign tells the side, negative for even indices and
        // positive for odd ones.
        const float side = dir.x * off.y - dir.y * off.x;
        EXPECT_EQ(side > 0, i % 2 == 1) << "even coins bulge left, odd ones right: " << i;
        EXPECT_GE(c.rotateSpeed, 260);
        EXPECT_LE(c.rotateSpeed, 400);
        EXPECT_TRUE(c.rotateSign == 1 || c.rotateSign == -1);
        // Flight times differ, so the coin that leaves last need not land last; the maximum has to
        // be taken over all of them.
        latest = std::max(latest, c.delay + c.duration);
    }
    EXPECT_FLOAT_EQ(last, latest) << "the returned time is when the last coin lands";
}

TEST_F(CoinBurstTest, ACoinFliesLongerTheSlowerItSpinsScaledByTheTimeRate) {
    for (float timeRate : {1.0f, 0.8f}) {
        Launch(20, nullptr, timeRate);
        for (PointItemAnim* c : Coins()) {
            // Only coins in flight are measured, not idle ones left over from the pass before.
            if (!c->IsInAnim()) continue;
            // 400 deg/s flies timeRate seconds, 260 deg/s about 1.54 x timeRate.
            EXPECT_NEAR(c->duration * c->rotateSpeed, 400 * timeRate, 1e-2f) << timeRate;
            // At a time rate of 0.8 the product is 320, so a coin at 400 deg/s flies 0.8 s and one
            // at 260 deg/s about 1.23 s.
            EXPECT_GE(c->duration, timeRate - 1e-4f);
            EXPECT_LE(c->duration, 400.0f / 260.0f * timeRate + 1e-4f);
        }
        RunFrames(90);
    }
}

TEST_F(CoinBurstTest, ACoinCurvesOutToItsSideGrowsSpinsAndArrivesOnTheLabel) {
    const Vec3 from{0, -300, 0}, to{90, 420, 0};
    burst->Run(from, to, 2, {}, {}, 1, 0.5f, 100);
    const Vec3 dir = (to - from) * (1 / (to - from).Length());
    const std::vector<PointItemAnim*> coins = Coins();
    struct Track {
        Vec3 last;
        float widest = 0, biggest = 0;
        bool turned = false;
    } tracks[2];
    for (int i = 0; i < 2; ++i) {
        tracks[i].last = coins[size_t(i)]->transform().localPosition();
        EXPECT_NEAR((tracks[i].last - from).Length(), 0, 1e-3f) << "it starts on the button";
    }
    // Stops after 120 frames, 4 s, so a coin that never lands fails the checks below instead of
    // hanging the test.
    for (int f = 0; f < 120 && (coins[0]->IsInAnim() || coins[1]->IsInAnim()); ++f) {
        for (int i = 0; i < 2; ++i) {
            const Transform& t = coins[size_t(i)]->transform();
            // A landed coin is no longer tracked, so its record keeps the last position it had in
            // flight.
            if (!coins[size_t(i)]->IsInAnim()) continue;
            Track& k = tracks[i];
            k.last = t.localPosition();
            const Vec3 off = k.last - from;
            const float side = dir.x * off.y - dir.y * off.x;  // > 0: right of the path
            // Compared by size but stored with its sign, so the widest point also tells which side
            // it was on.
            if (std::abs(side) > std::abs(k.widest)) k.widest = side;
            k.biggest = std::max(k.biggest, t.localScale().x);
            // The w of a rotation is the cosine of half its angle, so below 0.999 means a turn of
            // more than about 5 degrees.
            k.turned = k.turned || t.localRotation().w < 0.999f;
        }
        // The frame runs after sampling, so the starting position is sampled too.
        RunFrames(1);
    }
    for (int i = 0; i < 2; ++i) {
        const Track& k = tracks[i];
        EXPECT_NEAR((k.last - to).Length(), 0, 1e-2f) << i << ": its last position is the label's icon";
        EXPECT_EQ(k.widest > 0, i == 1) << i << ": it bulges to its own side";
        EXPECT_GT(std::abs(k.widest), 20) << i;
        EXPECT_GT(k.biggest, 0.5f) << i << ": it grows from nothing";
        EXPECT_TRUE(k.turned) << i << ": it spins";
    }
}

TEST_F(CoinBurstTest, EachCoinRunsItsCallbackAsItLandsAndTheLastAlsoTheBurstsEnd) {
    std::vector<std::string> landings;
    const float last = Launch(5, &landings);
    // A coin is hidden and has no size until its delay has passed, then flies and lands.
    PointItemAnim* first = Coins()[0];
    EXPECT_FALSE(first->SeedImg->enabled());
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 0);
    // Four frames are about 0.133 s, more than the longest first delay of 0.08 s, so the first
    // coin must be showing.
    RunFrames(4);
    EXPECT_TRUE(first->SeedImg->enabled());
    int frames = 4;
    // Six entries are five coins plus the burst's end. The cap of 200 frames keeps a lost callback
    // from looping forever.
    while (landings.size() < 6 && frames < 200) {
        RunFrames(1);
        ++frames;
    }
    ASSERT_EQ(landings.size(), 6u);
    // The burst's end runs after the final coin's own callback, never before it.
    EXPECT_EQ(landings.back(), "last");
    EXPECT_EQ(std::count(landings.begin(), landings.end(), "coin"), 5);
    // Each coin lands a frame or two after its time is up (the flight clock starts the frame
    // after the delay ends and the landing is seen the frame after the clock runs out).
    const float landedAt = float(frames) * Time::kHeadlessDelta;
    EXPECT_GE(landedAt, last - 1e-4f);
    EXPECT_LE(landedAt, last + 3 * Time::kHeadlessDelta);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(burst->pointPool.pool.size(), 5u) << "every coin is back in the pool";
}

TEST_F(CoinBurstTest, ASecondBurstOfTheSameSizeReusesEveryCoin) {
    const float last = Launch(8);
    // The division is cut to whole frames; the 5 extra cover that and the frames a landing lags
    // behind. A burst of 2 s would get about 65 frames.
    RunFrames(int(last / Time::kHeadlessDelta) + 5);
    std::set<PointItemAnim*> first;
    for (PointItemAnim* c : Coins()) first.insert(c);
    ASSERT_EQ(first.size(), 8u);
    Launch(8);
    // Sets compare the objects whatever their order, since a pool may hand them out differently
    // the second time.
    std::set<PointItemAnim*> second;
    for (PointItemAnim* c : Coins()) second.insert(c);
    EXPECT_EQ(first, second) << "no coin is made for the second burst";
    EXPECT_EQ(Flying(), 8);
    // All eight coins are out again, so nothing is left idle.
    EXPECT_TRUE(burst->pointPool.pool.empty());
}

TEST_F(CoinBurstTest, TheCoinsLooksDrawNothingFromTheRulesGenerator) {
    // A copy of the generator's state. If the burst draws from the shared one, the next numbers of
    // the two differ.
    Random before = Random::Rules();
    Launch(10);
    RunFrames(60);
    EXPECT_EQ(Random::Rules().NextU32(), before.NextU32());
}

TEST_F(CoinBurstTest, ClosingTheScreenMidFlightTakesEveryCoinBackAndDropsItsCallbacks) {
    label->UpdateShow();
    GamePoint::Gain(200);
    std::vector<std::string> landings;
    burst->Run(
        {0, -300, 0}, {90, 420, 0}, 8, [&landings] { landings.push_back("coin"); },
        [&landings] { landings.push_back("last"); }, 1, 0.5f, 100);
    // Fifteen frames are 0.5 s, while the shortest flight at time rate 1 lasts 1 s, so no coin can
    // have landed.
    RunFrames(15);  // some coins in the air, none landed yet
    ASSERT_TRUE(landings.empty());
    ASSERT_GT(Flying(), 0);
    // Switching off the parent screen is enough; the burst itself is not told to stop.
    view->gameObject().SetActive(false);
    EXPECT_EQ(burst->pointPool.pool.size(), 8u);
    for (PointItemAnim* c : Coins()) {
        EXPECT_TRUE(c->isRecycled);
        EXPECT_TRUE(c->OnComplete.empty());
    }
    EXPECT_EQ(GamePoint::Point(), 200) << "the balance was written before any coin flew";
    view->gameObject().SetActive(true);
    // Three seconds outlast any flight of this burst: 8 gaps of 0.08 s plus 1.54 s make about 2.2
    // s.
    RunFrames(90);
    EXPECT_TRUE(landings.empty()) << "a dropped callback never runs";
    EXPECT_EQ(Flying(), 0);
    // No coin reported a landing, so the 200 comes from the label reading the balance as it came
    // on.
    EXPECT_EQ(label->PointText->text, "200") << "a label coming back shows the balance";
}

TEST_F(CoinBurstTest, WithoutTheCoinTemplateEveryShareLandsAtOnceAndOneWarningIsLogged) {
    Templates::Unregister(GamePointGainAnim::GamePointItemPath);
    LogCapture log;
    std::vector<std::string> landings;
    // The callbacks run inside the call, so a paying label still gets every share and the returned
    // time is 0.
    EXPECT_EQ(Launch(4, &landings), 0);
    EXPECT_TRUE(log.Contains("UI/Item/GamePointItem"));
    log.Clear();  // the log's own hold on repeats is forgotten: a second line would show
    EXPECT_EQ(Launch(3, &landings), 0);
    EXPECT_FALSE(log.Contains("UI/Item/GamePointItem"));
    // Four shares from the first launch and three from the second, each launch with one end of its
    // own.
    EXPECT_EQ(std::count(landings.begin(), landings.end(), "coin"), 7);
    EXPECT_EQ(std::count(landings.begin(), landings.end(), "last"), 2);
    EXPECT_TRUE(Coins().empty());
}

using CoinLabelTest = CoinScene;

TEST_F(CoinLabelTest, PayingTwoHundredWithEightCoinsCountsUpInSharesOfTwentyFiveToTheBalance) {
    // An odd starting balance tells shares from totals: the targets should climb 62, 87, 112 and
    // so on up to 237.
    GamePoint::SetPoint(37);
    label->UpdateShow();
    GamePoint::Gain(200);  // written first, as every paying screen does
    // Storing the payment does not move the label; only a landing coin does.
    EXPECT_EQ(label->PointText->text, "37");
    std::vector<float> targets;
    const float last = FlyCoinsToLabel(*burst, *button, *label, 200, 8, 1, 0.5f, 100);
    // Every coin flies from the button to the label's coin icon, in the burst's coordinates.
    const Vec2 icon = manager->GetRectAnchoredPos(*label->gamePointRect, *burst->mRectTransform());
    const Vec2 start = manager->GetRectAnchoredPos(*button, *burst->mRectTransform());
    for (PointItemAnim* c : Coins()) {
        EXPECT_NEAR(c->endPos.x, icon.x, 1e-3f);
        EXPECT_NEAR(c->endPos.y, icon.y, 1e-3f);
        EXPECT_NEAR(c->startPos.x, start.x, 1e-3f);
        EXPECT_NEAR(c->startPos.y, start.y, 1e-3f);
    }
    // A flash for each coin is made before any flies, so none is made mid-flight however close
    // together the coins land.
    EXPECT_EQ(label->gamePointRect->childCount(), 8);
    // All eight flashes are made and idle before the first landing.
    EXPECT_EQ(label->flashPool.pool.size(), 8u);
    int shown = 37;
    // Time for the last landing, the half-second count-up it starts, and a few frames of slack.
    const int frames = int((last + 0.5f) / Time::kHeadlessDelta) + 5;
    for (int f = 0; f < frames; ++f) {
        RunFrames(1);
        EXPECT_EQ(label->gamePointRect->childCount(), 8);
        // A target is noted only when it changes. Two coins landing in one frame show as a single
        // step of 50, which is why the check below asks for multiples of 25 and not for eight
        // entries.
        if (label->isTween && (targets.empty() || label->targetPoint != targets.back()))
            targets.push_back(label->targetPoint);
        // Checked on every frame, as a dip in the middle would not show in the final value.
        EXPECT_GE(label->currentPoint, shown) << "the label only counts up";
        shown = label->currentPoint;
        EXPECT_EQ(label->PointText->text, std::to_string(label->currentPoint));
    }
    ASSERT_FALSE(targets.empty());
    for (size_t i = 1; i < targets.size(); ++i)
        EXPECT_EQ(std::fmod(targets[i] - 37, 25.0f), 0) << "targets rise in shares of 25";
    EXPECT_EQ(targets.back(), 237) << "the eight shares add up to the amount";
    EXPECT_FALSE(label->isTween);
    EXPECT_EQ(label->currentPoint, 237);
    EXPECT_EQ(label->PointText->text, "237");
}

TEST_F(CoinLabelTest, ALandingDuringACountUpKeepsItsStartRaisesItsTargetAndEndsHalfASecondLater) {
    GamePoint::SetPoint(100);
    label->UpdateShow();
    // The balance is stored ahead of the count-up, at the sum both landings will reach.
    GamePoint::SetPoint(150);
    label->TweenToDelta(25, 0.5f);
    RunFrames(6);  // 0.2 s in
    const int halfway = label->currentPoint;
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 125);
    label->TweenToDelta(25, 0.5f);
    EXPECT_EQ(label->startPoint, 100) << "the start stays";
    EXPECT_EQ(label->targetPoint, 150);
    // Duration is counted from the first start: 0.2 s already run plus 0.5 s more, so 0.7 s in
    // all.
    EXPECT_NEAR(label->duration, 0.2f + 0.5f, 1e-4f) << "ends 0.5 s from the second landing";
    // Twenty frames in total, just short of 0.7 s; the two frames further down bring it to about
    // 0.733 s, past the end.
    RunFrames(14);  // 0.667 s: not yet over
    EXPECT_TRUE(label->isTween);
    EXPECT_LT(label->currentPoint, 150);
    RunFrames(2);
    EXPECT_FALSE(label->isTween);
    EXPECT_EQ(label->currentPoint, 150);
}

TEST_F(CoinLabelTest, TheCountUpEndsOnTheStoredBalanceWhateverTheSharesRoundTo) {
    // 100 coins in 7 shares of 14.29 never add up to a whole count on their own.
    GamePoint::SetPoint(0);
    label->UpdateShow();
    GamePoint::Gain(100);
    // Seven landings with no frame between them: each raises the target of the one running
    // count-up.
    for (int i = 0; i < 7; ++i) label->TweenToDelta(100.0f / 7, 0.5f);
    RunFrames(20);
    EXPECT_EQ(label->PointText->text, "100");
}

TEST_F(CoinLabelTest, ACountUpOverBeforeTheNextCoinLandsShowsItsOwnTargetNotTheWholePayment) {
    GamePoint::SetPoint(0);
    label->UpdateShow();
    GamePoint::Gain(50);  // two shares of 25; the second coin lands late
    label->TweenToDelta(25, 0.5f);
    RunFrames(20);
    EXPECT_FALSE(label->isTween);
    // The stored balance is already 50, yet the label stops at 25: ending on the balance must not
    // run ahead of shares still in the air.
    EXPECT_EQ(label->PointText->text, "25");
    label->TweenToDelta(25, 0.5f);
    // Tracks the highest value of any frame, so an overshoot corrected at the end would still be
    // caught.
    int highest = 0;
    for (int f = 0; f < 20; ++f) {
        RunFrames(1);
        highest = std::max(highest, label->currentPoint);
    }
    EXPECT_EQ(highest, 50) << "never past the balance";
    EXPECT_EQ(label->PointText->text, "50");
}

TEST_F(CoinLabelTest, ALandingLateInACountUpHoldsTheLabelRatherThanCountingDown) {
    GamePoint::SetPoint(0);
    label->UpdateShow();
    GamePoint::Gain(200);
    label->TweenToDelta(150, 0.5f);
    // The count-up lasts 15 frames, so this is one frame before its end.
    RunFrames(14);  // 0.467 s: the label is near 150
    const int before = label->currentPoint;
    ASSERT_GT(before, 130);
    // Raising the target to 200 also stretches the duration, so the same elapsed time is now a
    // smaller part of the way and the interpolated value falls below what is shown.
    label->TweenToDelta(50, 0.5f);  // the lerp alone would drop to about 90
    RunFrames(1);
    EXPECT_GE(label->currentPoint, before);
    // Twenty more frames outlast the half second added by the second landing.
    RunFrames(20);
    EXPECT_EQ(label->currentPoint, 200);
}

TEST_F(CoinLabelTest, ALabelComingOnShowsTheBalanceAndDropsItsCountUp) {
    GamePoint::SetPoint(10);
    label->UpdateShow();
    // Two seconds long, so it is still running when the label is switched off three frames later.
    label->TweenToDelta(500, 2);
    RunFrames(3);
    // The label is not told of this change; it has to read 42 for itself when it comes back on.
    GamePoint::SetPoint(42);
    label->gameObject().SetActive(false);
    label->gameObject().SetActive(true);
    EXPECT_FALSE(label->isTween);
    EXPECT_EQ(label->currentPoint, 42);
    EXPECT_EQ(label->PointText->text, "42");
}

TEST_F(CoinLabelTest, FlashesPlayOnTheIconAndGoBackToThePoolOnceTheirClipEnds) {
    label->Flashing();
    // No frame passes between the calls, so the first flash is still out and cannot be reused.
    label->Flashing();
    ASSERT_EQ(label->gamePointRect->childCount(), 2) << "two flashes at once: two objects";
    // The clip takes about six frames; two more let its end event run.
    RunFrames(int(kFlashSeconds / Time::kHeadlessDelta) + 2);
    EXPECT_EQ(label->flashPool.pool.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        auto* flash = label->gamePointRect->GetChild(i)->gameObject().GetComponent<PointUIFlashing>();
        EXPECT_TRUE(flash->isRecycled);
        EXPECT_FALSE(flash->gameObject().activeSelf());
        // Without this guard one flash would sit in the pool twice and could be handed out for two
        // landings at once.
        label->RecycleAnim(flash);  // a second return is ignored
    }
    EXPECT_EQ(label->flashPool.pool.size(), 2u);
    label->Flashing();
    EXPECT_EQ(label->gamePointRect->childCount(), 2) << "a pooled flash plays again";
    EXPECT_EQ(label->flashPool.pool.size(), 1u);
    // Switched off with its screen mid-clip, a flash goes back all the same.
    RunFrames(1);
    // The clip's end event has not run yet, so here it is the switching off that returns the
    // flash.
    view->gameObject().SetActive(false);
    EXPECT_EQ(label->flashPool.pool.size(), 2u);
}

TEST_F(CoinLabelTest, WithoutTheFlashTemplateTheLabelShowsNoFlashAndWarnsOnce) {
    Templates::Unregister(GamePointUI::FlashingPath);
    LogCapture log;
    label->Flashing();
    EXPECT_TRUE(log.Contains("UI/Item/Flashing"));
    // Cleared so that a second warning, if one were logged, would be seen by the next check.
    log.Clear();
    label->Flashing();
    EXPECT_FALSE(log.Contains("UI/Item/Flashing"));
    EXPECT_EQ(label->gamePointRect->childCount(), 0);
}

}  // namespace
}  // namespace mobtown
