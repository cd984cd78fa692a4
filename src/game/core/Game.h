// The round's state as the rest of the game reads it. The round controller writes it.
#pragma once

#include <cstdint>

namespace mobtown {

enum class GameState : int32_t { Ready = 0, Running = 1, Settlement = 2, Intermission = 3 };

class Game {
public:
    static GameState State() { return state_; }
    static void SetState(GameState s) { state_ = s; }
    /// Only Running counts as running: the break and the results are not.
    static bool IsRunning() { return state_ == GameState::Running; }

private:
    static inline GameState state_ = GameState::Ready;
};

}  // namespace mobtown
