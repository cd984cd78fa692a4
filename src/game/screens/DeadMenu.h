// The death menu: who ate the player's crowd, its final place and a small experience reward,
// then back to the main menu (or to the chest room when the key set is full).
#pragma once

#include <cstdint>
#include <string>

#include "game/ui/BaseView.h"

namespace mobtown {

class DeadMenu : public BaseView {
public:
    /// Called by the round once the menu has opened: the killer's name, the player's place and
    /// the experience paid on restart.
    virtual void SetInfo(const std::string& killerName, int32_t rank, int32_t rewardEX);

    int32_t RewardEX = 0;
};

}  // namespace mobtown
