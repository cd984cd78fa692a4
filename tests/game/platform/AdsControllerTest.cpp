// When banners and interstitials show, and rewarded videos reaching the view that asked.
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/core/GameObject.h"
#include "game/platform/AdsController.h"
#include "game/platform/FlurryManager.h"

namespace mobtown {
namespace {

// Puts an AdsController in the fixture's scene with a scripted host behind it. The host answers
// questions by name from `answers` and records what it was asked in `calls`, so a test sets an
// answer, moves the clock and counts the calls.
class Ads : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        host = ScriptedHost::Install();
        ads = scene().CreateGameObject("Ads")->AddComponent<AdsController>();
    }
    std::shared_ptr<ScriptedHost> host;
    AdsController* ads = nullptr;
};

// Asking and showing are tested apart. At 29 s even a direct PlayInterstitial() is refused; at 31
// s the answer turns to yes, but only while the host has one ready. Nothing is played after that,
// so the host must have seen no show at all.
TEST_F(Ads, NoInterstitialInTheFirst30SecondsOfGameTimeEvenWithOneReady) {
    host->answers["internalIsInterstitialAdsReady"] = true;
    RunUntil(29);
    EXPECT_FALSE(ads->ShouldPlayInterstitial());
    ads->PlayInterstitial();
    EXPECT_FALSE(ads->IsPlayInterstitial);
    RunUntil(31);
    EXPECT_TRUE(ads->ShouldPlayInterstitial());
    host->answers["internalIsInterstitialAdsReady"] = false;
    EXPECT_FALSE(ads->ShouldPlayInterstitial()) << "none is ready";
    EXPECT_EQ(host->CountOf("internalShowAdsInterstitial"), 0);
}

TEST_F(Ads, OfTwoInterstitialMoments20SecondsApartOnlyTheFirstShows) {
    host->answers["internalIsInterstitialAdsReady"] = true;
    RunUntil(40);
    ads->PlayInterstitial();
    EXPECT_TRUE(ads->IsPlayInterstitial);
    EXPECT_EQ(ads->_lastShowInterstitialTime, Time::time());
    // 20 s after the one shown at 40, which is too soon although the game is well past its first
    // 30 s.
    RunUntil(60);
    ads->PlayInterstitial();
    EXPECT_FALSE(ads->IsPlayInterstitial) << "a moment that shows nothing clears the flag";
    EXPECT_EQ(host->CountOf("internalShowAdsInterstitial"), 1);
    EXPECT_EQ(host->Events(), (std::vector<std::vector<std::string>>{{"Ads", "Interstitial", "Show"}}));
    // The clock restarts at the one shown: 31 s after it the next may show.
    RunUntil(70.25);
    // About 30 s after the show at 40 but only 10 s after the refused try at 60. A second show
    // here proves that a refused try does not restart the wait.
    ads->PlayInterstitial();
    EXPECT_EQ(host->CountOf("internalShowAdsInterstitial"), 2);
    // The flag stays up while the ad is on screen and is cleared by the host's closing callback. A
    // frame is run before the result is read, as after every raised callback in these tests.
    ScriptedHost::Raise("InterstitialClosedCallBack");
    Frame();
    EXPECT_FALSE(ads->IsPlayInterstitial);
}

TEST_F(Ads, TheBannerIsFirstTriedJustAfter30SecondsThenEvery5UntilOneIsReady) {
    host->answers["internalBannerAdsReady"] = false;
    // At exactly 30 s nothing has been asked, so the limit must be passed, not just reached. With
    // quarter-second steps the tries fall at 30.25, 35.25 and 40.25, and the third finds a banner
    // ready.
    RunUntil(30);
    EXPECT_EQ(host->CountOf("internalBannerAdsReady"), 0) << "not up to 30 s of real time";
    Frame(0.25f);
    EXPECT_EQ(host->CountOf("internalBannerAdsReady"), 1) << "the first frame after 30 s tries";
    RunUntil(35);
    EXPECT_EQ(host->CountOf("internalBannerAdsReady"), 1);
    Frame(0.25f);
    EXPECT_EQ(host->CountOf("internalBannerAdsReady"), 2) << "5 s after the first try";
    host->answers["internalBannerAdsReady"] = true;
    RunUntil(40.25);
    EXPECT_TRUE(ads->HasBannerIn);
    EXPECT_EQ(host->CountOf("internalShowAdsBanner"), 1);
    RunUntil(60);
    EXPECT_EQ(host->CountOf("internalBannerAdsReady"), 3) << "once shown, it stays";
    // Hiding twice reaches the host once: the second call finds no banner in.
    ads->HideAdsBanner();
    ads->HideAdsBanner();
    EXPECT_EQ(host->CountOf("internalHideAdsBanner"), 1);
}

TEST_F(Ads, TheBannerHoldsStillWithGameTimeButNotRealTime) {
    host->answers["internalBannerAdsReady"] = true;
    // With the scale at 0 game time never leaves 0, so a banner that appears by 31 s can only have
    // been timed by the real clock.
    Time::SetTimeScale(0);
    RunUntil(31);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_TRUE(ads->HasBannerIn);
}

// A view offering a rewarded video, counting what it hears.
struct VideoView : Component, IVideoADCallBack {
    int closed = 0, skipped = 0;
    int* grants = nullptr;  // outlives the view
    // The only path to a grant. It also writes through `grants`, because the view's own counters
    // cannot be read once the view has been destroyed.
    void OnVideoADClosed() override {
        ++closed;
        if (grants) ++*grants;
    }
    void OnVideoADSkipped() override { ++skipped; }
};

