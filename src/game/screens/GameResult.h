// The round's final ranking: a snapshot of every crowd taken when the round ends, sorted by
// body count. The rank board shows it and it decides victory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/SingletonScene.h"

namespace mobtown {

class GameResult : public SingletonScene<GameResult> {
public:
    struct PlayerInfo {
        int32_t ID = 0;  ///< the crowd's group id; 0 is the player's
        std::string playerName;
        bool isDead = false;
        int32_t reward = 0;     ///< the experience the rank board pays this place; filled by the board
        int32_t bodyCount = 0;  ///< members plus leader; 0 for a dead crowd
        int32_t playerLevel = 0;
    };

    /// Rebuilds the ranking from the crowd manager's leaders, in their list order.
    void Capture();
    /// The ranking, first place first: larger body counts first; among equal counts the crowd
    /// captured later stands higher (so the player, captured first, loses every tie).
    std::vector<PlayerInfo>& Ranking() { return gameResult; }
    const std::vector<PlayerInfo>& Ranking() const { return gameResult; }
    /// 1-based place of the player's entry; 0 when there is none.
    int32_t PlayerRank() const;
    /// The ranking is not empty and its first entry is the player's (dead or not).
    bool PlayerIsNo1() const;
    /// The player's entry is first or second and not dead.
    bool PlayerIsVictory() const;

private:
    std::vector<PlayerInfo> gameResult;
};

}  // namespace mobtown
