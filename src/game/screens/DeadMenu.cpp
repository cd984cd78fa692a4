#include "game/screens/DeadMenu.h"

namespace mobtown {

// Not built yet: the menu's texts and buttons come with the boards' own work.
void DeadMenu::SetInfo(const std::string&, int32_t, int32_t rewardEX) { RewardEX = rewardEX; }

}  // namespace mobtown
