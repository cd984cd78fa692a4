// Connects the game's listeners that are no component of their own (the round record, the
// statistics, the sound cues) to the game-wide events while it is enabled. One sits on the game
// scene's crowd object, next to the crowd manager.
#pragma once

#include "game/foundation/AdvanceComponent.h"

namespace mobtown {

class GameListeners : public AdvanceComponent {
public:
    bool WantsFrameUpdates() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mobtown
