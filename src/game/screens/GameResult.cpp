#include "game/screens/GameResult.h"

#include <algorithm>

#include "game/crowd/LooterBellWether.h"
#include "game/crowd/LooterManager.h"

namespace mobtown {

// Each entry goes in before the first one that is not larger: larger body counts first, and of
// equal ones the crowd captured later stands higher. The player's crowd is captured first, so it
// loses every tie, and the dead (all 0) come last in the reverse of the capture order.
void GameResult::Capture() {
    gameResult.clear();
    const LooterManager* manager = LooterManager::Instance();
    if (!manager) return;
    for (const LooterBellWether* leader : manager->BellWethers) {
        if (!leader) continue;
        PlayerInfo info;
        info.ID = leader->GroupID;
        info.playerName = leader->PlayerName;
        info.isDead = leader->hasKilled;
        info.bodyCount = leader->hasKilled ? 0 : leader->GroupSize() + 1;
        info.playerLevel = leader->PlayerLevel;
        auto at = std::find_if(gameResult.begin(), gameResult.end(),
                               [&](const PlayerInfo& e) { return e.bodyCount <= info.bodyCount; });
        gameResult.insert(at, std::move(info));
    }
}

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
