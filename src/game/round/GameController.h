// The round controller, as far as the crowds' events reach it. For now it only remembers that the
// player's group was eliminated and by whom; the round flow itself is not built yet.
#pragma once

#include <string>

namespace mobtown {

class LooterBellWether;

class GameController {
public:
    /// Hears the crowds' eliminations from now on: the player's loss ends the round, the
    /// player's kills are reported. Connected with the other game listeners (GameListeners).
    static void StartListening();
    static void StopListening();

    /// The player's group was eliminated while the round ran.
    /// So far: remembers the killer, raises the music back to its loud volume and plays the
    /// death sound.
    static void GameOver(const std::string& killerName);
    /// The round's stage for analytics tags: 1 to 5. Always 1 until the round clock exists.
    static int GetStage() { return 1; }

    static const std::string& LastKillerName() { return lastKillerName_; }
    static int GameOverCount() { return gameOverCount_; }
    static void ResetRecord() {
        lastKillerName_.clear();
        gameOverCount_ = 0;
    }

private:
    static inline std::string lastKillerName_;
    static inline int gameOverCount_ = 0;
};

}  // namespace mobtown
