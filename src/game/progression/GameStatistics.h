// The round's statistics, as far as the crowds report to them. Only counted in memory for now;
// the persistent daily and lifetime figures are not built yet.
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
    static int SingleRoundMaxSize() { return maxSize_; }
    static void SetSingleRoundMaxSize(int size) { maxSize_ = size; }

    static int KillCount() { return kills_; }
    static int GainedCount() { return gained_; }
    static int TakenCount() { return taken_; }
    static int AnimalCount() { return animals_; }
    static void ResetRound() { kills_ = gained_ = taken_ = animals_ = maxSize_ = 0; }

private:
    static inline int kills_ = 0, gained_ = 0, taken_ = 0, animals_ = 0, maxSize_ = 0;
};

}  // namespace mobtown
