// The game-wide events announced through the message broadcaster.
#pragma once

#include <cstdint>
#include <string_view>

namespace mobtown {

enum class MsgType : int32_t {
    GameStart = 0,          ///< the round started running; no arguments
    GameFinish = 1,         ///< the round ended, statistics settled; no arguments
    PointGain = 2,          ///< coins gained: int amount
    PointConsume = 3,       ///< coins spent: int amount
    LevelUp = 4,            ///< the player's level rose by one; no arguments
    KillComputer = 5,       ///< the player's group eliminated a computer group: killer, killed leaders
    KeyCountChange = 6,     ///< the number of reward keys held changed; no arguments
    ShadowTurn = 7,         ///< debug tools: toggle the scene light's shadows; no arguments
    AchievementFinish = 8,  ///< an achievement was reached during the round: int achievement id
    GroupSizeChange = 9,    ///< a group gained or lost members: const GroupChange& (game/core/GroupChange.h)
    PlayerKilled = 10,      ///< the player's group was eliminated: killer, killed leaders
    ConvertBurst = 11,      ///< a conversion burst is due: Vec3 position, bool forced (not rate-limited)
    PlayerSteal = 12,       ///< the player's crowd stole an object: const StealGain& (game/core/StealGain.h)
};

std::string_view ToString(MsgType type);

}  // namespace mobtown
