/*
 * Counts what happens in a round and over the player's lifetime. Messages reach a file-local
 * listener, which calls the counting methods; these raise the round's counters in memory and the
 * totals in the store. GameRoundInit clears the round's counters before play, and
 * GameRoundSettlement compares them with the stored records afterwards. The day is tracked apart
 * from this, through a stored time stamp, and the wins also decide the difficulty and the rating
 * prompt.
 */
#include "game/progression/GameStatistics.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "game/core/Game.h"
#include "game/core/GroupChange.h"
#include "game/core/Messenger.h"
#include "game/core/StealGain.h"
#include "game/data/DataManager.h"
#include "game/data/StoreKeys.h"
#include "game/progression/UserLocalData.h"

namespace mobtown {
namespace {

struct Listener {
    void OnGroupSizeChange(const GroupChange& change) {
        // Only group 0 is counted; the changes of other groups are dropped.
        if (change.groupID != 0) return;
        // Growth outside a running round counts neither towards the size nor as a conversion.
        if (change.kind == GroupChangeKind::Grown && Game::IsRunning()) {
            // The round's largest size counts the leader.
            GameStatistics::SetSingleRoundMaxSize(
                std::max(GameStatistics::SingleRoundMaxSize(), change.groupSize + 1));
            GameStatistics::Convert();
        } else if (change.kind == GroupChangeKind::Converted) {
            // An animal counts twice over: as a collected animal and as a converted member.
            if (change.otherIsAnimal) GameStatistics::CollectAnimal();
            GameStatistics::ConvertOther();
        }
    }
    void OnKillComputer(LooterBellWether*, LooterBellWether*) { GameStatistics::KillComputer(); }
    void OnPlayerSteal(const StealGain& gain) {
        if (gain.type == StolenableType::Tree) GameStatistics::CollectTree();
        if (gain.type == StolenableType::Car) GameStatistics::CollectCar();
    }
};

// One object for the whole program, since adding and removing must name the same listener.
Listener listener;

void Add(const IntKey& key, int by = 1) { key.Set(key.Get() + by); }
// Writes only when the record is beaten, so an equal value leaves the store alone.
void KeepLarger(const IntKey& key, int value) {
    if (value > key.Get()) key.Set(value);
}

// 2024 and 2000 are leap years, 2023 and 1900 are not.
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[static_cast<size_t>(m - 1)];
}

}  // namespace

void GameStatistics::StartListening() {
    // Removing first means a second start does not register the listener twice, which would double
    // every count.
    StopListening();
    Messenger::AddListener(MsgType::GroupSizeChange, &listener, &Listener::OnGroupSizeChange);
    Messenger::AddListener(MsgType::KillComputer, &listener, &Listener::OnKillComputer);
    Messenger::AddListener(MsgType::PlayerSteal, &listener, &Listener::OnPlayerSteal);
}

void GameStatistics::StopListening() {
    Messenger::RemoveListener(MsgType::GroupSizeChange, &listener, &Listener::OnGroupSizeChange);
    Messenger::RemoveListener(MsgType::KillComputer, &listener, &Listener::OnKillComputer);
    Messenger::RemoveListener(MsgType::PlayerSteal, &listener, &Listener::OnPlayerSteal);
}

// --- the round ---------------------------------------------------------------------------

void GameStatistics::GameRoundInit() {
    no1WithoutKill_ = false;
    kills_ = converts_ = convertOthers_ = maxSize_ = 0;
}

void GameStatistics::KillComputer() {
    ++kills_;
    Add(StoreKeys::TotalKillCount);
}

void GameStatistics::Convert() {
    ++converts_;
    Add(StoreKeys::TotalConvertCount);
}

void GameStatistics::ConvertOther() {
    ++convertOthers_;
    // Goes through Convert, so converts_ and the stored total include these; convertOthers_ is a
    // part of converts_, not an addition to it.
    Convert();
}

void GameStatistics::CollectAnimal() { Add(StoreKeys::CollectAnimal); }
void GameStatistics::CollectCar() { Add(StoreKeys::CollectCarCount); }
void GameStatistics::CollectTree() { Add(StoreKeys::CollectTreeCount); }
void GameStatistics::CollectKey() { Add(StoreKeys::CollectKeyCount); }

void GameStatistics::PlayerSurvive(bool victory) {
    Add(StoreKeys::SurviveRoundCount);
    // Surviving without winning ends the streak but leaves the difficulty as it is.
    if (!victory) {
        ResetGameStreak();
        return;
    }
    Add(StoreKeys::VictoryRoundCount);
    const int streak = GameStreakCount() + 1;
    StoreKeys::GameStreak.Set(streak);
    // Every second win in a row raises the difficulty: streaks of 2, 4 and 6 do, 1, 3 and 5 do
    // not.
    if (streak % 2 == 0)
        if (const ComputerDifficulty* computers = DataManager::ComputerData())
            computers->IncreaseDifficulty();
}

void GameStatistics::PlayerDeath() {
    Add(StoreKeys::DeathRoundCount);
    ResetGameStreak();
    // Unlike the raise, this happens on each death, whatever the streak was.
    if (const ComputerDifficulty* computers = DataManager::ComputerData()) computers->ReduceDifficulty();
}

// Call once per round, after its last event: the records could be compared again without harm, but
// the two round counts at the end would go up again.
void GameStatistics::GameRoundSettlement(bool playerIsNo1) {
    UserLocalData::SetBestRecord(std::max(UserLocalData::BestRecord(), maxSize_));
    KeepLarger(StoreKeys::SingleRoundKill, kills_);
    KeepLarger(StoreKeys::SingleRoundConvert, converts_);
    KeepLarger(StoreKeys::SingleRoundConvertOther, convertOthers_);
    // Known only here, because it needs the final kill count as well as the final rank.
    no1WithoutKill_ = kills_ == 0 && playerIsNo1;
    Add(StoreKeys::PlayRoundCount);
    Add(StoreKeys::SingleDay_PlayRountCount);
}

