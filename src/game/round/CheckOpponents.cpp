/*
 * Checks the data that the computer opponents are built from and files what it finds in a
 * DataReport. One way in loads the assets under the resource root, the other takes the text of a
 * single set, and both end in the same check for each set. The full check reads the difficulty
 * tables before the levels, whose grades are compared with the counts collected from them. It also
 * counts how many skins remain for the opponents under the player's worst choice of skin and bag.
 */
#include "game/round/CheckOpponents.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/data/AINames.h"
#include "game/data/AIPresets.h"
#include "game/data/BagSetting.h"
#include "game/data/ComputerDifficulty.h"
#include "game/data/LevelData.h"
#include "game/data/SkinSetting.h"
#include "game/opponents/FakePlayerGenerator.h"
#include "game/round/DataCheckFile.h"

namespace mobtown {
namespace {

using datacheck::FileCheck;
using datacheck::Item;

// Nine opponents a round, and a name comes back only after 70 % of the list were used: below
// 30 names a round could find the name pool short.
constexpr size_t kMinNames = 30;
constexpr size_t kOpponents = 9;

// `gradeCounts` pairs a difficulty table's path with its highest grade, and a level is held
// against each entry. Grade 6 against counts of 5 and 6 gives one problem, for the first table. An
// empty list, as passed when the level set is checked alone, leaves the comparison out.
void CheckLevels(const LevelData& levels, const std::vector<std::pair<std::string, int>>& gradeCounts,
                 DataReport& report) {
    FileCheck c(report, "Data/Level");
    // NeedEX is read within its bounds (at least 1), so a bar never divides by 0.
    if (levels.LevelInfos.empty()) c.Problem("LevelInfos", "must not be empty");
    for (size_t i = 0; i < levels.LevelInfos.size(); ++i) {
        const LevelItem& l = levels.LevelInfos[i];
        c.Text(Item("LevelInfos", i, "Title"), l.Title);
        for (const auto& [table, count] : gradeCounts)
            if (l.DifficultyGrade > count)
                c.Problem(
                    Item("LevelInfos", i, "DifficultyGrade"),
                    fmt::format("grade {} is above the {} grades of {}", l.DifficultyGrade, count, table));
    }
}

void CheckComputer(std::string_view path, const ComputerDifficulty& d, DataReport& report) {
    FileCheck c(report, path);
    if (d.computerInfos.empty()) c.Problem("computerInfos", "must hold at least one grade");
    for (size_t i = 0; i < d.computerInfos.size(); ++i) {
        const ComputerDifficultyInfo& g = d.computerInfos[i];
        c.Range(Item("computerInfos", i, "MoveSpeedRange"), g.MoveSpeedRange);
    }
    if (d.MinProb > d.MaxProb) c.Problem("MinProb", "must not be above MaxProb");
}

// Only positive weights are summed, so a negative one cannot cancel another: 2 and -3 give 2 and
// pass. An empty list, or one with no weight above 0, leaves the sum at 0 and is reported.
template <typename Preset>
void CheckWeights(FileCheck& c, std::string_view list, const std::vector<Preset>& presets) {
    float sum = 0;
    for (const Preset& p : presets)
        if (p.weights > 0) sum += p.weights;
    if (!(sum > 0)) c.Problem(std::string(list), "needs at least one preset with a positive weight");
}

void CheckAI(std::string_view path, const AIPresets& ai, DataReport& report) {
    FileCheck c(report, path);
    CheckWeights(c, "decisionPresets", ai.decisionPresets);
    CheckWeights(c, "sensitivePresets", ai.sensitivePresets);
}

// Takes the length of each character from the high bits of its first byte, then asks for that many
// bytes less one of the form 10xxxxxx. For 0xC3, shifting right by 5 gives 6, so two bytes are
// expected; a stray 10xxxxxx byte in first place fits no pattern and gives 0.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Tested before the inner loop, which would otherwise read past the end of a name cut off
        // in mid-character.
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}

std::string NamesFile() { return Resources::DisplayName(Resources::FileFor("Data/AINames", ".txt")); }

void CheckNamesText(std::string_view bytes, DataReport& report) {
    const std::string file = NamesFile();
    std::vector<std::string> names = ParseNames(bytes);
    // Of 30 names, 70 % is 21, and the 9 left are just enough for one round.
    if (names.size() < kMinNames)
        report.Add(file, "",
                   fmt::format("holds {} names; opponents need at least {}", names.size(), kMinNames));
    std::set<std::string> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string where = fmt::format("name {}", i + 1);
        if (!IsUtf8(names[i])) report.Add(file, where, "is not valid UTF-8");
        // insert fails on each repeat, so a name listed three times gives two problems, at its
        // second and third places.
        if (!seen.insert(names[i]).second)
            report.Add(file, where, fmt::format("\"{}\" appears twice", names[i]));
    }
}

