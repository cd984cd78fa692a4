// The reward menu's view template.
#pragma once

namespace mobtown::content {

/// Registers "UI/View/RewardMenu".
void RegisterRewardMenuView();

}  // namespace mobtown::content
