// Loading the data sets once, in order, and handing them out.
#include "game/data/DataManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/ABTest.h"
#include "game/data/AINames.h"

namespace mobtown {

// Every accessor calls this first, so the flag makes all later calls return at once. A data set
// that failed to load stays null and is not tried again until Unload clears the flag.
void DataManager::LoadData() {
    if (initFlag) return;
    skinData = LoadDataAsset<SkinSetting>("Data/Skin");
    levelData = LoadDataAsset<mobtown::LevelData>("Data/Level");
    bagData = LoadDataAsset<BagSetting>("Data/Bag");
    playerData = LoadDataAsset<PlayerSkillInfo>("Data/Player");
    soundData = LoadDataAsset<mobtown::SoundData>("Data/Sound");
    emojiData = LoadDataAsset<mobtown::EmojiData>("Data/Emoji");
    // The opponent tables come in two variants; the A/B group is asked only here, at the first load.
    if (ABTest::CurABType() != ABType::A) {
        Log::Info("load test data");
        computerData = LoadDataAsset<ComputerDifficulty>("Data/Computer_Test");
        aiPreset = LoadDataAsset<AIPresets>("Data/AI_Test");
    } else {
        computerData = LoadDataAsset<ComputerDifficulty>("Data/Computer");
        aiPreset = LoadDataAsset<AIPresets>("Data/AI");
    }
    // The weight sums must be ready before the presets are handed out: AIData gives a const
    // pointer, so users cannot compute them, and the weighted draws depend on them.
    if (aiPreset) aiPreset->UpdateProb();
    LoadNames("Data/AINames");
    // Set last, and whether or not each asset was found, so IsLoaded means that loading was
    // attempted for all of them, not that each one is present.
    initFlag = true;
}

// The pointer is borrowed: the manager keeps ownership, and Unload makes it dangle. The same holds
// for the other accessors.
const SkinSetting* DataManager::SkinData() {
    LoadData();
    return skinData.get();
}
const BagSetting* DataManager::BagData() {
    LoadData();
    return bagData.get();
}
const LevelData* DataManager::LevelData() {
    LoadData();
    return levelData.get();
}
const PlayerSkillInfo* DataManager::PlayerData() {
    LoadData();
    return playerData.get();
}
const ComputerDifficulty* DataManager::ComputerData() {
    LoadData();
    return computerData.get();
}
const AIPresets* DataManager::AIData() {
    LoadData();
    return aiPreset.get();
}
const SoundData* DataManager::SoundData() {
    LoadData();
    return soundData.get();
}
const EmojiData* DataManager::EmojiData() {
    LoadData();
    return emojiData.get();
}

// Null means the names were never read, which differs from a names file that was read but yielded
// an empty list.
const std::vector<std::string>* DataManager::AINames() {
    LoadData();
    return _AINames ? &*_AINames : nullptr;
}

// Gives 0 before the first load, after a failed read and for an empty list alike, so a caller that
// needs the real count must have triggered loading first.
int DataManager::AINameCount() { return _AINames ? static_cast<int>(_AINames->size()) : 0; }

// A successful read replaces the whole list instead of adding to it, so pointers to individual
// names from an earlier list must not be kept.
void DataManager::LoadNames(std::string_view fileName) {
    std::optional<std::string> bytes = Resources::LoadText(fileName);
    if (!bytes) {
        Log::Warning("load data file error {}", fileName);
        return;
    }
    Log::Info("text asset byte length {0}", bytes->size());
    _AINames = ParseNames(*bytes);
}

// Clearing the flag is what lets the next accessor load again, and that load also asks for the A/B
// group anew. Pointers handed out earlier, including presets drawn from AIData, must no longer be
// used.
void DataManager::Unload() {
    initFlag = false;
    skinData.reset();
    bagData.reset();
    levelData.reset();
    playerData.reset();
    computerData.reset();
    aiPreset.reset();
    _AINames.reset();
    soundData.reset();
    emojiData.reset();
}

}  // namespace mobtown
