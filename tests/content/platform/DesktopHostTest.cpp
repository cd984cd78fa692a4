// The desktop host: device answers from the machine's facts, analytics kept as JSON lines in the
// data folder, no store, and what a phone would do logged.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "content/platform/DemoHost.h"
#include "content/platform/DesktopTier.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/Settings.h"
#include "game/core/ABTest.h"
#include "game/data/QualityManager.h"
#include "game/platform/FlurryManager.h"
#include "game/platform/Platform.h"
#include "game/round/GameStatics.h"
#include "support/ScratchFolder.h"

namespace mobtown::content {
namespace {

// Checks the desktop host from both ends: the plain functions that turn machine facts into a tier
// and a density, and the installed host as the game reaches it through Platform's static calls.
// Made-up DeviceFacts stand in for a real machine, so the results do not depend on where the tests
// run. The fixture puts a host behind Platform on a scratch folder with a fixed clock. Tests then
// read the answers back from Platform, the advert overlay, the captured log or the analytics
// files, which are read after a flush.
DeviceFacts Facts(std::string renderer, int cores, int64_t gib, int bits = 64, float dpi = 0) {
    DeviceFacts f;
    f.renderer = std::move(renderer);
    f.cores = cores;
    f.memoryMiB = gib * 1024;
    f.processorBits = bits;
    f.displayDpi = dpi;
    f.model = "Desk 9";
    return f;
}

// The cases bracket the limits. 8 cores with 16 GiB reach 300, while 4 cores with 8 GiB, or 8
// cores with only 4 GiB, stay at 200, so both facts have to be high. A single core gives 0 even
// with 16 GiB. A software renderer is a cap and not a fixed tier: llvmpipe with 16 cores and 64
// GiB comes down to 100, but with one core it still gives 0. Its name matches in either letter
// case.
TEST(DesktopTier, TheTierFollowsCoresAndMemoryAndASoftwareRendererCapsItAtLow) {
    struct Case {
        DeviceFacts facts;
        int tier;
    };
    const Case cases[] = {
        {Facts("Mesa Intel(R) UHD Graphics 620", 8, 16), 300},
        {Facts("AMD Radeon RX 6600", 4, 8), 200},
        {Facts("AMD Radeon RX 6600", 8, 4), 200},
        {Facts("Mesa Intel(R) HD Graphics", 2, 2), 100},
        {Facts("Mesa Intel(R) HD Graphics", 1, 16), 0},
        {Facts("llvmpipe (LLVM 15.0.6, 256 bits)", 16, 64), 100},
        {Facts("softpipe", 4, 8), 100},
        {Facts("LLVMPIPE", 1, 1), 0},
        {Facts("", 16, 32), 200},  // headless: no renderer, the same tier on every machine
        {Facts("", 2, 1), 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopQualityTier(c.facts), c.tier)
            << c.facts.renderer << ", " << c.facts.cores << " cores, " << c.facts.memoryMiB << " MiB";
    // The density is the display's dpi over 160: 96 / 160 = 0.6 and 320 / 160 = 2.0. A dpi of 0
    // means unknown and gives -1 instead of a density of 0.
    EXPECT_FLOAT_EQ(DesktopScreenDensity(Facts("", 1, 1, 64, 96)), 0.6f);
    EXPECT_FLOAT_EQ(DesktopScreenDensity(Facts("", 1, 1, 64, 320)), 2.0f);
    EXPECT_EQ(DesktopScreenDensity(Facts("", 1, 1, 64, 0)), -1.0f) << "a display that does not say";
}

class DesktopHost : public ::testing::Test {
protected:
    // Game statics and settings outlive a single test, so both are reset before and after each
    // one; a tier or setting left behind would otherwise leak into the next test.
    void SetUp() override {
        ResetGameStatics();
        Settings::ResetForTests();
    }
    void TearDown() override {
        ResetGameStatics();
        Settings::ResetForTests();
    }
    /// A desktop host on `facts` behind a fresh bridge.
    std::shared_ptr<DemoHost> Install(const DeviceFacts& facts,
                                      size_t maxBytes = LineFile::kDefaultMaxBytes) {
        DemoHost::Options o;
        o.dataFolder = folder.Path();
        o.facts = [facts] { return facts; };
        // A fixed time lets a test compare a whole record. The quarter second is exact in binary,
        // so the value survives being written as text and parsed again.
        o.clock = [] { return 1800000000.25; };
        o.analyticsMaxBytes = maxBytes;
        auto host = std::make_shared<DemoHost>(std::move(o));
        // The host is installed before Init, so the bridge starts up with this host already in
        // place.
        Platform::InstallHost(host);
        Platform::Init();
        return host;
    }
    testing::ScratchFolder folder{"desktop-host"};
};

TEST_F(DesktopHost, TheDeviceAnswersComeFromTheMachine) {
    struct Case {
        DeviceFacts facts;
        Quality tier;
        bool is64;
        float density;
    };
    const Case cases[] = {
        {Facts("llvmpipe (LLVM 15.0.6, 256 bits)", 16, 64, 64, 96), Quality::Low, true, 0.6f},
        {Facts("AMD Radeon RX 6600", 8, 16, 32, 0), Quality::High, false, -1.0f},
    };
    for (const Case& c : cases) {
        // Each case starts from reset statics, so a tier worked out for the previous device cannot
        // answer for this one.
        ResetGameStatics();
        Install(c.facts);
        EXPECT_EQ(QualityManager::CurrentQuality(), c.tier) << c.facts.renderer;
        EXPECT_EQ(Platform::CPUABI_is_64(), c.is64);
        EXPECT_EQ(Platform::CPUABI_is_32(), !c.is64);
        EXPECT_FLOAT_EQ(Platform::GetScreenDensity(), c.density);
        EXPECT_EQ(Platform::GetPhoneModel(), "Desk 9");
        EXPECT_EQ(Platform::GetPhoneMemory(), c.facts.memoryMiB);
        EXPECT_EQ(ABTest::FunABType(), ABType::B);
    }
    // The run's --quality still has the last word.
    ResetGameStatics();
    // The software renderer caps this machine at Low in spite of its 16 cores, so High below can
    // come only from the chosen quality.
    Install(Facts("llvmpipe", 16, 64));
    QualityManager::SetChosenQuality(300);
    EXPECT_EQ(QualityManager::CurrentQuality(), Quality::High);
}

TEST_F(DesktopHost, AdvertsAreReadyWhileNoCardShowsAndTheBannerIsAccepted) {
    auto host = Install(Facts("", 4, 8));
    EXPECT_TRUE(Platform::IsBannerAdsReady());
    EXPECT_TRUE(Platform::IsVideoAdsReady());
    EXPECT_TRUE(Platform::IsInterstitialAdsReady());
    Platform::ShowVideoAds();
    EXPECT_TRUE(host->overlay().showing());
    EXPECT_EQ(host->overlay().kind(), AdOverlay::Kind::Rewarded);
    // Both kinds of full-screen advert become unavailable while one card shows, not just the kind
    // on screen.
    EXPECT_FALSE(Platform::IsVideoAdsReady());
    EXPECT_FALSE(Platform::IsInterstitialAdsReady());
    // A second advert while one shows ends at once, so nobody waits for it.
    Platform::ShowAdsInterstitial();
    EXPECT_EQ(host->overlay().kind(), AdOverlay::Kind::Rewarded);
    // The one queued callback belongs to the refused interstitial. The rewarded card is still open
    // and has reported nothing yet.
    EXPECT_EQ(Platform::QueuedCallbacks(), 1u);
}

TEST_F(DesktopHost, NothingIsEverBoughtAndWhatAPhoneWouldDoIsLogged) {
    Install(Facts("", 4, 8));
    LogCapture log;
    Platform::CreateBilling();
    Platform::Billing("coin_999");
    // An empty queue shows that the purchase neither succeeds nor fails later: the request ends in
    // the log line checked below.
    EXPECT_EQ(Platform::QueuedCallbacks(), 0u) << "no purchase ever calls back";
    EXPECT_FALSE(Platform::IsAdsFree());
    EXPECT_TRUE(
        log.Contains("there is no store on a desktop: nothing is bought (internalBilling: 'coin_999')"));
    Platform::SetNotificationAlarm();
    Platform::ClearNotificationAlarm();
    Platform::ToastLong("Wait a moment");
    Platform::Rating();
    Platform::Vibrate(300, 128);
    for (const char* line : {"a reminder would be set (setNotificationAlarm)", "reminders would be cleared",
                             "toast (showToastLong: 'Wait a moment')", "the rating prompt would open",
                             "the device would vibrate (vibrate: 300, 128)"})
        EXPECT_TRUE(log.Contains(line)) << line << " in " << log.Text();
}

// Parses each physical line on its own. A record broken over two lines, or cut short, makes the
// parser throw and so fails the test that called this; an empty file gives an empty list.
std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(testing::ReadBytes(file));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST_F(DesktopHost, AnalyticsAreAppendedAsJsonLinesToTheDataFolder) {
    auto host = Install(Facts("", 4, 8));
    FlurryManager::Upgrade(4);
    // This one call writes two records, the event's own key and then R_Sum, which is why three
    // calls make four lines.
    FlurryManager::VideoSuccess(Event_Ads::R_Key);
    Platform::FlurryLogEventMap("Odd \"title\"", "with\nbreak", "é");
    // The flush has to come before the read, since the test looks at the file and not at what the
    // host may still hold in memory.
    host->FlushAnalytics();
    const auto lines = JsonLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    // Parsed objects are compared, so the order of keys and the spacing in the file do not matter,
    // while the number for t and the string "4" for value do.
    EXPECT_EQ(lines[0], nlohmann::json::parse(
                            R"({"t": 1800000000.25, "title": "Player", "name": "upgrade", "value": "4"})"));
    EXPECT_EQ(lines[1]["name"], "R_Key");
    EXPECT_EQ(lines[2]["name"], "R_Sum");
    EXPECT_EQ(lines[3]["title"], "Odd \"title\"");
    EXPECT_EQ(lines[3]["name"], "with\nbreak") << "a text's line break stays inside its line";
    EXPECT_EQ(lines[3]["value"], "é");
}

TEST_F(DesktopHost, TheAnalyticsFileIsKeptBelowItsBound) {
    auto host = Install(Facts("", 4, 8), 2000);
    // A record with its four keys takes more than 40 bytes, so 500 of them would need over 20000.
    // The two files together may hold 4000, so older records have to be dropped.
    for (int i = 0; i < 500; ++i) FlurryManager::Kill(1);
    host->FlushAnalytics();
    EXPECT_LE(testing::ReadBytes(folder / "analytics.jsonl").size(), 2000u);
    EXPECT_LE(testing::ReadBytes(folder / "analytics.jsonl.1").size(), 2000u);
    // Parsing the rolled file also shows that it was split between records and not in the middle
    // of one.
    EXPECT_FALSE(JsonLines(folder / "analytics.jsonl.1").empty());
}

}  // namespace
}  // namespace mobtown::content
