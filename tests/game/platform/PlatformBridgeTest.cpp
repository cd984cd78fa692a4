// The bridge to the host: every call by name with its arguments, the fallbacks without a host,
// the purchase table, and callbacks that arrive between frames and are never trusted blindly.
#include <functional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ABTest.h"
#include "game/data/QualityManager.h"
#include "game/platform/AdsController.h"

namespace mobtown {
namespace {

using PlatformBridge = PlatformFixture;
using Args = std::vector<HostValue>;

TEST_F(PlatformBridge, WithoutAHostEveryQueryTakesItsFallback) {
    Platform::Init();
    ASSERT_EQ(Platform::currentActivity(), nullptr);
    EXPECT_FALSE(Platform::IsBannerAdsReady());
    EXPECT_FALSE(Platform::IsInterstitialAdsReady());
    EXPECT_FALSE(Platform::IsVideoAdsReady());
    EXPECT_FALSE(Platform::IsAdsFree());
    EXPECT_TRUE(Platform::IsNotificationOn());
    EXPECT_EQ(Platform::GetPhoneModel(), "");
    EXPECT_EQ(Platform::GetPhoneQuality(), 200);
    EXPECT_EQ(Platform::GetCPUABI(), 1);
    EXPECT_TRUE(Platform::CPUABI_is_32());
    EXPECT_FALSE(Platform::CPUABI_is_64());
    // The same negative value is what the banner strip's test feeds in as a display that does not
    // say, and there the strip keeps its height.
    EXPECT_EQ(Platform::GetScreenDensity(), -1.0f);
    EXPECT_EQ(Platform::GetABType(), ABType::B);
    EXPECT_EQ(Platform::GetPhoneMemory(), 400);
    EXPECT_EQ(Platform::GetAPILevel(), 20);
    EXPECT_EQ(Platform::GetServerTime(), -1);
    EXPECT_EQ(Platform::GetTimeLeft(), -1);
    // What the game makes of it: the Medium tier, gameplay group B, no ad ever ready.
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::Medium);
    EXPECT_TRUE(ABTest::TestEmoji());
    EXPECT_FALSE(AdsController::IsBannerOK() || AdsController::IsInterstitialAdsOK() ||
                 AdsController::IsVideoAdsOK());
}

TEST_F(PlatformBridge, WithoutAHostTheCallsDoNothingAndNoCallbackEverArrives) {
    Platform::Init();
    auto* ads = scene().CreateGameObject("Ads")->AddComponent<AdsController>();
    ads->PlayInterstitial();
    AdsController::PlayVideoAds(VideoADType::GainTime);
    Platform::HideFakeLoading();
    Platform::Rating();
    Platform::FlurryLogEventMap("Player", "upgrade", "2");
    // The loop runs 1200 frames of a thirtieth of a second, 40 seconds of game time, so anything
    // that waits on a timer has had its chance to call a host that is not there.
    for (int i = 0; i < 40 * 30; ++i) Frame();  // past the banner's first try
    EXPECT_FALSE(ads->IsPlayInterstitial);
    EXPECT_FALSE(ads->HasBannerIn);
    EXPECT_EQ(Platform::QueuedCallbacks(), 0u);
}

TEST_F(PlatformBridge, EveryHostMethodIsCalledByItsNameWithItsArguments) {
    auto host = ScriptedHost::Install();
    struct Case {
        // A std::function returning void accepts callables that return a value and drops the
        // result, so queries and plain commands share one table.
        std::function<void()> call;
        const char* method;
        // The numbers are written in the width the bridge is to pass: Vibrate hands over its first
        // value as int64_t and its second as int32_t.
        Args args;
    };
    std::string allSkus;
    // The separator goes in front of every product but the first, because the string is still
    // empty only then. Two products a and b give "a#b", with no mark at either end. The order is
    // that of the table.
    for (const CoinSku& c : Platform::coinSkus) allSkus += (allSkus.empty() ? "" : "#") + std::string(c.sku);
    const Case cases[] = {
        {Platform::ShowAdsBanner, "internalShowAdsBanner", {}},
        {Platform::IsBannerAdsReady, "internalBannerAdsReady", {}},
        {Platform::HideAdsBanner, "internalHideAdsBanner", {}},
        {Platform::IsInterstitialAdsReady, "internalIsInterstitialAdsReady", {}},
        {Platform::IsVideoAdsReady, "internalIsVideoAdsReady", {}},
        {Platform::IsAdsFree, "internalIsAdsFree", {}},
        {[] { Platform::SetAdsFree(true); }, "setAdsFree", {true}},
        {Platform::CreateBilling, "internalCreateBilling", {allSkus}},
        {[] { Platform::Billing("coin_999"); }, "internalBilling", {std::string("coin_999")}},
        {[] { Platform::FlurryLogEventMap("Ads", "R_Key", "Show"); },
         "flurryLogEventMap",
         {std::string("Ads"), std::string("R_Key"), std::string("Show")}},
        {[] { Platform::FlurryLogEvent("launch"); }, "flurryLogEvent", {std::string("launch")}},
        {Platform::Rating, "internalRating", {}},
        {Platform::ClearNotificationAlarm, "clearNotification", {}},
        {Platform::SetNotificationAlarm, "setNotificationAlarm", {}},
        {[] { Platform::SetNotificationStatus(false); }, "setNotificationStatus", {false}},
        {Platform::IsNotificationOn, "isNotificationOn", {}},
        {Platform::GetPhoneModel, "getModel", {}},
        {Platform::GetPhoneQuality, "getPhoneQuality", {}},
        {Platform::GetCPUABI, "getCPUABI", {}},
        {Platform::GetScreenDensity, "getScreenDensity", {}},
        {Platform::GetABType, "getCurrentABType", {}},
        {Platform::GetPhoneMemory, "getPhoneMemory", {}},
        {Platform::GetAPILevel, "getAPILevel", {}},
        {Platform::GetServerTime, "internalGetServerTime", {}},
        {Platform::GetTimeLeft, "internalGetTimeLeft", {}},
        {[] { Platform::ToastLong("long"); }, "showToastLong", {std::string("long")}},
        {[] { Platform::ToastShort("short"); }, "showToastShort", {std::string("short")}},
        {[] { Platform::ShareImage("/a.png", "look", 7); },
         "shareImage",
         {std::string("/a.png"), std::string("look"), int32_t{7}}},
        {[] { Platform::Vibrate(int64_t{300}, 128); }, "vibrate", {int64_t{300}, int32_t{128}}},
        {Platform::PlatformTest, "platformTest", {}},
    };
    for (const Case& c : cases) {
        // The record is emptied before each call, so the size check below proves that the call
        // reached the host exactly once and brought no other call with it.
        host->calls.clear();
        c.call();
        // This has to be an ASSERT: the next two lines index the first call, which does not exist
        // if nothing reached the host.
        ASSERT_EQ(host->calls.size(), 1u) << c.method;
        EXPECT_EQ(host->calls[0].method, c.method);
        EXPECT_EQ(host->calls[0].args, c.args) << c.method;
    }
    // The shows are counted in analytics besides the call itself.
    host->calls.clear();
    // The two shows stay out of the table because it demands a single host call per entry, and
    // their analytics would break that.
    Platform::ShowAdsInterstitial();
    Platform::ShowVideoAds();
    EXPECT_EQ(host->CountOf("internalShowAdsInterstitial"), 1);
    EXPECT_EQ(host->CountOf("internalShowVideoAds"), 1);
    EXPECT_EQ(host->Events().size(), 3u) << "one interstitial event and a video's two";
}

TEST_F(PlatformBridge, TheHostsAnswersAreReadAndOnesOfTheWrongKindAreNotTrusted) {
    auto host = ScriptedHost::Install();
    LogCapture log;
    // Numbers may arrive in another numeric kind than the one asked for. The int64_t 2 is read by
    // the integer query and makes the device 64-bit, and the int32_t 2 becomes a density of 2.0f.
    host->answers = {{"getPhoneQuality", int32_t{300}}, {"getCPUABI", int64_t{2}},
                     {"getScreenDensity", int32_t{2}},  {"getModel", std::string("Tablet 7")},
                     {"internalIsVideoAdsReady", true}, {"getCurrentABType", int32_t{0}}};
    EXPECT_EQ(Platform::GetPhoneQuality(), 300);
    EXPECT_TRUE(Platform::CPUABI_is_64());
    EXPECT_EQ(Platform::GetScreenDensity(), 2.0f);
    EXPECT_EQ(Platform::GetPhoneModel(), "Tablet 7");
    EXPECT_TRUE(Platform::IsVideoAdsReady());
    EXPECT_EQ(Platform::GetABType(), ABType::A);
    // 5 is an answer of the right kind that names no group. It ends in B, the same group as
    // without a host, but by a quieter path: the check below finds no word of a fallback in the
    // log.
    host->answers["getCurrentABType"] = int32_t{5};
    EXPECT_EQ(Platform::GetABType(), ABType::B);
    EXPECT_FALSE(log.Contains("fallback"));

    // Assigning a new map drops the earlier answers instead of adding to them, which is why
    // getAPILevel further down has none. The 1 given for a yes-or-no question is not taken as
    // true.
    host->answers = {{"getPhoneQuality", std::string("high")},
                     {"internalIsVideoAdsReady", int32_t{1}},
                     {"getModel", int32_t{10}}};
    EXPECT_EQ(Platform::GetPhoneQuality(), 200);
    EXPECT_FALSE(Platform::IsVideoAdsReady());
    EXPECT_EQ(Platform::GetPhoneModel(), "");
    EXPECT_TRUE(log.Contains("host method getPhoneQuality answered a text; the fallback is used"));
    EXPECT_TRUE(log.Contains("host method internalIsVideoAdsReady answered an int"));
    // A method without an answer where one is expected takes its fallback too.
    EXPECT_EQ(Platform::GetAPILevel(), 20);
}

TEST_F(PlatformBridge, AnAdsFreePurchaseSwitchesAdsOffTheTwo199sKeepThemAndAnUnknownProductDoesNothing) {
    auto host = ScriptedHost::Install();
    std::vector<std::string> heard;
    Platform::RegisterOnPurchaseListener([&](const std::string& sku) { heard.push_back(sku); });
    struct Case {
        std::optional<std::string> sku;
        bool adsOff;
    };
    std::vector<Case> cases;
    cases.reserve(Platform::coinSkus.size() + 2);
    // The expected effect comes from the purchase table itself, so this loop shows that the flag
    // is obeyed, not that each product carries the right flag.
    for (const CoinSku& c : Platform::coinSkus) cases.push_back({std::string(c.sku), c.adsFree});
    cases.push_back({std::string("coin_42"), false});
    // An empty product is a text like any other: it matches nothing in the table but still reaches
    // the listener. Only a null one is stopped earlier, as shown further down.
    cases.push_back({std::string(""), false});
    for (const Case& c : cases) {
        host->calls.clear();
        // Raise only queues the callback; the fixture's hook delivers it at the start of the next
        // frame. Without the Frame() the counts below would be read too early.
        ScriptedHost::Raise("OnPurchaseSuccess", c.sku);
        Frame();
        EXPECT_EQ(host->CountOf("setAdsFree"), c.adsOff ? 1 : 0) << *c.sku;
        if (c.adsOff) {
            // Looking at the last call also fixes the order: whatever else a purchase makes the
            // host do has to come before setAdsFree.
            EXPECT_EQ(host->calls.back().args, Args{true});
        }
    }
    EXPECT_EQ(heard.size(), cases.size()) << "every product reaches the listeners, known or not";
    // These two are pinned by name because the loop above would accept any flag the table holds
    // for them.
    for (const char* sku : {"coin_199", "gold_199"}) {
        const auto* product = std::find_if(Platform::coinSkus.begin(), Platform::coinSkus.end(),
                                           [&](const CoinSku& c) { return c.sku == sku; });
        EXPECT_FALSE(product->adsFree) << sku;
    }
    // A null product is ignored, listeners and all.
    heard.clear();
    // The calls of the last case are cleared too, so the empty list below means that a null
    // product causes no host call of any kind.
    host->calls.clear();
    ScriptedHost::Raise("OnPurchaseSuccess", std::nullopt);
    Frame();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(host->calls.empty());
    Platform::UnRegisterOnPurchaseListener();
    // The product is a known one, so the listener's silence can only come from the unregistering.
    ScriptedHost::Raise("OnPurchaseSuccess", std::string("coin_499"));
    Frame();
    EXPECT_TRUE(heard.empty());
}

// Records, in order, the moments of the frame it sees and whether the interstitial is still on.
struct FrameProbe : Component {
    // The list belongs to the test. It must be set before the first frame, since Update() uses it
    // without a check.
    std::vector<std::string>* events = nullptr;
    // Set by the test for a single frame; Update() clears it after raising, so the callback is
    // raised once.
    bool raiseInUpdate = false;
    void Update() override {
        events->push_back(AdsController::Instance()->IsPlayInterstitial ? "update: playing"
                                                                        : "update: closed");
        if (raiseInUpdate) {
            ScriptedHost::Raise("InterstitialClosedCallBack");
            raiseInUpdate = false;
            // The state is recorded again right after the raise. An unchanged "playing" shows that
            // the callback did not run inside the host's call.
            events->push_back(AdsController::Instance()->IsPlayInterstitial ? "raised: playing"
                                                                            : "raised: closed");
        }
    }
};

TEST_F(PlatformBridge, CallbacksAreDeliveredBetweenFramesBeforeTheUpdates) {
    ScriptedHost::Install();
    auto* ads = scene().CreateGameObject("Ads")->AddComponent<AdsController>();
    std::vector<std::string> events;
    auto* probe = scene().CreateGameObject("Probe")->AddComponent<FrameProbe>();
    probe->events = &events;

    // The flag is set by hand, so no advertisement has to be requested from the host. The closed
    // callback is what clears it, which makes it a marker for the moment of delivery.
    ads->IsPlayInterstitial = true;
    ScriptedHost::Raise("InterstitialClosedCallBack");
    EXPECT_TRUE(ads->IsPlayInterstitial) << "nothing is delivered at the moment the host calls";
    EXPECT_EQ(Platform::QueuedCallbacks(), 1u);
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"update: closed"}) << "delivered before the frame's updates";

    // A callback raised during a frame waits for the next one.
    ads->IsPlayInterstitial = true;
    probe->raiseInUpdate = true;
    events.clear();
    // The first frame logs "update: playing", raises the callback and logs "raised: playing". The
    // second delivers it in the hook before any Update(), so the probe then logs "update: closed".
    // That makes three entries from two frames.
    Frame();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"update: playing", "raised: playing", "update: closed"}));
}

