// Analytics: the game's moments as events of three texts (title, name, value), sent through the
// bridge's FlurryLogEventMap. Without a host nothing is sent. Fire and forget.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/platform/AdsTypes.h"

namespace mobtown {

/// The member names are sent as text, letter for letter.
enum class Event_Player : int32_t { rank_timeout = 0, rank_overtime = 1, rank_die = 2, upgrade = 3 };
enum class Event_Ads : int32_t {
    Interstitial = 0,
    R_Sum = 1,
    R_MorePeople = 2,
    R_Shop = 3,
    R_MoreTime = 4,
    R_Gift = 5,
    R_CoinX2 = 6,
    R_Key = 7,
};
enum class Event_Skin : int32_t { Skin = 0, Bag = 1 };

std::string_view ToString(Event_Player e);
std::string_view ToString(Event_Ads e);
std::string_view ToString(Event_Skin e);

/// The analytics kind of a rewarded video's purpose; any value outside the table is
/// Interstitial, which the video events do not send.
Event_Ads AdsKindOf(VideoADType type);

class FlurryManager {
public:
    /// "Player", the event's name, the value in decimal (a rank, or 1 + the groups left for rank_die).
    static void RecordFlurry(Event_Player e, int value);
    static void TimeoutRank(int rank) { RecordFlurry(Event_Player::rank_timeout, rank); }
    static void OvertimeRank(int rank) { RecordFlurry(Event_Player::rank_overtime, rank); }
    static void GameOverRank(int rank) { RecordFlurry(Event_Player::rank_die, rank); }
    /// A level-up to `level`.
    static void Upgrade(int level);

    /// An interstitial was started.
    static void InterstitialShow();
    /// A rewarded video of `kind` was started, or reported watched: the kind's event, then
    /// R_Sum's. A kind of Interstitial sends nothing.
    static void VideoShow(Event_Ads kind);
    static void VideoSuccess(Event_Ads kind);

    /// The skin and bag worn at a round's start: two events.
    static void SkinUse(int skinId, int bagId);
    static void SkinUnlock(int skinID);
    static void BagUnlock(int bagID);

    // The round's stages, titled with the opponents' difficulty grade ("Difficult_{0}") and
    // named "time_{stage}"; stage 1 to 4 by the clock, 5 in extra time.
    static void StageStart(int stage);
    /// `size`: the player's group size (members and leader; 0 once eliminated).
    static void StageExit(int stage, int size);
    static void PlayerDeath(int stage);
    static void Kill(int stage);
    static void PlayerRank(int stage, int rank);

    /// The size bucket of StageExit: "1-10", "10-20", ... "300-500", "500+".
    static std::string GetSizeStr(int groupSize);
};

}  // namespace mobtown
