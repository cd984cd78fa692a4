#include "game/screens/GameResult.h"

namespace mobtown {

// Not built yet: the round controller's work captures the crowds here.
void GameResult::Capture() { gameResult.clear(); }

int32_t GameResult::PlayerRank() const {
    for (size_t i = 0; i < gameResult.size(); ++i)
        if (gameResult[i].ID == 0) return static_cast<int32_t>(i) + 1;
    return 0;
}

bool GameResult::PlayerIsNo1() const { return !gameResult.empty() && gameResult.front().ID == 0; }

bool GameResult::PlayerIsVictory() const {
    const int32_t rank = PlayerRank();
    return rank >= 1 && rank <= 2 && !gameResult[rank - 1].isDead;
}

}  // namespace mobtown