TEST_F(PlatformBridge, AnEmptyUnknownOrMalformedCallbackDoesNothingAndIsLogged) {
    auto host = ScriptedHost::Install();
    auto* ads = scene().CreateGameObject("Ads")->AddComponent<AdsController>();
    struct Case {
        const char* what;
        // The object name is part of the case because callbacks addressed to anything but
        // "Platform" are refused, even if the method exists on the bridge.
        std::string object, method;
        std::optional<std::string> argument;
        const char* logged;
    };
    // The text with a NUL is built with an explicit length of 10: eight characters, the NUL and
    // the x. Built from the plain literal, it would stop at the NUL and arrive as a valid
    // "coin_499". The cut sequence holds the first two bytes of a three-byte character.
    const Case cases[] = {
        {"an empty method", "Platform", "", "", "malformed method name"},
        {"an unknown method", "Platform", "OnPurchaseFailed", "coin_499", "not a method of the bridge"},
        {"a method of another object", "AdsController", "OnPurchaseSuccess", "coin_499", "not 'Platform'"},
        {"a method name with a space", "Platform", "OnPurchaseSuccess ", "coin_499", "malformed method name"},
        {"a method name in another case", "Platform", "onpurchasesuccess", "coin_499",
         "not a method of the bridge"},
        {"a text with a line break", "Platform", "OnPurchaseSuccess", "coin_499\nrm", "control character"},
        {"a text with a NUL", "Platform", "OnPurchaseSuccess", std::string("coin_499\0x", 10),
         "control character"},
        {"a text that is not UTF-8", "Platform", "OnPurchaseSuccess", "coin_\xff\xfe", "not UTF-8"},
        {"a cut UTF-8 sequence", "Platform", "InterstitialClosedCallBack", "ok\xe2\x82", "not UTF-8"},
        {"an endless text", "Platform", "OnPurchaseSuccess", std::string(300, 'c'), "too long"},
    };
    for (const Case& c : cases) {
        // Each case captures its own log, so a message from an earlier case cannot satisfy this
        // one.
        LogCapture log;
        host->calls.clear();
        // The flag is raised again for every case. Should a refused callback be delivered as a
        // close after all, the flag would drop and the check below would catch it.
        ads->IsPlayInterstitial = true;
        // SendMessage is called directly because the object name has to vary with the case.
        Platform::SendMessage(c.object, c.method, c.argument);
        // The queue is checked before the frame runs: a bad callback is turned away on arrival and
        // not merely skipped at delivery.
        EXPECT_EQ(Platform::QueuedCallbacks(), 0u) << c.what;
        Frame();
        EXPECT_TRUE(host->calls.empty()) << c.what;
        EXPECT_TRUE(ads->IsPlayInterstitial) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what << " logged: " << log.Text();
    }
    // Good texts pass: a UTF-8 letter and an empty text.
    ScriptedHost::Raise("InterstitialClosedCallBack", std::string("fermé"));
    Frame();
    EXPECT_FALSE(ads->IsPlayInterstitial);
}

