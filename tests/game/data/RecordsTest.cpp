// The record types of the data sets: look-ups by identifier, clips and faces, ranges.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/DataReader.h"
#include "engine/resources/Resources.h"
#include "game/data/BagSetting.h"
#include "game/data/EmojiData.h"
#include "game/data/GroupSizeRange.h"
#include "game/data/LookIDs.h"
#include "game/data/SkinSetting.h"
#include "game/data/SoundData.h"
#include "game/foundation/RangeFloat.h"

namespace mobtown {
namespace {

// Checks record types filled by hand, then the shipped skin and bag files. Look-ups take the first
// record that matches and answer with null, white or an empty face when there is none. The records
// are plain public lists, so a test sets up duplicates and gaps directly. Random picks are checked
// by drawing many times and looking at the set or the tallies that come out.
SkinItem Skin(int id, std::string name, Color colour = Color::White()) {
    SkinItem s;
    s.SkinID = id;
    s.SkinName = std::move(name);
    s.RepresentColor = colour;
    return s;
}

TEST(SkinSetting, ALookUpTakesTheFirstRecordWithTheIdentifierAndSurvivesACopy) {
    SkinSetting skins;
    // Two records share identifier 3 but differ in name and colour, so either look-up shows which
    // one was taken.
    skins.SkinItems = {Skin(3, "first", Color(1, 0, 0)), Skin(5, "other"), Skin(3, "second", Color(0, 1, 0))};
    ASSERT_NE(skins.GetSkinItem(3), nullptr);
    EXPECT_EQ(skins.GetSkinItem(3)->SkinName, "first");
    EXPECT_EQ(skins.GetRepresentColor(3), Color(1, 0, 0));
    EXPECT_EQ(skins.GetSkinItem(9), nullptr);
    EXPECT_EQ(skins.GetRepresentColor(9), Color::White());

    SkinSetting copy = skins;  // the cache holds positions, so a copy answers from its own list
    // The source has already answered look-ups when it is copied. A copy that still pointed into
    // the source's list would answer "first" here.
    copy.SkinItems[0].SkinName = "changed";
    EXPECT_EQ(copy.GetSkinItem(3)->SkinName, "changed");
    EXPECT_EQ(skins.GetSkinItem(3)->SkinName, "first");
}

TEST(BagSetting, ALookUpTakesTheFirstRecordWithTheIdentifier) {
    BagSetting bags;
    bags.BagItems.resize(3);
    bags.BagItems[0].BagID = 2;
    bags.BagItems[1].BagID = 8;
    bags.BagItems[1].BagName = "first";
    bags.BagItems[2].BagID = 8;
    ASSERT_NE(bags.GetBagItem(8), nullptr);
    EXPECT_EQ(bags.GetBagItem(8)->BagName, "first");
    EXPECT_EQ(bags.GetBagItem(8), bags.GetBagItem(8));
    EXPECT_EQ(bags.GetBagItem(4), nullptr);
}

TEST(SoundData, ASoundTypeWithoutAnEntryGivesNoClipAndLogsEveryTime) {
    SoundData sounds;
    sounds.soundClips = {
        {SoundType::Kill, "kill", 0.9f}, {SoundType::GroupGrow, "grow", 0.3f}, {SoundType::Kill, "later", 1}};
    ASSERT_NE(sounds.GetSoundClip(SoundType::Kill), nullptr);
    EXPECT_EQ(sounds.GetSoundClip(SoundType::Kill)->clip, "kill");
    LogCapture log;
    EXPECT_EQ(sounds.GetSoundClip(SoundType::OpenChest), nullptr);
    EXPECT_TRUE(log.Contains("没有对应的 sound clip"));
    // Clearing the log makes the second look-up log by itself; a message given only once per sound
    // type would fail below.
    log.Clear();
    EXPECT_EQ(sounds.GetSoundClip(SoundType::OpenChest), nullptr);
    EXPECT_TRUE(log.Contains("没有对应的 sound clip"));
}

TEST(EmojiData, AFaceIsDrawnFromTheFirstEntryOfItsKind) {
    EmojiData emoji;
    emoji.EmojiStates = {
        {StateType::Hunter, {"grin", "smirk"}}, {StateType::Killed, {}}, {StateType::Hunter, {"never"}}};
    std::set<std::string> seen;
    // 200 draws from two faces all but surely show both. The face "never" stands in a second
    // Hunter entry and would turn up if entries of one kind were merged.
    for (int i = 0; i < 200; ++i) seen.insert(emoji.GetEmojiFace(StateType::Hunter));
    EXPECT_EQ(seen, (std::set<std::string>{"grin", "smirk"}));
    // An entry without faces and a kind without an entry both answer with an empty string.
    EXPECT_EQ(emoji.GetEmojiFace(StateType::Killed), "");
    EXPECT_EQ(emoji.GetEmojiFace(StateType::Eating), "");
}

TEST(RangeFloat, SamplesAndInverseSamplesAreClamped) {
    RangeFloat r;  // 3 to 6 by default
    // 3 + (6 - 3) * 0.5 = 4.5, and the inverse below is (4.5 - 3) / (6 - 3) = 0.5.
    EXPECT_FLOAT_EQ(r.sample(0.5f), 4.5f);
    EXPECT_FLOAT_EQ(r.sample(2), 6);
    EXPECT_FLOAT_EQ(r.sample(-1), 3);
    EXPECT_FLOAT_EQ(r.inverseSample(7), 1);
    EXPECT_FLOAT_EQ(r.inverseSample(4.5f), 0.5f);
    // A range without width would divide by zero in the inverse, so it has to answer 0.
    EXPECT_FLOAT_EQ(RangeFloat(2, 2).inverseSample(2), 0);
}

TEST(GroupSizeRange, RandomSizesStayInTheRangeAndTheEndsComeUpHalfAsOften) {
    // The fixed seed makes the draws repeat from run to run, so the tallies below cannot fail by
    // chance.
    Random::Rules().Seed(11);
    GroupSizeRange fixed;
    fixed.start = fixed.end = 5;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(fixed.RandomSize(), 5);

    GroupSizeRange range;
    range.start = 2;
    range.end = 6;
    // Sizes are used directly as indexes, so slots 0 to 6 are needed. The two assertions in the
    // loop come before the count and keep the index inside the array.
    int counts[7] = {};
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        int n = range.RandomSize();
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 6);
        ++counts[n];
    }
    // Straight line over 4 steps: the ends 1/8 each, the inner sizes 1/4 each.
    EXPECT_NEAR(counts[2] / double(draws), 0.125, 0.015);
    // An inner size is expected about 10000 times in 40000 draws, and the tolerance of 0.015
    // allows 600 either way.
    EXPECT_NEAR(counts[4] / double(draws), 0.25, 0.015);
    EXPECT_NEAR(counts[6] / double(draws), 0.125, 0.015);
}

}  // namespace
}  // namespace mobtown

