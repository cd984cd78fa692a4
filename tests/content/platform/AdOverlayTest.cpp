// The desktop host's advert cards: countdowns, when the button may be pressed and what it
// reports, and the card in a scene answering the view that asked for the video.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "content/platform/AdOverlay.h"
#include "content/platform/AdOverlayView.h"
#include "content/platform/DemoHost.h"
#include "engine/app/UiFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/AdsController.h"
#include "game/platform/Platform.h"
#include "game/round/GameStatics.h"
#include "support/ScratchFolder.h"

namespace mobtown::content {
namespace {

using Result = AdOverlay::Result;

// Both limits are inclusive: a rewarded card can be skipped from 1.0 s and counts as watched from
// 5.0 s, while an interstitial has no skip and closes from 3.0 s. Every case gets a new card, so
// no time carries over.
TEST(AdOverlay, ARewardedCardIsSkippedFromASecondOnAndWatchedOnceItsCountdownHasRun) {
    struct Case {
        AdOverlay::Kind kind;
        float pressAt;  // seconds after the card came up
        std::optional<Result> result;
    };
    const Case cases[] = {
        {AdOverlay::Kind::Rewarded, 0.0f, std::nullopt},
        {AdOverlay::Kind::Rewarded, 0.5f, std::nullopt},
        {AdOverlay::Kind::Rewarded, 1.0f, Result::Skipped},
        {AdOverlay::Kind::Rewarded, 4.9f, Result::Skipped},
        {AdOverlay::Kind::Rewarded, 5.0f, Result::Watched},
        {AdOverlay::Kind::Rewarded, 60, Result::Watched},
        {AdOverlay::Kind::Interstitial, 1.0f, std::nullopt},
        {AdOverlay::Kind::Interstitial, 2.9f, std::nullopt},
        {AdOverlay::Kind::Interstitial, 3.0f, Result::Closed},
    };
    for (const Case& c : cases) {
        AdOverlay card;
        ASSERT_TRUE(card.Show(c.kind));
        card.Advance(c.pressAt);
        EXPECT_EQ(card.Press(), c.result) << "pressed at " << c.pressAt;
        // An empty result means the press was refused, and then the card must stay up; an accepted
        // press takes it down.
        EXPECT_EQ(card.showing(), !c.result) << "pressed at " << c.pressAt;
    }
}

// The countdown rounds up to whole seconds: after 0.5 s the 2.5 s left read 3, and after 1.1 s the
// 1.9 s left read 2. Past the end, at 3.1 s, it stops at 0 and does not go negative.
TEST(AdOverlay, TheCountdownAndTheButtonSayWhatAPressWouldDo) {
    AdOverlay card;
    EXPECT_FALSE(card.buttonEnabled()) << "no card";
    card.Show(AdOverlay::Kind::Interstitial);
    EXPECT_FALSE(card.Show(AdOverlay::Kind::Rewarded)) << "one card at a time";
    EXPECT_EQ(card.countdown(), 3);
    EXPECT_EQ(card.buttonLabel(), "Close in 3");
    card.Advance(0.5f);
    EXPECT_EQ(card.countdown(), 3);
    card.Advance(0.6f);
    EXPECT_EQ(card.countdown(), 2);
    EXPECT_FALSE(card.buttonEnabled());
    card.Advance(2);
    EXPECT_EQ(card.countdown(), 0);
    EXPECT_EQ(card.buttonLabel(), "Close");
    EXPECT_TRUE(card.buttonEnabled());
    // The closed card has to be pressed away first, since Show refuses a second card while one is
    // up.
    card.Press();

    // The skip label is there from the start, although a press does nothing during the first
    // second.
    card.Show(AdOverlay::Kind::Rewarded);
    EXPECT_EQ(card.countdown(), 5);
    EXPECT_EQ(card.buttonLabel(), "Skip - no reward");
    card.Advance(5);
    EXPECT_EQ(card.buttonLabel(), "Close - reward earned");
}

// A view offering a video, counting what it hears.
struct Offer : Component, IVideoADCallBack {
    // Both answers are counted, so a test can tell that one came and that the other did not.
    int watched = 0, skipped = 0;
    void OnVideoADClosed() override { ++watched; }
    void OnVideoADSkipped() override { ++skipped; }
};

class AdCard : public ::testing::Test {
protected:
    // The host is installed before Platform::Instance is first called here. The same host is
    // shared by the platform, the card's view and the fixture, so host_->overlay() is the card
    // that the view shows.
    void SetUp() override {
        ResetGameStatics();
        Settings::ResetForTests();
        Time::Reset();
        Input::Reset();
        scene_ = std::make_unique<Scene>();
        // Input is read inside the frame, so a click or key queued by a test takes effect only at
        // the next Run. The UI is processed for a 540 by 960 screen, and clicks are given in those
        // pixels.
        scene_->AddPreUpdateHook([this] {
            Input::ReadFrame();
            ui_.Process({540, 960}, 1);
        });
        // view_ is still null when this hook is added and is read only when a frame runs, so no
        // frame may run before SetUp has created the view.
        scene_->AddPreUpdateHook([this] { view_->TakeBackKey(); });
        scene_->AddPreUpdateHook([] { Platform::DeliverCallbacks(); });
        DemoHost::Options o;
        o.dataFolder = folder_.Path();
        o.facts = [] { return DeviceFacts{}; };
        host_ = std::make_shared<DemoHost>(std::move(o));
        Platform::InstallHost(host_);
        view_ = scene_->CreateGameObject("AdOverlay")->AddComponent<AdOverlayView>();
        view_->host = host_;
        Platform::Instance();
        ads_ = scene_->CreateGameObject("Ads")->AddComponent<AdsController>();
        offer_ = scene_->CreateGameObject("Offer")->AddComponent<Offer>();
    }
    void TearDown() override {
        // The scene goes first, while the members its hooks reach through this still exist. view_,
        // ads_ and offer_ must not be used afterwards.
        scene_.reset();
        ResetGameStatics();
        Settings::ResetForTests();
        Time::Reset();
        Input::Reset();
    }
    /// Quarter-second frames for `seconds`.
    void Run(float seconds) {
        // The time is rounded to whole frames: 5.5 s gives 22 frames, and anything under an eighth
        // of a second gives none.
        for (long i = 0; i < std::lround(seconds * 4); ++i) scene_->RunFrame(0.25f);
    }
    void Click(float x, float y) {
        Input::QueuePointerDown({x, y});
        Input::QueuePointerUp({x, y});
    }
    // The parameter type is qualified because this method's name hides the enum inside the class.
    // Key::Enter still works in the tests, as a name before :: is never looked up as a function.
    void Key(mobtown::Key key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
    }

