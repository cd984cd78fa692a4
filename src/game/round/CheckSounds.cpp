/*
 * Reads and renders sound recipes to bring out their faults, either the whole folder or one given
 * text. For the folder it then checks that the clips named by the sound table have a recipe, using
 * the sorted list of file stems collected at the start.
 */
#include "game/round/CheckSounds.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/data/SoundRecipes.h"
#include "game/round/DataCheckFile.h"

namespace mobtown {

void CheckSoundRecipes(const SoundData* table, DataReport& report) {
    namespace fs = std::filesystem;
    const fs::path folder = Resources::Root() / "Sounds";
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // When the folder cannot be opened the loop runs zero times, and the clips that the table
    // names are then reported one by one as well.
    if (ec) report.Add(Resources::DisplayName(folder), "", "missing folder of sound recipes");
    // The binary search below also depends on this sort.
    std::sort(names.begin(), names.end());  // the messages in the same order on every machine
    for (const std::string& name : names) LoadSoundClip(name, report);

    if (!table) return;
    datacheck::FileCheck tableFile(report, "Data/Sound");
    // An empty clip name is passed over here, as there is no recipe to look for.
    auto named = [&](const std::string& field, const std::string& clip) {
        if (!clip.empty() && !std::binary_search(names.begin(), names.end(), clip))
            tableFile.Problem(
                field,
                fmt::format("no sound recipe '{}' ({})", clip,
                            Resources::DisplayName(Resources::FileFor(SoundRecipePath(clip), ".json"))));
    };
    named("bgmClip", table->bgmClip);
    for (size_t i = 0; i < table->soundClips.size(); ++i)
        named(fmt::format("soundClips[{}].clip", i), table->soundClips[i].clip);
}

void CheckSoundRecipeText(std::string_view name, std::string_view text, DataReport& report) {
    if (auto recipe = ReadSoundRecipe(text, name, report))
        RenderSoundRecipe(*recipe, Resources::DisplayName(Resources::FileFor(SoundRecipePath(name), ".json")),
                          report);
}

}  // namespace mobtown