// --- the day -------------------------------------------------------------------------------

// The day is counted when the game scene starts, not at midnight: rounds played past midnight
// still count into the day on which the game was started.
void GameStatistics::PlayToday() {
    // Must run before the stamp below is replaced, or the stored time would be today's and no new
    // day would ever be seen.
    if (IsFirstPlayToday()) {
        Add(StoreKeys::PlayDayCount);
        StoreKeys::SingleDay_PlayRountCount.Set(0);
    }
    StoreKeys::LastPlayTime.Set(FormatTime(Now()));
}

bool GameStatistics::IsFirstPlayToday() {
    const std::string stored = LastPlayTimeStr();
    if (stored.empty()) return true;
    const std::optional<LocalDateTime> last = ParseTime(stored);
    if (!last) {
        Log::Warning("settings: LastPlayTime '{0}' is no date and time; today counts as a new day", stored);
        return true;
    }
    // Any other date counts as new, including an earlier one after the clock was set back.
    return !CheckIsOneDay(*last, Now());
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 the next morning are two days, though
// two minutes apart.
bool GameStatistics::CheckIsOneDay(const LocalDateTime& a, const LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::string GameStatistics::FormatTime(const LocalDateTime& t) {
    // Zero padding keeps the fixed width ParseTime insists on: 5 February 2024, 7:03:09 becomes
    // "2024-02-05 07:03:09".
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

std::optional<LocalDateTime> GameStatistics::ParseTime(std::string_view text) {
    // Exactly "YYYY-MM-DD hh:mm:ss": digits where digits belong, the separators where they belong.
    constexpr std::string_view pattern = "0000-00-00 00:00:00";
    // The equal length checked here lets the loop index both strings with i.
    if (text.size() != pattern.size()) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == '0' ? !digit : text[i] != pattern[i]) return std::nullopt;
    }
    // Needs no error handling, as the loop above has proved these places to be digits: "2024"
    // builds up as 2, 20, 202, 2024.
    auto number = [&](size_t at, size_t length) {
        int n = 0;
        for (size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    LocalDateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
    // The month is tested before DaysInMonth uses it; the order matters, because || stops at the
    // first failure. 2024-02-29 passes, 2023-02-29 does not.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

LocalDateTime GameStatistics::Now() {
    // A clock that has been set replaces the system's, for the day check and the stored stamp
    // alike.
    if (clock_) return clock_();
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 124 and 1 stand for February
    // 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// --- the store -------------------------------------------------------------------------------

int GameStatistics::PlayDayCount() { return StoreKeys::PlayDayCount.Get(); }
std::string GameStatistics::LastPlayTimeStr() { return StoreKeys::LastPlayTime.Get(); }
int GameStatistics::PlayRoundCount() { return StoreKeys::PlayRoundCount.Get(); }
int GameStatistics::TodayPlayRoundCount() { return StoreKeys::SingleDay_PlayRountCount.Get(); }
int GameStatistics::SurviveRoundCount() { return StoreKeys::SurviveRoundCount.Get(); }
int GameStatistics::VictoryRoundCount() { return StoreKeys::VictoryRoundCount.Get(); }
int GameStatistics::DeathRoundCount() { return StoreKeys::DeathRoundCount.Get(); }
int GameStatistics::GameStreakCount() { return StoreKeys::GameStreak.Get(); }
void GameStatistics::ResetGameStreak() { StoreKeys::GameStreak.Set(0); }
int GameStatistics::MaxSingleRoundKillCount() { return StoreKeys::SingleRoundKill.Get(); }
int GameStatistics::MaxSingleRoundConvert() { return StoreKeys::SingleRoundConvert.Get(); }
int GameStatistics::MaxSingleRoundConvertOther() { return StoreKeys::SingleRoundConvertOther.Get(); }
int GameStatistics::TotalKillCount() { return StoreKeys::TotalKillCount.Get(); }
int GameStatistics::TotalConvertCount() { return StoreKeys::TotalConvertCount.Get(); }
int GameStatistics::CollectAnimalCount() { return StoreKeys::CollectAnimal.Get(); }
int GameStatistics::CollectCarCount() { return StoreKeys::CollectCarCount.Get(); }
int GameStatistics::CollectTreeCount() { return StoreKeys::CollectTreeCount.Get(); }
int GameStatistics::CollectKeyCount() { return StoreKeys::CollectKeyCount.Get(); }
bool GameStatistics::HasNewSkinUnlock() { return StoreKeys::HasNewSkinUnlock.Get(); }
void GameStatistics::SetHasNewSkinUnlock(bool unlocked) { StoreKeys::HasNewSkinUnlock.Set(unlocked); }

bool GameStatistics::ShouldShowRate() {
    static constexpr std::array<int, 4> canRateLevel{3, 5, 10, 20};
    const int index = StoreKeys::RateLevelIndex.Get();
    // The index is checked before it is used on the table. Wins must equal the entry exactly:
    // index 0 asks at 3 wins and not at 4, index 1 at 5. From index 4 on the prompt no longer
    // comes.
    return !StoreKeys::AlreadyRate.Get() && index >= 0 && index < static_cast<int>(canRateLevel.size()) &&
           StoreKeys::VictoryRoundCount.Get() == canRateLevel[static_cast<size_t>(index)];
}

// Moves on to the next win count; the index may run past the table, which ShouldShowRate reads as
// no prompt.
void GameStatistics::NextCanRateLevel() { Add(StoreKeys::RateLevelIndex); }

}  // namespace mobtown