    UiFrame ui_;
    // Declared before the scene and the host, so it is destroyed after them and the data folder
    // outlives its users.
    testing::ScratchFolder folder_{"ad-card"};
    std::unique_ptr<Scene> scene_;
    std::shared_ptr<DemoHost> host_;
    AdOverlayView* view_ = nullptr;
    AdsController* ads_ = nullptr;
    Offer* offer_ = nullptr;
};

// The first click is handled about 0.75 s into the card, under the one-second limit, so nothing
// happens. By the later clicks the limit has passed, so the miss beside the button shows that only
// the button itself answers.
TEST_F(AdCard, AClickOnTheButtonSkipsTheVideoAndTheViewThatAskedHearsIt) {
    AdsController::PlayVideoAds(VideoADType::GainCoin, offer_);
    Run(0.5f);
    const Rect b = view_->ButtonScreenRect();
    ASSERT_GT(b.width, 100);
    Click(b.x + b.width / 2, b.y + b.height / 2);
    Run(0.25f);
    EXPECT_TRUE(host_->overlay().showing()) << "too early to skip";
    Run(0.5f);
    Click(b.x - 5, b.y + b.height / 2);  // beside the button
    Run(0.25f);
    EXPECT_TRUE(host_->overlay().showing());
    Click(b.x + b.width / 2, b.y + b.height / 2);
    Run(0.5f);
    EXPECT_FALSE(host_->overlay().showing());
    EXPECT_FALSE(view_->canvas()->gameObject().activeSelf()) << "the card is gone";
    EXPECT_EQ(offer_->skipped, 1);
    EXPECT_EQ(offer_->watched, 0);
}

// The button fills its whole canvas, so the point 20, 20 hits it. The first click proves that it
// works; the same click with a card up must leave the count at 1.
TEST_F(AdCard, TheCardTakesEveryClickSoAButtonUnderItIsNotPressed) {
    Canvas* game = Canvas::Create(*scene_, "GameView", 10);
    RectTransform* rt = RectTransform::Create(*scene_, "Start", &game->rectTransform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* image = rt->gameObject().AddComponent<Image>();
    auto* under = rt->gameObject().AddComponent<Button>();
    under->targetGraphic = image;
    int pressed = 0;
    under->onClick = [&pressed] { ++pressed; };
    Click(20, 20);
    Run(0.25f);
    ASSERT_EQ(pressed, 1) << "the game's button works without a card";
    AdsController::PlayVideoAds(VideoADType::GainCoin, offer_);
    Run(0.25f);
    Click(20, 20);
    Run(0.25f);
    EXPECT_EQ(pressed, 1);
}

// Twenty frames bring the card to its 5 s mark, where a press means watched rather than skipped.
// The second key needs a new card, so this also shows that another video can be played after the
// first one closes.
TEST_F(AdCard, EnterOrEscapeAfterTheCountdownTakesTheReward) {
    for (mobtown::Key key : {Key::Enter, Key::Escape}) {
        offer_->watched = 0;
        AdsController::PlayVideoAds(VideoADType::GainCoin, offer_);
        Run(5);
        Key(key);
        Run(0.5f);
        EXPECT_FALSE(host_->overlay().showing());
        EXPECT_EQ(offer_->watched, 1);
        EXPECT_EQ(offer_->skipped, 0);
    }
}

// Hears the back key as a view of the game would.
struct BackListener : Component {
    int heard = 0;
    // Adds one for each frame in which the back key is still there to be heard.
    void Update() override { heard += Input::BackPressed(); }
};

TEST_F(AdCard, TheBackKeyGoesToTheCardWhileItShowsAndNeverToTheGame) {
    // Made before the card's view, so its update comes first: the key is taken before any update.
    auto* game = scene_->CreateGameObject("GameViews")->AddComponent<BackListener>();
    // At 1.5 s the card can be skipped but not yet counted as watched, so Escape must give a skip.
    // The second Escape, sent with the card gone, shows that the listener does hear the key.
    AdsController::PlayVideoAds(VideoADType::GainCoin, offer_);
    Run(1.5f);
    Key(Key::Escape);
    Run(0.5f);
    EXPECT_EQ(offer_->skipped, 1) << "Escape skipped the video";
    EXPECT_EQ(game->heard, 0);
    Key(Key::Escape);
    Run(0.25f);
    EXPECT_EQ(game->heard, 1) << "without a card the game hears it";
}

// The checks lie on either side of each countdown: 4.75 s and 5.5 s around the video's 5 s, then
// 2.75 s and 3.5 s around the interstitial's 3 s. The test raises IsPlayInterstitial itself, so
// its fall to false shows that the controller heard the close.
TEST_F(AdCard, WithNobodyAtTheControlsTheCardIsWatchedToTheEndAndTheInterstitialCloses) {
    view_->answerByItself = true;
    AdsController::PlayVideoAds(VideoADType::StartBig, offer_);
    Run(4.75f);
    EXPECT_EQ(offer_->watched, 0);
    Run(0.75f);
    EXPECT_EQ(offer_->watched, 1);

    ads_->IsPlayInterstitial = true;
    Platform::ShowAdsInterstitial();
    Run(2.75f);
    EXPECT_TRUE(ads_->IsPlayInterstitial);
    Run(0.75f);
    EXPECT_FALSE(ads_->IsPlayInterstitial);
    EXPECT_FALSE(host_->overlay().showing());
}

// With the time scale at 0 a countdown on scaled time would never move, and the video would never
// be answered.
TEST_F(AdCard, TheCardRunsOnRealTimeWhileTheGameStandsStill) {
    view_->answerByItself = true;
    Time::SetTimeScale(0);
    AdsController::PlayVideoAds(VideoADType::GainTime, offer_);
    Run(5.5f);
    EXPECT_EQ(offer_->watched, 1);
}

}  // namespace
}  // namespace mobtown::content
