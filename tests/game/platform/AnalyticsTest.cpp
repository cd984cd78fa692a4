// Every analytics event as its three texts, the size buckets, and the host's answers that pick
// the gameplay group and the device's tier.
#include <functional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/core/Log.h"
#include "game/core/ABTest.h"
#include "game/data/QualityManager.h"
#include "game/data/StoreKeys.h"
#include "game/platform/FlurryManager.h"

namespace mobtown {
namespace {

using Analytics = PlatformFixture;
using Events = std::vector<std::vector<std::string>>;

// Each case compares the complete list of events, so an extra event, a missing one or a changed
// order fails just like a wrong text.
TEST_F(Analytics, EveryEventSendsItsTitleNameAndValueExactlyAsWritten) {
    auto host = ScriptedHost::Install();
    // The stage events carry the stored grade in their title, so it must be set before the cases
    // run: grade 3 gives "Difficult_3".
    StoreKeys::UserDifficultyGrade.Set(3);
    struct Case {
        const char* what;
        // Holds either a lambda with its arguments or a function that takes none, such as
        // InterstitialShow, which is passed directly.
        std::function<void()> send;
        Events sent;
    };
    const Case cases[] = {
        {"rank at time-out",
         [] { FlurryManager::RecordFlurry(Event_Player::rank_timeout, 4); },
         {{"Player", "rank_timeout", "4"}}},
        {"rank after extra time",
         [] { FlurryManager::RecordFlurry(Event_Player::rank_overtime, 1); },
         {{"Player", "rank_overtime", "1"}}},
        {"rank at death",
         [] { FlurryManager::RecordFlurry(Event_Player::rank_die, 7); },
         {{"Player", "rank_die", "7"}}},
        {"the three wrappers",
         [] {
             // Three sends in one case, which also fixes that they reach the host in the order
             // they were made.
             FlurryManager::TimeoutRank(2);
             FlurryManager::OvertimeRank(3);
             FlurryManager::GameOverRank(10);
         },
         {{"Player", "rank_timeout", "2"}, {"Player", "rank_overtime", "3"}, {"Player", "rank_die", "10"}}},
        {"level-up", [] { FlurryManager::Upgrade(12); }, {{"Player", "upgrade", "12"}}},
        {"interstitial", FlurryManager::InterstitialShow, {{"Ads", "Interstitial", "Show"}}},
        {"video shown",
         [] { FlurryManager::VideoShow(Event_Ads::R_Key); },
         {{"Ads", "R_Key", "Show"}, {"Ads", "R_Sum", "Show"}}},
        {"video watched",
         [] { FlurryManager::VideoSuccess(Event_Ads::R_MorePeople); },
         {{"Ads", "R_MorePeople", "Success"}, {"Ads", "R_Sum", "Success"}}},
        {"a video of kind 0 sends nothing",
         [] {
             // Neither the kind nor the sum may be sent. AdsKindOf() gives this kind for a purpose
             // it does not know, so such a video stays out of the counts.
             FlurryManager::VideoShow(Event_Ads::Interstitial);
             FlurryManager::VideoSuccess(Event_Ads::Interstitial);
         },
         {}},
        {"skin and bag worn",
         [] { FlurryManager::SkinUse(22, 35); },
         {{"Skin", "Skin_Use", "22"}, {"Skin", "Bag_Use", "35"}}},
        {"skin unlocked", [] { FlurryManager::SkinUnlock(21); }, {{"Skin", "Skin_Unlock", "21"}}},
        {"bag unlocked", [] { FlurryManager::BagUnlock(37); }, {{"Skin", "Bag_Unlock", "37"}}},
        {"stage start", [] { FlurryManager::StageStart(1); }, {{"Difficult_3", "time_1", "start"}}},
        {"stage exit",
         [] { FlurryManager::StageExit(2, 101); },
         {{"Difficult_3", "time_2", "size(100-200)"}}},
        {"stage exit eliminated",
         [] { FlurryManager::StageExit(4, 0); },
         {{"Difficult_3", "time_4", "size(1-10)"}}},
        {"death", [] { FlurryManager::PlayerDeath(3); }, {{"Difficult_3", "time_3", "die"}}},
        {"kill", [] { FlurryManager::Kill(5); }, {{"Difficult_3", "time_5", "kill"}}},
        {"final rank", [] { FlurryManager::PlayerRank(4, 2); }, {{"Difficult_3", "time_4", "rank_2"}}},
    };
    for (const Case& c : cases) {
        host->calls.clear();
        c.send();
        EXPECT_EQ(host->Events(), c.sent) << c.what;
    }
    // The title follows the grade of the moment.
    host->calls.clear();
    // Changed with no reset in between: the title goes from "Difficult_3" to "Difficult_6", so the
    // grade is read at each send and not kept from the first.
    StoreKeys::UserDifficultyGrade.Set(6);
    FlurryManager::Kill(1);
    EXPECT_EQ(host->Events(), (Events{{"Difficult_6", "time_1", "kill"}}));
}

TEST_F(Analytics, TheEnumerationsAreSentByTheirMemberNames) {
    EXPECT_EQ(ToString(Event_Player::upgrade), "upgrade");
    // Listed in the order of the enumeration's values, since the loop casts the index. Moving or
    // inserting a member shifts the names against the numbers and fails here.
    const char* ads[] = {"Interstitial", "R_Sum",  "R_MorePeople", "R_Shop",
                         "R_MoreTime",   "R_Gift", "R_CoinX2",     "R_Key"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ToString(static_cast<Event_Ads>(i)), ads[i]);
    EXPECT_EQ(ToString(Event_Skin::Bag), "Bag");
    // 17 belongs to no purpose in the table. The fallback is the kind for which the video events
    // send nothing.
    EXPECT_EQ(AdsKindOf(static_cast<VideoADType>(17)), Event_Ads::Interstitial)
        << "a purpose outside the table";
}

TEST_F(Analytics, TheSizeBucketsHoldTheirUpperEnds) {
    // Tests both sides of each edge. The labels share their ends, but a shared number belongs to
    // the lower bucket: 10 is in "1-10" and 11 the first in "10-20". 0, the size of an eliminated
    // crowd, falls in the lowest bucket.
    const std::pair<int, const char*> cases[] = {
        {0, "1-10"},      {1, "1-10"},      {10, "1-10"},     {11, "10-20"},    {20, "10-20"},
        {21, "20-50"},    {50, "20-50"},    {51, "50-100"},   {100, "50-100"},  {101, "100-200"},
        {200, "100-200"}, {201, "200-300"}, {300, "200-300"}, {301, "300-500"}, {500, "300-500"},
        {501, "500+"},    {5000, "500+"},
    };
    for (const auto& [size, bucket] : cases) EXPECT_EQ(FlurryManager::GetSizeStr(size), bucket) << size;
}

TEST_F(Analytics, WithoutAHostNothingIsSent) {
    auto host = ScriptedHost::Install();
    // The host is installed first and then removed, so the empty list shows that a host known
    // earlier is no longer called. The test's pointer keeps the object readable.
    Platform::Reset();  // the scripted host is gone: it hears nothing from now on
    Platform::Init();
    FlurryManager::Upgrade(2);
    FlurryManager::VideoShow(Event_Ads::R_Gift);
    EXPECT_TRUE(host->calls.empty());
}

// Only an answer of 0 gives group A. Another number, a negative one, a text in place of a number,
// or no host at all gives B.
TEST_F(Analytics, TheGameplayGroupIsTheHostsAnsweredOnceAndBWithoutAHost) {
    struct Case {
        const char* what;
        std::optional<HostValue> answer;  // none: no host
        ABType group;
    };
    const Case cases[] = {
        {"no host", std::nullopt, ABType::B},
        {"the host answers 0", HostValue{int32_t{0}}, ABType::A},
        {"the host answers 1", HostValue{int32_t{1}}, ABType::B},
        {"the host answers -3", HostValue{int32_t{-3}}, ABType::B},
        {"the host answers a text", HostValue{std::string("A")}, ABType::B},
    };
    for (const Case& c : cases) {
        // The group is kept once it has been asked for, so without this reset the first case's B
        // would answer for all the others.
        ResetGameStatics();
        std::shared_ptr<ScriptedHost> host;
        if (c.answer) {
            host = ScriptedHost::Install();
            host->answers["getCurrentABType"] = *c.answer;
        } else {
            Platform::Init();
        }
        // Must exist before the group is first asked for, so that it catches the line naming the
        // group.
        LogCapture log;
        EXPECT_EQ(ABTest::FunABType(), c.group) << c.what;
        EXPECT_EQ(ABTest::TestEmoji(), c.group == ABType::B) << c.what;
        // A separate question from the gameplay group: it stays B even in the case where the
        // host's 0 puts the gameplay in A.
        EXPECT_EQ(ABTest::CurABType(), ABType::B) << c.what << ": the data-set group is always B";
        EXPECT_TRUE(
            log.Contains(c.group == ABType::B ? "Cur abtest gameplay is B" : "Cur abtest gameplay is A"));
        if (host) {
            // Turns the host's answer round: a case in A would now be told 1, a case in B 0. A
            // second question to the host would change the group, so the same group and a call
            // count of 1 show that the first answer is kept.
            host->answers["getCurrentABType"] = int32_t{c.group == ABType::A ? 1 : 0};
            EXPECT_EQ(ABTest::FunABType(), c.group) << c.what << ": kept for the run";
            EXPECT_EQ(host->CountOf("getCurrentABType"), 1) << c.what;
        }
    }
}

// Two results are checked for each device. The tier is the run's choice if there is one, then the
// host's answer, then Medium. Instancing depends on the model, whatever the tier.
TEST_F(Analytics, TheDevicesTierIsTheHostsAnswerUnlessTheRunChoseOne) {
    struct Case {
        const char* what;
        std::optional<int32_t> hostTier;  // none: no host
        std::optional<int> chosen;
        std::string model;
        Quality tier;
        bool instancing;
    };
    // In the case with both, the host's 100 means Low and the chosen 300 means High, so the result
    // tells which one won. The last two cases have equal tiers and differ by one trailing space in
    // the model, so the name must match exactly.
    const Case cases[] = {
        {"no host", std::nullopt, std::nullopt, "", Quality::Medium, true},
        {"the host answers Low", 100, std::nullopt, "Desk 1", Quality::Low, true},
        {"the host answers Worst", 0, std::nullopt, "Desk 1", Quality::Worst, true},
        {"the run chose High", 100, 300, "Desk 1", Quality::High, true},
        {"the model that draws instances wrongly", 300, std::nullopt, "Nexus 10", Quality::High, false},
        {"a model close to it", 300, std::nullopt, "Nexus 10 ", Quality::High, true},
    };
    for (const Case& c : cases) {
        ResetGameStatics();
        if (c.hostTier) {
            auto host = ScriptedHost::Install();
            // Replaces the whole table of answers, so the questions about the device get these
            // values and none from an earlier case.
            host->answers = {
                {"getPhoneQuality", *c.hostTier}, {"getModel", c.model}, {"getCPUABI", int32_t{2}}};
        } else {
            Platform::Init();
        }
        // Set after the reset and before the tier is first read. An empty value leaves the
        // decision to the host.
        QualityManager::SetChosenQuality(c.chosen);
        EXPECT_EQ(QualityManager::CurrentQuality(), c.tier) << c.what;
        EXPECT_EQ(QualityManager::GPUInstancingEnable(), c.instancing) << c.what;
    }
}

}  // namespace
}  // namespace mobtown
