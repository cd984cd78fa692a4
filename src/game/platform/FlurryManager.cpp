/*
 * Turns moments of play into title, name and value texts and hands each event to Platform through
 * Send. Player, ad and skin events carry fixed titles, while stage events read the stored
 * difficulty grade when they are sent, so a grade that changes between two events puts them under
 * different titles. Nothing is kept here between calls.
 */
#include "game/platform/FlurryManager.h"

#include <fmt/format.h>

#include "game/data/StoreKeys.h"
#include "game/platform/Platform.h"

namespace mobtown {
namespace {

void Send(const std::string& title, std::string_view name, const std::string& value) {
    Platform::FlurryLogEventMap(title, std::string(name), value);
}

/// The stage events' title: the opponents' difficulty grade of the moment.
std::string DifficultTitle() { return fmt::format("Difficult_{0}", StoreKeys::UserDifficultyGrade.Get()); }
std::string TimeName(int stage) { return fmt::format("time_{0}", stage); }

}  // namespace

std::string_view ToString(Event_Player e) {
    switch (e) {
        case Event_Player::rank_timeout:
            return "rank_timeout";
        case Event_Player::rank_overtime:
            return "rank_overtime";
        case Event_Player::rank_die:
            return "rank_die";
        case Event_Player::upgrade:
            return "upgrade";
    }
    return "";
}

// The enum's number is the index into the names, so a new member needs its text at the same
// position.
std::string_view ToString(Event_Ads e) {
    constexpr std::string_view names[] = {"Interstitial", "R_Sum",  "R_MorePeople", "R_Shop",
                                          "R_MoreTime",   "R_Gift", "R_CoinX2",     "R_Key"};
    // A negative value turns into a huge size_t, so the single upper-bound test rejects values on
    // both sides of the table.
    const auto i = static_cast<size_t>(e);
    return i < std::size(names) ? names[i] : "";
}

std::string_view ToString(Event_Skin e) { return e == Event_Skin::Skin ? "Skin" : "Bag"; }

Event_Ads AdsKindOf(VideoADType type) {
    switch (type) {
        case VideoADType::GainTime:
            return Event_Ads::R_MoreTime;
        case VideoADType::GainReward:
            return Event_Ads::R_Gift;
        case VideoADType::DoubleCoin:
            return Event_Ads::R_CoinX2;
        case VideoADType::GainKey:
            return Event_Ads::R_Key;
        case VideoADType::GainCoin:
            return Event_Ads::R_Shop;
        case VideoADType::StartBig:
            return Event_Ads::R_MorePeople;
    }
    // VideoShow and VideoSuccess return early on this kind, so a purpose without a case adds
    // nothing to R_Sum either.
    return Event_Ads::Interstitial;
}

void FlurryManager::RecordFlurry(Event_Player e, int value) {
    Send("Player", ToString(e), std::to_string(value));
}

void FlurryManager::Upgrade(int level) { RecordFlurry(Event_Player::upgrade, level); }

void FlurryManager::InterstitialShow() { Send("Ads", ToString(Event_Ads::Interstitial), "Show"); }

void FlurryManager::VideoShow(Event_Ads kind) {
    if (kind == Event_Ads::Interstitial) return;
    Send("Ads", ToString(kind), "Show");
    // Sent next to the event of the kind itself, so R_Sum holds the total over the video kinds.
    Send("Ads", ToString(Event_Ads::R_Sum), "Show");
}

void FlurryManager::VideoSuccess(Event_Ads kind) {
    if (kind == Event_Ads::Interstitial) return;
    Send("Ads", ToString(kind), "Success");
    Send("Ads", ToString(Event_Ads::R_Sum), "Success");
}

// The enum's text becomes the prefix: the names are "Skin_Use" and "Bag_Use", both under the title
// "Skin".
void FlurryManager::SkinUse(int skinId, int bagId) {
    Send("Skin", fmt::format("{0}_Use", ToString(Event_Skin::Skin)), std::to_string(skinId));
    Send("Skin", fmt::format("{0}_Use", ToString(Event_Skin::Bag)), std::to_string(bagId));
}

void FlurryManager::SkinUnlock(int skinID) {
    Send("Skin", fmt::format("{0}_Unlock", ToString(Event_Skin::Skin)), std::to_string(skinID));
}

void FlurryManager::BagUnlock(int bagID) {
    Send("Skin", fmt::format("{0}_Unlock", ToString(Event_Skin::Bag)), std::to_string(bagID));
}

void FlurryManager::StageStart(int stage) { Send(DifficultTitle(), TimeName(stage), "start"); }

// Leaving stage 3 with a group of 35 sends the name "time_3" and the value "size(20-50)".
void FlurryManager::StageExit(int stage, int size) {
    Send(DifficultTitle(), TimeName(stage), "size(" + GetSizeStr(size) + ")");
}

void FlurryManager::PlayerDeath(int stage) { Send(DifficultTitle(), TimeName(stage), "die"); }
void FlurryManager::Kill(int stage) { Send(DifficultTitle(), TimeName(stage), "kill"); }

void FlurryManager::PlayerRank(int stage, int rank) {
    Send(DifficultTitle(), TimeName(stage), fmt::format("rank_{0}", rank));
}

std::string FlurryManager::GetSizeStr(int groupSize) {
    struct Bucket {
        int most;
        const char* text;
    };
    // Must stay in ascending order, since the first bound that is not exceeded wins: 20 gives
    // "10-20", 21 gives "20-50". A size of 0 falls into "1-10".
    constexpr Bucket buckets[] = {{10, "1-10"},     {20, "10-20"},    {50, "20-50"},   {100, "50-100"},
                                  {200, "100-200"}, {300, "200-300"}, {500, "300-500"}};
    for (const Bucket& b : buckets)
        if (groupSize <= b.most) return b.text;
    return "500+";
}

}  // namespace mobtown
