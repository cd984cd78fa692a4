// The one access point to the game's data sets: every run-time data set is loaded once, on the
// first access of any of them, from fixed resource paths, and then shared read-only by all users.
// A missing data asset reads as null.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/AIPresets.h"
#include "game/data/BagSetting.h"
#include "game/data/ComputerDifficulty.h"
#include "game/data/EmojiData.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerSkillInfo.h"
#include "game/data/SkinSetting.h"
#include "game/data/SoundData.h"

namespace mobtown {

class DataManager {
public:
    /// Loads all data sets in their fixed order; does nothing once they are loaded.
    static void LoadData();

    // Each loads everything on first use, then hands out its data set (null when missing).
    static const SkinSetting* SkinData();
    static const BagSetting* BagData();
    static const mobtown::LevelData* LevelData();
    static const PlayerSkillInfo* PlayerData();
    static const ComputerDifficulty* ComputerData();
    static const AIPresets* AIData();
    static const mobtown::SoundData* SoundData();
    static const mobtown::EmojiData* EmojiData();
    /// The opponent names, in file order; null when the names file could not be read.
    static const std::vector<std::string>* AINames();

    /// The number of names loaded so far; does not load.
    static int AINameCount();
    /// Reads a names file into the names list; a missing file leaves the list as it was.
    static void LoadNames(std::string_view fileName);

    /// True once LoadData has finished.
    static bool IsLoaded() { return initFlag; }
    /// Forgets every data set so the next access loads again (tests and tools only; the game
    /// never reloads).
    static void Unload();

private:
    static inline bool initFlag = false;
    static inline std::unique_ptr<SkinSetting> skinData;
    static inline std::unique_ptr<BagSetting> bagData;
    static inline std::unique_ptr<mobtown::LevelData> levelData;
    static inline std::unique_ptr<PlayerSkillInfo> playerData;
    static inline std::unique_ptr<ComputerDifficulty> computerData;
    static inline std::unique_ptr<AIPresets> aiPreset;
    static inline std::optional<std::vector<std::string>> _AINames;
    static inline std::unique_ptr<mobtown::SoundData> soundData;
    static inline std::unique_ptr<mobtown::EmojiData> emojiData;
};

}  // namespace mobtown