TEST_F(Ads, AWatchedVideoGrantsThroughTheViewThatAskedAndIsCountedUnderItsPurpose) {
    struct Case {
        VideoADType type;
        const char* kind;
    };
    const Case cases[] = {
        {VideoADType::GainTime, "R_MoreTime"}, {VideoADType::GainReward, "R_Gift"},
        {VideoADType::DoubleCoin, "R_CoinX2"}, {VideoADType::GainKey, "R_Key"},
        {VideoADType::GainCoin, "R_Shop"},     {VideoADType::StartBig, "R_MorePeople"},
    };
    using Events = std::vector<std::vector<std::string>>;
    // A new view for each purpose, so its counters start at 0 and the expected values are the same
    // in every round.
    for (const Case& c : cases) {
        auto* view = scene().CreateGameObject("View")->AddComponent<VideoView>();
        host->calls.clear();
        AdsController::PlayVideoAds(c.type, view);
        EXPECT_EQ(Platform::videoADType(), c.type);
        EXPECT_EQ(host->CountOf("internalShowVideoAds"), 1);
        // Every video is counted twice, first under its own kind and then under the sum of all
        // videos, in that order.
        EXPECT_EQ(host->Events(), (Events{{"Ads", c.kind, "Show"}, {"Ads", "R_Sum", "Show"}})) << c.kind;

        host->calls.clear();
        // The text is arbitrary on purpose: the success must still be counted under the purpose
        // given to PlayVideoAds(), not under anything the host sends back.
        ScriptedHost::Raise("VideoAdsClosedCallBack", std::string("whatever the host says"));
        Frame();
        EXPECT_EQ(view->closed, 1) << c.kind;
        EXPECT_EQ(host->Events(), (Events{{"Ads", c.kind, "Success"}, {"Ads", "R_Sum", "Success"}}))
            << c.kind;

        host->calls.clear();
        // The same view asks again, so `closed` is already 1 and must stay there. The ready
        // callback raised with the skip must add no event either: the two counted are the show's
        // own pair.
        AdsController::PlayVideoAds(c.type, view);
        ScriptedHost::Raise("VideoAdsSkippedCallBack");
        ScriptedHost::Raise("VideoAdsReadyCallBack");
        Frame();
        EXPECT_EQ(view->skipped, 1) << c.kind;
        EXPECT_EQ(view->closed, 1) << c.kind << ": a skipped video grants nothing";
        EXPECT_EQ(host->Events().size(), 2u) << c.kind << ": only the show is counted";
        // Removed before the next purpose, with a frame to carry out the destruction, so no old
        // view is left to hear a later callback.
        scene().Destroy(&view->gameObject());
        Frame();
    }
}

TEST_F(Ads, AVideoCallbackAfterItsViewClosedGrantsNothingButIsStillCounted) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the scene is
        // passed in since only the destroying case needs it.
        void (*close)(Scene&, VideoView&);
    };
    const Case cases[] = {
        {"the view was hidden", [](Scene&, VideoView& v) { v.gameObject().SetActive(false); }},
        {"the view was switched off", [](Scene&, VideoView& v) { v.SetEnabled(false); }},
        {"the view was destroyed", [](Scene& s, VideoView& v) { s.Destroy(&v.gameObject()); }},
    };
    for (const Case& c : cases) {
        auto* view = scene().CreateGameObject("View")->AddComponent<VideoView>();
        int grants = 0;
        view->grants = &grants;
        AdsController::PlayVideoAds(VideoADType::DoubleCoin, view);
        c.close(scene(), *view);
        Frame();  // a destroyed view is deleted here, before the host answers
        // Cleared after the view is gone, which drops the show's events and leaves only what the
        // late callback sends. The video was watched, so it is counted even though nobody receives
        // the reward.
        host->calls.clear();
        ScriptedHost::Raise("VideoAdsClosedCallBack");
        Frame();
        EXPECT_EQ(grants, 0) << c.what;
        EXPECT_EQ(host->Events(), (std::vector<std::vector<std::string>>{{"Ads", "R_CoinX2", "Success"},
                                                                         {"Ads", "R_Sum", "Success"}}))
            << c.what;
    }
}

TEST_F(Ads, AVideoAskedForByAnotherPurposeSinceDoesNotReachTheFirstView) {
    auto* first = scene().CreateGameObject("Board")->AddComponent<VideoView>();
    AdsController::PlayVideoAds(VideoADType::DoubleCoin, first);
    // The second request names another purpose and no view. The closing callback that follows
    // belongs to it, so the first view must not be rewarded for a video it did not ask for.
    AdsController::PlayVideoAds(VideoADType::GainCoin);
    ScriptedHost::Raise("VideoAdsClosedCallBack");
    Frame();
    EXPECT_EQ(first->closed, 0);
}

TEST_F(Ads, WithoutAHostAVideoIsNeitherShownNorCounted) {
    // Takes away the host that SetUp installed. The test's own pointer keeps the scripted object
    // alive, so its call list can still be checked.
    Platform::Reset();
    Platform::Init();
    auto* view = scene().CreateGameObject("View")->AddComponent<VideoView>();
    AdsController::PlayVideoAds(VideoADType::GainKey, view);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(Platform::videoADType(), VideoADType::GainKey) << "the purpose is still kept";
    Frame();
    EXPECT_EQ(view->closed + view->skipped, 0);
}

}  // namespace
}  // namespace mobtown
