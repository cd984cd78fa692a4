// The round's statistics, as far as the crowds report to them, counted in memory; and the round's
// outcome for the player (survived, won, died), kept in the settings store with the victory
// streak that moves the opponents' difficulty. The other daily and lifetime figures are not
// built yet.
#pragma once

namespace mobtown {

class GameStatistics {
public:
    /// Counts the crowds' events (the player's gains, conversions and kills) from now on;
    /// connected by the round (GameListeners). Connecting twice counts once.
    static void StartListening();
    static void StopListening();

    static void KillComputer() { ++kills_; }
    static void Convert() { ++gained_; }
    static void ConvertOther() { ++taken_; }
    static void CollectAnimal() { ++animals_; }
    static void CollectTree() { ++trees_; }
    static void CollectCar() { ++cars_; }
    static int SingleRoundMaxSize() { return maxSize_; }
    static void SetSingleRoundMaxSize(int size) { maxSize_ = size; }

    static int KillCount() { return kills_; }
    static int GainedCount() { return gained_; }
    static int TakenCount() { return taken_; }
    static int AnimalCount() { return animals_; }
    /// Trees and cars the player's crowd stole this round.
    static int TreeCount() { return trees_; }
    static int CarCount() { return cars_; }
    static void ResetRound() { kills_ = gained_ = taken_ = animals_ = maxSize_ = trees_ = cars_ = 0; }

    /// The player's crowd lived to the end of the round; `victory` when it finished first or
    /// second. A victory extends the streak, and every second victory in a row raises the
    /// opponents' grade by one (at most their top grade); anything else ends the streak.
    static void PlayerSurvive(bool victory);
    /// The player's crowd was eliminated: the streak ends and the opponents' grade drops by one
    /// (not below 1).
    static void PlayerDeath();
    /// Victories in a row without a death, from the settings store.
    static int GameStreakCount();
    static void ResetGameStreak();

    static int SurviveRoundCount();
    static int PlayRoundCount();
    /// A collected key started its flight to the key strip.
    static void CollectKey();
    /// A skin or bag was unlocked for the player and the skin menu was not entered since.
    static bool HasNewSkinUnlock();
    static void SetHasNewSkinUnlock(bool unlocked);
    /// The rank board offers the rating pop-up: not rated yet, and the victory count is the
    /// schedule's next entry (3, 5, 10, 20).
    static bool ShouldShowRate();
    /// The rating pop-up was entered: the schedule moves on.
    static void NextCanRateLevel();

private:
    static inline int kills_ = 0, gained_ = 0, taken_ = 0, animals_ = 0, maxSize_ = 0, trees_ = 0, cars_ = 0;
};

}  // namespace mobtown
