// Checking every data asset: each data set on its own, then the links between them.
#include "game/round/CheckData.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/DataReader.h"
#include "engine/resources/Resources.h"
#include "game/data/AchievementData.h"
#include "game/data/BagSetting.h"
#include "game/data/EmojiData.h"
#include "game/data/LookIDs.h"
#include "game/data/PlayerSkillInfo.h"
#include "game/data/SkinSetting.h"
#include "game/data/SoundData.h"
#include "game/round/CheckOpponents.h"
#include "game/round/CheckSounds.h"
#include "game/round/DataCheckFile.h"

namespace mobtown {

namespace {

using datacheck::CheckSetText;
using datacheck::FileCheck;
using datacheck::Item;
using datacheck::Load;

// What a new player wears; it must be owned from the start.
constexpr int kFirstLookID = 10;

// Checks how one look is unlocked, filing problems under `at`. For an achievement the link is
// followed from the look's side: the record that argInt names must exist and must reward this same
// kind and identifier. CheckAchievements follows the link from the other side.
void CheckUnlock(FileCheck& c, const std::string& at, const UnlockMethod& u, int id,
                 AchievementRewardType kind, const AchievementData* achievements) {
    if (u.GainType == SkinGainType::Money && u.argInt <= 0)
        c.Problem(at + ".argInt", fmt::format("a price must be positive, found {}", u.argInt));
    // Without the achievement table, as when one set is checked alone, the link is left unjudged
    // rather than reported as broken.
    if (u.GainType != SkinGainType::Achievement || !achievements) return;
    for (const AchievementRecord& a : achievements->achievements)
        if (a.ID == u.argInt) {
            if (a.rewardType != kind || a.rewardID != id)
                c.Problem(at + ".argInt", fmt::format("achievement {} does not give this item back", a.ID));
            // The first record with the identifier decides; a repeated one is reported by
            // CheckAchievements. Returning here keeps the message below for an identifier that no
            // record has.
            return;
        }
    c.Problem(at + ".argInt", fmt::format("no achievement has identifier {}", u.argInt));
}

// How the two look catalogues name their file, list and fields.
struct LookNames {
    const char* file;
    const char* list;
    const char* kind;
    // This and nameField serve only the messages. The values are read through the Id and Name
    // arguments of CheckLooks, so both must name the same field.
    const char* idField;
    const char* nameField;
    AchievementRewardType reward;
};
constexpr LookNames kSkinNames{"Data/Skin", "SkinItems", "skin",
                               "SkinID",    "SkinName",  AchievementRewardType::Skin};
constexpr LookNames kBagNames{"Data/Bag", "BagItems", "bag", "BagID", "BagName", AchievementRewardType::Bag};

// The rules both look catalogues keep: records with unique identifiers, names and
// unlock methods; every progress reward present; the first look free. `Id` and `Name` are the
// record's fields, `find` the catalogue's look-up by identifier.
template <auto Id, auto Name, typename Record, typename Find>
void CheckLooks(FileCheck& c, const LookNames& n, const std::vector<Record>& items, Find find,
                const AchievementData* achievements) {
    if (items.empty()) c.Problem(n.list, "must not be empty");
    // Maps each identifier to the first index that used it. emplace does not overwrite, so with
    // identifiers 10, 11, 10, 10 the records at 2 and 3 both point back to index 0.
    std::map<int, size_t> seen;
    for (size_t i = 0; i < items.size(); ++i) {
        const Record& item = items[i];
        const int id = item.*Id;
        if (auto [it, fresh] = seen.emplace(id, i); !fresh)
            c.Problem(Item(n.list, i, n.idField),
                      fmt::format("identifier {} is also used by {}[{}]", id, n.list, it->second));
        c.Text(Item(n.list, i, n.nameField), item.*Name);
        if (item.typeWithDiffMat) c.Text(Item(n.list, i, "showMat"), item.showMat);
        CheckUnlock(c, Item(n.list, i, "unlockMethod"), item.unlockMethod, id, n.reward, achievements);
    }
    // The same fixed identifiers are looked up in both catalogues, so each must exist as a skin
    // and as a bag.
    for (int id : kProgressRewardIDs)
        if (!find(id)) c.Problem(n.list, fmt::format("progress reward identifier {} has no {}", id, n.kind));
    // A missing record is tested before its unlock method is read, and both cases give the same
    // message.
    const Record* first = find(kFirstLookID);
    if (!first || first->unlockMethod.GainType != SkinGainType::Free)
        c.Problem(n.list, fmt::format("{} {}, worn by a new player, must be free", n.kind, kFirstLookID));
}

// Runs the shared look rules, then those that hold for skins alone. Either linked table may be
// null, and the rules that need it are then left out.
void CheckSkins(const SkinSetting& skins, const BagSetting* bags, const AchievementData* achievements,
                DataReport& report) {
    FileCheck c(report, kSkinNames.file);
    CheckLooks<&SkinItem::SkinID, &SkinItem::SkinName>(
        c, kSkinNames, skins.SkinItems, [&](int id) { return skins.GetSkinItem(id); }, achievements);
    // Computer crowds wear skin n with bag n.
    if (bags)
        for (size_t i = 0; i < skins.SkinItems.size(); ++i)
            if (!bags->GetBagItem(skins.SkinItems[i].SkinID))
                c.Problem(Item("SkinItems", i, "SkinID"),
                          fmt::format("no bag has identifier {}", skins.SkinItems[i].SkinID));
    for (int id : kAnimalSkinIDs)
        if (!skins.GetSkinItem(id)) c.Problem("SkinItems", fmt::format("animal skin {} has no record", id));
}

void CheckBags(const BagSetting& bags, const AchievementData* achievements, DataReport& report) {
    FileCheck c(report, kBagNames.file);
    CheckLooks<&BagItem::BagID, &BagItem::BagName>(
        c, kBagNames, bags.BagItems, [&](int id) { return bags.GetBagItem(id); }, achievements);
}

// Follows each achievement to its reward and back: the skin or bag that rewardID names must be
// unlocked by an achievement, and by this one. CheckUnlock alone would miss an achievement that no
// look points to, such as achievement 3 rewarding skin 12 while skin 12 is sold for money or names
// achievement 4.
void CheckAchievements(const AchievementData& data, const SkinSetting* skins, const BagSetting* bags,
                       DataReport& report) {
    FileCheck c(report, "Data/Achievement");
    std::map<int, size_t> seen;
    for (size_t i = 0; i < data.achievements.size(); ++i) {
        const AchievementRecord& a = data.achievements[i];
        if (auto [it, fresh] = seen.emplace(a.ID, i); !fresh)
            c.Problem(Item("achievements", i, "ID"),
                      fmt::format("identifier {} is also used by achievements[{}]", a.ID, it->second));
        // Compared as a number, since an enum variable can hold a value outside its named ones;
        // the accepted range is 0 to kAchievementTypeCount - 1.
        auto type = static_cast<int>(a.type);
        if (type < 0 || type >= kAchievementTypeCount)
            c.Problem(Item("achievements", i, "type"),
                      fmt::format("unknown kind {}; the game would skip it", type));
        c.Text(Item("achievements", i, "Content"), a.Content);
        // Stays null in two cases: the catalogue lacks the reward, or no catalogue was given. The
        // condition below tells them apart by testing the catalogue pointer, so that only the
        // first is a problem.
        const UnlockMethod* unlock = nullptr;
        if (a.rewardType == AchievementRewardType::Skin && skins) {
            if (const SkinItem* s = skins->GetSkinItem(a.rewardID)) unlock = &s->unlockMethod;
        } else if (a.rewardType == AchievementRewardType::Bag && bags) {
            if (const BagItem* b = bags->GetBagItem(a.rewardID)) unlock = &b->unlockMethod;
        }
        const char* kind = a.rewardType == AchievementRewardType::Skin ? "skin" : "bag";
        if (!unlock && (a.rewardType == AchievementRewardType::Skin ? skins != nullptr : bags != nullptr))
            c.Problem(Item("achievements", i, "rewardID"),
                      fmt::format("no {} has identifier {}", kind, a.rewardID));
        else if (unlock && (unlock->GainType != SkinGainType::Achievement || unlock->argInt != a.ID))
            c.Problem(Item("achievements", i, "rewardID"),
                      fmt::format("{} {} is not unlocked by this achievement", kind, a.rewardID));
    }
}

void CheckPlayer(const PlayerSkillInfo& p, DataReport& report) {
    FileCheck c(report, "Data/Player");
    c.Range("MoveSpeedRange", p.MoveSpeedRange);
}

void CheckSounds(const SoundData& s, DataReport& report) {
    FileCheck c(report, "Data/Sound");
    if (s.MinVolume > s.MaxVolume) c.Problem("MinVolume", "must not be above MaxVolume");
    c.Text("bgmClip", s.bgmClip);
    // Only the presence of a sound type counts, so several clips may share one.
    std::set<int> types;
    for (size_t i = 0; i < s.soundClips.size(); ++i) {
        c.Text(Item("soundClips", i, "clip"), s.soundClips[i].clip);
        types.insert(static_cast<int>(s.soundClips[i].soundType));
    }
    for (int t = 0; t < DataEnumCount(SoundType{}); ++t)
        if (!types.count(t)) c.Problem("soundClips", fmt::format("no clip for sound type {}", t));
}

void CheckEmoji(const EmojiData& e, DataReport& report) {
    FileCheck c(report, "Data/Emoji");
    std::set<int> kinds;
    for (size_t i = 0; i < e.EmojiStates.size(); ++i) {
        const EmojiState& s = e.EmojiStates[i];
        if (s.emojiFaces.empty()) c.Problem(Item("EmojiStates", i, "emojiFaces"), "must not be empty");
        for (size_t f = 0; f < s.emojiFaces.size(); ++f)
            c.Text(fmt::format("EmojiStates[{}].emojiFaces[{}]", i, f), s.emojiFaces[f]);
        // The state counts as present even when its face list is empty, so such a record gives the
        // message above and not a second one below.
        kinds.insert(static_cast<int>(s.state));
    }
    for (int k = 0; k < DataEnumCount(StateType{}); ++k)
        if (!kinds.count(k)) c.Problem("EmojiStates", fmt::format("no faces for state {}", k));
}

}  // namespace

// Loads the sets first and judges them afterwards, because skins, bags and achievements are
// checked against each other. A set that could not be loaded is null: its own check is skipped,
// and the others receive the null and leave out their links to it.
int CheckAllData(DataReport& report) {
    // The report may already hold the caller's problems; only those added from here on are
    // counted.
    size_t before = report.size();
    auto achievements = Load<AchievementData>("Data/Achievement", report);
    auto skins = Load<SkinSetting>("Data/Skin", report);
    auto bags = Load<BagSetting>("Data/Bag", report);
    auto player = Load<PlayerSkillInfo>("Data/Player", report);
    auto sounds = Load<SoundData>("Data/Sound", report);
    auto emoji = Load<EmojiData>("Data/Emoji", report);

    if (skins) CheckSkins(*skins, bags.get(), achievements.get(), report);
    if (bags) CheckBags(*bags, achievements.get(), report);
    if (achievements) CheckAchievements(*achievements, skins.get(), bags.get(), report);
    if (player) CheckPlayer(*player, report);
    if (sounds) CheckSounds(*sounds, report);
    // Called even without the sound table, since the recipe files can be checked by themselves; a
    // null table leaves out only the clip links.
    CheckSoundRecipes(sounds.get(), report);
    if (emoji) CheckEmoji(*emoji, report);
    // Also unconditional: it loads the opponents' tables itself and needs the catalogues only to
    // count the free looks.
    CheckOpponentData(skins.get(), bags.get(), report);

    int problems = static_cast<int>(report.size() - before);
    Log::Info("data check of {}: {} problem(s)", Resources::Root().string(), problems);
    return problems;
}

int CheckAllData() {
    DataReport report;
    return CheckAllData(report);
}

// The lambdas pass null for the linked tables, which turns the link rules off while the rules
// within the set still hold. An unknown path is itself added as a problem, so a mistyped one does
// not come back as 0.
int CheckDataSetText(std::string_view path, std::string_view text, DataReport& report) {
    const size_t before = report.size();
    // The opponents' part gets the path first. True means it knew the path and has filed its
    // problems; false means it added nothing, and the chain below goes on.
    if (CheckOpponentSetText(path, text, report)) return static_cast<int>(report.size() - before);
    auto is = [&](std::string_view p) { return path == p; };
    if (is("Data/Player"))
        CheckSetText<PlayerSkillInfo>(path, text, report, [&](const auto& d) { CheckPlayer(d, report); });
    else if (is("Data/Sound"))
        CheckSetText<SoundData>(path, text, report, [&](const auto& d) { CheckSounds(d, report); });
    else if (is("Data/Emoji"))
        CheckSetText<EmojiData>(path, text, report, [&](const auto& d) { CheckEmoji(d, report); });
    else if (is("Data/Skin"))
        CheckSetText<SkinSetting>(path, text, report,
                                  [&](const auto& d) { CheckSkins(d, nullptr, nullptr, report); });
    else if (is("Data/Bag"))
        CheckSetText<BagSetting>(path, text, report, [&](const auto& d) { CheckBags(d, nullptr, report); });
    else if (is("Data/Achievement"))
        CheckSetText<AchievementData>(path, text, report,
                                      [&](const auto& d) { CheckAchievements(d, nullptr, nullptr, report); });
    else
        report.Add(std::string(path), "", "not a data set the check knows");
    return static_cast<int>(report.size() - before);
}

}  // namespace mobtown
