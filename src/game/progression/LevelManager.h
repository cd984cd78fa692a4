// The player's level and the experience within it: the level table, experience paid after a
// round, level-ups (several at once when the experience covers them) and the pending level-up
// pop-up flag. Level, experience and flag live in the settings store and are read on every access.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/LevelData.h"
#include "game/foundation/SingletonScene.h"

namespace mobtown {

class LevelManager : public SingletonScene<LevelManager> {
public:
    /// The level table, in level order (the list position is the level); taken from the data
    /// sets when the manager awakes, unless already set.
    std::vector<LevelItem> levelInfos;

    /// Takes the table; without one it logs "can't find level data" and keeps none.
    void Awake() override;

    /// A position in levelInfos; 0 for a new player. Never lowered.
    static int32_t PlayerLevel();
    static void SetPlayerLevel(int32_t level);
    /// Experience gathered in the current level.
    static int32_t CurrentEX();
    static void SetCurrentEX(int32_t ex);
    /// A level-up happened and its pop-up is still due.
    static bool ShouldShowLevelUpgrade();
    static void SetShouldShowLevelUpgrade(bool show);

    /// Experience needed to leave the current level (the stored level clamped to the table); 1
    /// without a table.
    int32_t NeedEX() const;
    /// The number of levels - 1.
    int32_t MaxLevel() const { return static_cast<int32_t>(levelInfos.size()) - 1; }
    bool ReachMaxLevel() const { return PlayerLevel() >= MaxLevel(); }

    /// Adds experience and rises as many levels as it covers, the surplus carrying over into
    /// each new level. At the top level the experience is capped at a full bar.
    void AddEX(int32_t ex);
    /// One level-up: the next level from 0 experience, the pop-up due; on every third level the
    /// opponents' grade is set from the new level's row and the victory streak ends; an analytics
    /// event and MsgType::LevelUp. False at the top level.
    bool Upgrade();

    /// CurrentEX / NeedEX, 0 to 1.
    float GetEXProgress() const;
    /// "7/20" for 7 of 20.
    std::string GetEXProgressStr() const;
    /// The icon name of `level`: size 0 the small one, 2 the large one, any other the medium one.
    /// Empty for a level outside the table.
    std::string GetLevelIcon(int32_t level, int size) const;
    /// The current level's row; null without a table.
    const LevelItem* GetCurLevelInfo() const;
};

}  // namespace mobtown
