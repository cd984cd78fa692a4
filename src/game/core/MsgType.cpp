/*
 * Gives each message type its name as text; the names are string literals, so the returned views
 * stay valid for the whole run.
 */
#include "game/core/MsgType.h"

namespace mobtown {

std::string_view ToString(MsgType type) {
    switch (type) {
        case MsgType::GameStart:
            return "GameStart";
        case MsgType::GameFinish:
            return "GameFinish";
        case MsgType::PointGain:
            return "PointGain";
        case MsgType::PointConsume:
            return "PointConsume";
        case MsgType::LevelUp:
            return "LevelUp";
        case MsgType::KillComputer:
            return "KillComputer";
        case MsgType::KeyCountChange:
            return "KeyCountChange";
        case MsgType::ShadowTurn:
            return "ShadowTurn";
        case MsgType::AchievementFinish:
            return "AchievementFinish";
        case MsgType::GroupSizeChange:
            return "GroupSizeChange";
        case MsgType::PlayerKilled:
            return "PlayerKilled";
        case MsgType::ConvertBurst:
            return "ConvertBurst";
        case MsgType::PlayerSteal:
            return "PlayerSteal";
    }
    // Reached only by a number cast to MsgType that matches no enumerator, such as 13. The switch
    // has no default case, so a compiler that warns about unhandled enumerators can point out a
    // new one.
    return "MsgType(?)";
}

}  // namespace mobtown