namespace mobtown {
namespace {

TEST(ShippedCatalogues, EveryLookFromZeroTo37IsBothASkinAndABagWithAMixOfUnlocksAndRarities) {
    Resources::SetRoot({});
    auto skins = LoadDataAsset<SkinSetting>("Data/Skin");
    auto bags = LoadDataAsset<BagSetting>("Data/Bag");
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(bags, nullptr);
    std::set<SkinGainType> gains;
    std::set<SkinKind> kinds;
    for (int id = 0; id <= 37; ++id) {
        const SkinItem* skin = skins->GetSkinItem(id);
        ASSERT_NE(skin, nullptr) << id;
        ASSERT_NE(bags->GetBagItem(id), nullptr) << id;
        gains.insert(skin->unlockMethod.GainType);
        gains.insert(bags->GetBagItem(id)->unlockMethod.GainType);
        kinds.insert(skin->skinKind);
    }
    // Gain types are gathered from skins and bags together, kinds from skins alone.
    EXPECT_EQ(gains.size(), 3u);
    EXPECT_EQ(kinds.size(), 3u);
    // The three animals have bodies of their own.
    for (int animal : kAnimalSkinIDs) {
        for (const SkinItem& other : skins->SkinItems) {
            // The animal's own record is passed over, as it would otherwise be compared with
            // itself.
            if (other.SkinID != animal) {
                EXPECT_NE(other.SkinType, skins->GetSkinItem(animal)->SkinType)
                    << animal << " " << other.SkinID;
            }
        }
    }
}

}  // namespace
}  // namespace mobtown