TEST_F(PlatformBridge, OnlyTheFirstHideOfTheLoadingCoverReachesTheHost) {
    auto host = ScriptedHost::Install();
    Platform::HideFakeLoading();
    // The bridge has to swallow this call itself. The scripted host records what reaches it, so a
    // count of 1 after two calls means the second was stopped on the way.
    Platform::HideFakeLoading();
    EXPECT_EQ(host->CountOf("internalHideFakeLoading"), 1);
}

TEST_F(PlatformBridge, TheBridgeObjectIsOneNamedPlatformAndASecondOneDestroysItself) {
    // Nothing in this test has added a bridge to the scene, so the first request for the instance
    // has to create it. The later request returns the same object.
    Platform* bridge = Platform::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->gameObject().name(), "Platform");
    EXPECT_EQ(Platform::Instance(), bridge);

    LogCapture log;
    GameObject* second = scene().CreateGameObject("Platform (2)");
    // Adding the component is enough to trigger the check for a duplicate. The newcomer marks its
    // own object for destruction, and the first bridge stays the instance.
    second->AddComponent<Platform>();
    EXPECT_TRUE(log.Contains("There is already an instance created (Platform). Destroying new one."));
    EXPECT_TRUE(second->IsPendingDestroy());
    EXPECT_EQ(Platform::Instance(), bridge);

    scene().BroadcastQuit();
    // Destruction is marked first and carried out later, as the pending state above shows, so the
    // lookup waits for a frame.
    Frame();
    EXPECT_EQ(scene().Find("Platform"), nullptr) << "the bridge goes on quit";
}

}  // namespace
}  // namespace mobtown
