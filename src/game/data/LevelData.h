// The level table ("Data/Level"): one entry per player level, in level order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/DataReader.h"

namespace mobtown {

struct LevelItem {
    int32_t Level = 0;            ///< the number the designer wrote; the game goes by list position
    int32_t NeedEX = 1;           ///< experience needed to leave this level; positive
    std::string Title;            ///< rank title, shown in capitals when the level is reached
    std::string Suffix;           ///< the line above the title
    int32_t DifficultyGrade = 1;  ///< opponents' grade set on reaching a level that is a multiple of 3
    std::string sIcon;            ///< small, medium and large rank icons, by icon name
    std::string mIcon;
    std::string lIcon;
};

struct LevelData {
    std::vector<LevelItem> LevelInfos;
};

void Read(DataReader& r, LevelItem& out);
void Read(DataReader& r, LevelData& out);

}  // namespace mobtown
