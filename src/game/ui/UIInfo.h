// The game's views, one descriptor each. Callers open and close views only through these.
#pragma once

#include <array>

#include "game/ui/UIData.h"

namespace mobtown {

class UIInfo {
public:
    UIInfo() = delete;
    using UIType = UIData::UIType;

    static inline const UIData MainMenu{"View/MainMenu", UIType::TYPE_BASE};
    static inline const UIData GameMenu{"View/GameMenu", UIType::TYPE_BASE};
    static inline const UIData SkinMenu{"View/SkinMenu", UIType::TYPE_BASE};
    static inline const UIData DeadMenu{"View/DeadMenu", UIType::TYPE_BASE};
    static inline const UIData Rankboard{"View/Rankboard", UIType::TYPE_BASE};
    static inline const UIData ChestRoom{"View/ChestRoom", UIType::TYPE_BASE};
    static inline const UIData RewardMenu{"View/RewardMenu", UIType::TYPE_BASE};
    static inline const UIData ProgressReward{"View/ProgressReward", UIType::TYPE_BASE};
    static inline const UIData SettingMenu{"View/SettingMenu", UIType::TYPE_POP};
    static inline const UIData QuitMenu{"View/QuitMenu", UIType::TYPE_POP};
    static inline const UIData RateUs{"View/RateUs", UIType::TYPE_POP};
    static inline const UIData RewardPop{"View/RewardPop", UIType::TYPE_POP};
    static inline const UIData UpgradePop{"View/UpgradePop", UIType::TYPE_POP};
    static inline const UIData ChestPop{"View/ChestPop", UIType::TYPE_POP};

    /// Every entry, in the table's order.
    static std::array<const UIData*, 14> All() {
        return {&MainMenu,       &GameMenu,    &SkinMenu, &DeadMenu, &Rankboard, &ChestRoom,  &RewardMenu,
                &ProgressReward, &SettingMenu, &QuitMenu, &RateUs,   &RewardPop, &UpgradePop, &ChestPop};
    }
    /// The eight base views the round controller loads at start-up, in that order.
    static std::array<const UIData*, 8> BaseViews() {
        return {&MainMenu,  &GameMenu,  &SkinMenu,   &DeadMenu,
                &Rankboard, &ChestRoom, &RewardMenu, &ProgressReward};
    }
};

}  // namespace mobtown