void CheckNames(DataReport& report) {
    std::optional<std::string> bytes = Resources::LoadText("Data/AINames");
    if (!bytes) {
        report.Add(NamesFile(), "", "missing names file");
        return;
    }
    CheckNamesText(*bytes, report);
}

// The looks a computer crowd may wear while the player wears `skin` and `bag`: every skin of the
// table that resembles neither.
size_t FreeLooks(const SkinSetting& skins, int skin, int bag) {
    size_t n = 0;
    for (const SkinItem& item : skins.SkinItems)
        if (!FakePlayerGenerator::IsSimilarSkin(skin, item.SkinID) &&
            !FakePlayerGenerator::IsSimilarSkin(bag, item.SkinID))
            ++n;
    return n;
}

// Every round dresses nine computer crowds in different looks that resemble neither the player's
// skin nor bag; the worst choice of the player must still leave nine.
void CheckLooksForOpponents(const SkinSetting& skins, const BagSetting* bags, DataReport& report) {
    // Sets, so that a repeated identifier is tried only once. Without the bag catalogue the skin
    // identifiers stand in for the bags'.
    std::set<int> skinIDs, bagIDs;
    for (const SkinItem& item : skins.SkinItems) skinIDs.insert(item.SkinID);
    if (bags)
        for (const BagItem& item : bags->BagItems) bagIDs.insert(item.BagID);
    else
        bagIDs = skinIDs;
    // Starts from the whole table and only a lower count replaces it, so `worst` stays at -1 when
    // no choice of the player takes a look away. Of equally bad pairs, the first in ascending
    // identifier order is named.
    size_t fewest = skins.SkinItems.size();
    std::pair<int, int> worst{-1, -1};
    for (int skin : skinIDs)
        for (int bag : bagIDs)
            if (const size_t n = FreeLooks(skins, skin, bag); n < fewest) {
                fewest = n;
                worst = {skin, bag};
            }
    if (fewest >= kOpponents) return;
    FileCheck c(report, "Data/Skin");
    if (worst.first < 0)
        c.Problem("SkinItems", fmt::format("holds {} skins; the {} opponents need {} looks of their own",
                                           skins.SkinItems.size(), kOpponents, kOpponents));
    else
        c.Problem("SkinItems",
                  fmt::format("a player in skin {} with bag {} leaves {} looks for the {} opponents",
                              worst.first, worst.second, fewest, kOpponents));
}

}  // namespace

void CheckOpponentData(const SkinSetting* skins, const BagSetting* bags, DataReport& report) {
    // Both variants of the opponent tables are checked, whichever group is playing.
    std::vector<std::pair<std::string, int>> gradeCounts;
    // This loop must run before the levels are checked, as it fills gradeCounts. A difficulty
    // table that cannot be loaded adds no entry, and the levels are then compared only with the
    // other one.
    for (std::string_view path : {"Data/Computer", "Data/Computer_Test"})
        if (auto computer = datacheck::Load<ComputerDifficulty>(path, report)) {
            CheckComputer(path, *computer, report);
            gradeCounts.emplace_back(path, computer->MaxGrade());
        }
    for (std::string_view path : {"Data/AI", "Data/AI_Test"})
        if (auto ai = datacheck::Load<AIPresets>(path, report)) CheckAI(path, *ai, report);
    if (auto levels = datacheck::Load<LevelData>("Data/Level", report))
        CheckLevels(*levels, gradeCounts, report);
    CheckNames(report);
    if (skins) CheckLooksForOpponents(*skins, bags, report);
}

bool CheckOpponentSetText(std::string_view path, std::string_view text, DataReport& report) {
    auto is = [&](std::string_view p) { return path == p; };
    if (is("Data/AINames"))
        CheckNamesText(text, report);
    else if (is("Data/Computer") || is("Data/Computer_Test"))
        datacheck::CheckSetText<ComputerDifficulty>(path, text, report,
                                                    [&](const auto& d) { CheckComputer(path, d, report); });
    else if (is("Data/AI") || is("Data/AI_Test"))
        datacheck::CheckSetText<AIPresets>(path, text, report,
                                           [&](const auto& d) { CheckAI(path, d, report); });
    else if (is("Data/Level"))
        datacheck::CheckSetText<LevelData>(path, text, report,
                                           [&](const auto& d) { CheckLevels(d, {}, report); });
    else
        return false;
    // True even when problems were found: it says only that the path belonged here.
    return true;
}

}  // namespace mobtown
