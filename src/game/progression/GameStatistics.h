// What the player did: a few counters of the round in memory, and the lifetime counters, bests,
// streaks and daily counts in the settings store (read and written on every access). The crowds'
// events reach the round counters through the listeners; the round controller calls the round
// operations at the start and the end of each round.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mobtown {

/// A local calendar date and time of day, to the second.
struct LocalDateTime {
    int year = 0, month = 0, day = 0;  ///< month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class GameStatistics {
public:
    /// Counts the crowds' events (the player's gains, conversions and kills, its steals) from
    /// now on; connected by the round (GameListeners). Connecting twice counts once.
    static void StartListening();
    static void StopListening();

    // --- the round, in memory ------------------------------------------------------------

    /// A new round: the round's counters and No1WithoutKill cleared.
    static void GameRoundInit();
    /// Set at the settlement: the player finished first without a kill.
    static bool No1WithoutKill() { return no1WithoutKill_; }
    /// The largest size (members plus leader) the player's crowd reached this round; 0 when it
    /// gained nobody.
    static int SingleRoundMaxSize() { return maxSize_; }
    static void SetSingleRoundMaxSize(int size) { maxSize_ = size; }
    /// Rival leaders the player's crowd killed this round.
    static int SingleRoundKillCount() { return kills_; }
    /// Members the player's crowd gained this round, from any source.
    static int SingleRoundConvert() { return converts_; }
    /// Of those, members taken from rival crowds.
    static int SingleRoundConvertOther() { return convertOthers_; }

    // --- events ---------------------------------------------------------------------------

    static void KillComputer();
    /// A member joined the player's crowd while the round ran.
    static void Convert();
    /// A rival's member was taken over by the player's crowd (it counts as a Convert too).
    static void ConvertOther();
    static void CollectAnimal();
    static void CollectCar();
    static void CollectTree();
    /// A collected key started its flight to the key strip.
    static void CollectKey();

    // --- the end of a round ------------------------------------------------------------------

    /// The player's crowd lived to the end of the round; `victory` when it finished first or
    /// second. A victory extends the streak, and every second victory in a row raises the
    /// opponents' grade by one (at most their top grade); anything else ends the streak.
    static void PlayerSurvive(bool victory);
    /// The player's crowd was eliminated: the streak ends and the opponents' grade drops by one
    /// (not below 1).
    static void PlayerDeath();
    /// After PlayerSurvive or PlayerDeath: the bests, No1WithoutKill (`playerIsNo1`: the final
    /// ranking's first entry is the player's), and one more round played, in all and today.
    static void GameRoundSettlement(bool playerIsNo1);

    // --- the day -----------------------------------------------------------------------------

    /// The game scene started: the first start of a calendar day counts a day and restarts
    /// today's round count; the start's date and time is stored.
    static void PlayToday();
    /// No start is stored, it cannot be read back, or it fell on another day than now.
    static bool IsFirstPlayToday();
    /// Both fall on the same calendar day.
    static bool CheckIsOneDay(const LocalDateTime& a, const LocalDateTime& b);
    /// The stored form of a date and time: "2026-12-24 02:50:35", the same in every locale.
    static std::string FormatTime(const LocalDateTime& t);
    /// Reads that form back; none for anything else (an impossible date included).
    static std::optional<LocalDateTime> ParseTime(std::string_view text);
    /// The local date and time now: the system's clock, or the one set for tests (none: the
    /// system's again).
    static LocalDateTime Now();
    static void SetClock(std::function<LocalDateTime()> clock) { clock_ = std::move(clock); }

    // --- the store -----------------------------------------------------------------------

    static int PlayDayCount();
    static std::string LastPlayTimeStr();
    static int PlayRoundCount();
    static int TodayPlayRoundCount();
    static int SurviveRoundCount();
    static int VictoryRoundCount();
    static int DeathRoundCount();
    /// Victories in a row without a death.
    static int GameStreakCount();
    static void ResetGameStreak();
    static int MaxSingleRoundKillCount();
    static int MaxSingleRoundConvert();
    static int MaxSingleRoundConvertOther();
    static int TotalKillCount();
    static int TotalConvertCount();
    static int CollectAnimalCount();
    static int CollectCarCount();
    static int CollectTreeCount();
    static int CollectKeyCount();
    /// A skin or bag was unlocked for the player and the skin menu was not entered since.
    static bool HasNewSkinUnlock();
    static void SetHasNewSkinUnlock(bool unlocked);
    /// The rank board offers the rating pop-up: not rated yet, and the victory count is the
    /// schedule's next entry (3, 5, 10, 20).
    static bool ShouldShowRate();
    /// The rating pop-up was entered: the schedule moves on.
    static void NextCanRateLevel();

private:
    static inline bool no1WithoutKill_ = false;
    static inline int kills_ = 0, converts_ = 0, convertOthers_ = 0, maxSize_ = 0;
    static inline std::function<LocalDateTime()> clock_;
};

}  // namespace mobtown
