// The computer crowds' identities: looks kept apart from the player's and from each other, drawn
// by rarity with fall-backs, names that come back only after most others, levels up to the top.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "content/scenarios/CrowdScenario.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/store/Settings.h"
#include "game/crowd/LooterBellWether.h"
#include "game/data/DataManager.h"
#include "game/data/StoreKeys.h"
#include "game/opponents/FakePlayerGenerator.h"
#include "game/round/GameStatics.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

// Draws the nine identities of a round many times over and checks their looks, names and levels.
// The player's look is stored in the settings first, Init() then fills the look pools, and each
// PopID() or GeneratorFakePlayer() takes from them, so a look cannot repeat before the next Init()
// unless the pools run dry. The name pool, in contrast, carries over from one Init() to the next.
// The generator is a component of the scene, and two tests swap the tables it points to.
class FakePlayers : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::ResetForTests();
        ResetGameStatics(17);
        scene = std::make_unique<Scene>();
        generator = scene->CreateGameObject("FakePlayers")->AddComponent<FakePlayerGenerator>();
    }
    // The scene goes first and takes the generator with it, before the settings and statics are
    // reset. Clearing the root undoes the scratch folder of the names test.
    void TearDown() override {
        scene.reset();
        Settings::ResetForTests();
        Resources::SetRoot({});
        ResetGameStatics();
    }
    // Call this before Init() or Round(), which work from the stored look.
    static void Wear(int skin, int bag) {
        StoreKeys::UserSkinID.Set(skin);
        StoreKeys::UserBagID.Set(bag);
    }
    /// A round's nine identities.
    std::vector<FakePlayerGenerator::PlayerInfo> Round() {
        generator->Init();
        std::vector<FakePlayerGenerator::PlayerInfo> round;
        round.reserve(9);
        for (int i = 0; i < 9; ++i) round.push_back(generator->GeneratorFakePlayer());
        return round;
    }
    // The order of the list is kept and matters: the first entry is what PopID() falls back on
    // when nothing is left. The generator gets the address of the result, so the caller must keep
    // it alive while drawing.
    static SkinSetting Skins(const std::vector<std::pair<int, SkinKind>>& looks) {
        SkinSetting s;
        for (auto [id, kind] : looks) {
            SkinItem& item = s.SkinItems.emplace_back();
            item.SkinID = id;
            item.skinKind = kind;
        }
        return s;
    }

    std::unique_ptr<Scene> scene;
    FakePlayerGenerator* generator = nullptr;
};

// Skin and bag each rule out their own look and those resembling it: skin 1 with bag 5 excludes 1,
// 5 and 29. Forty rounds make 360 identities per case.
TEST_F(FakePlayers, NoComputerCrowdWearsALookResemblingThePlayersOrAnotherCrowdsOfTheRound) {
    struct Case {
        int skin, bag;
        std::set<int> excluded;
    };
    const Case cases[] = {{21, 21, {0, 21, 30, 32, 35}}, {1, 5, {1, 5, 29}}, {14, 31, {14, 31, 34}}};
    for (const Case& c : cases) {
        Wear(c.skin, c.bag);
        for (int round = 0; round < 40; ++round) {
            std::set<int> seen;
            for (const auto& p : Round()) {
                EXPECT_EQ(p.skinID, p.bagID) << "skin n with bag n";
                EXPECT_FALSE(c.excluded.count(p.skinID))
                    << "player in " << c.skin << "/" << c.bag << " met " << p.skinID;
                EXPECT_TRUE(seen.insert(p.skinID).second) << "look " << p.skinID << " twice in a round";
                EXPECT_NE(generator->skinData->GetSkinItem(p.skinID), nullptr);
            }
        }
    }
}

TEST_F(FakePlayers, LooksAreDrawnByRarityAndAnEmptyPoolFallsBackCommonRareLegendary) {
    // Only rare and legendary looks: a draw of the common pool, or of an empty one, goes on to rare.
    const SkinSetting rareOnly =
        Skins({{50, SkinKind::Rare}, {51, SkinKind::Rare}, {52, SkinKind::Legendary}});
    generator->skinData = &rareOnly;
    // 99 is not among the looks built here, so the player's look takes nothing out of these small
    // pools.
    Wear(99, 99);
    std::map<int, int> firstDraws;
    constexpr int kRounds = 2000;
    for (int i = 0; i < kRounds; ++i) {
        // Init() brings back the look drawn before, so each count is of a first draw from full
        // pools.
        generator->Init();
        ++firstDraws[generator->PopID()];
    }
    // Legendary keeps its tenth, about 200 of 2000, and the share of the empty common pool joins
    // rare for about 1800, give or take 60.
    EXPECT_NEAR(firstDraws[52], kRounds * 0.1, kRounds * 0.03) << "legendary only when its pool is drawn";
    EXPECT_NEAR(firstDraws[50] + firstDraws[51], kRounds * 0.9, kRounds * 0.03);

    // The rare pool empty: its share goes to the common pool.
    const SkinSetting noRare = Skins({{60, SkinKind::Common}, {61, SkinKind::Legendary}});
    generator->skinData = &noRare;
    firstDraws.clear();
    for (int i = 0; i < kRounds; ++i) {
        generator->Init();
        ++firstDraws[generator->PopID()];
    }
    EXPECT_NEAR(firstDraws[60], kRounds * 0.9, kRounds * 0.03);
    generator->Init();
    // PopID() removes what it hands out, so two calls use up a table of two. They are compared as
    // a set because either look may come first.
    std::set<int> both{generator->PopID(), generator->PopID()};
    EXPECT_EQ(both, (std::set<int>{60, 61})) << "once common is used up the legendary one is left";
    EXPECT_EQ(generator->PopID(), 60) << "nothing left: the table's first look, with a warning";
}

TEST_F(FakePlayers, ANameComesBackOnlyAfterSeventyPercentOfTheNamesWereUsed) {
    testing::ScratchFolder root{"names"};
    std::filesystem::create_directories(root.Path() / "Data");
    // The scratch root stands in for the whole assets folder, so the skin table has to be there
    // beside the names.
    std::filesystem::copy_file(std::filesystem::path(MOBTOWN_ASSETS_DIR) / "Data" / "Skin.json",
                               root.Path() / "Data" / "Skin.json");
    {
        std::ofstream names(root.Path() / "Data" / "AINames.txt");
        for (int i = 0; i < 100; ++i) names << "Name" << i << "\n";
    }
    Resources::SetRoot(root.Path());
    DataManager::Unload();
    ASSERT_EQ(DataManager::AINames()->size(), 100u);
    // Unloading freed the tables the generator took when it woke: hand it the reloaded ones.
    generator->skinData = DataManager::SkinData();
    generator->bagData = DataManager::BagData();
    std::set<std::string> used;
    for (int round = 1; round <= 8; ++round) {
        generator->Init();
        // Nine names go per round: 100, 91, 82 and so on down to 37. The second Init(), inside
        // Round(), changes nothing because no name was taken in between.
        EXPECT_EQ(generator->NamePool.size(), 100u - 9u * static_cast<size_t>(round - 1))
            << "round " << round;
        for (const auto& p : Round())
            EXPECT_TRUE(used.insert(p.playerName).second) << p.playerName << " in round " << round;
    }
    EXPECT_EQ(used.size(), 72u) << "eight rounds without a repeat: 37 names were left at round 8";
    generator->Init();
    EXPECT_EQ(generator->NamePool.size(), 100u) << "28 left at round 9: refilled";
}

TEST_F(FakePlayers, ALevelRunsFromZeroToTheTopLevel) {
    const int top = static_cast<int>(DataManager::LevelData()->LevelInfos.size()) - 1;
    std::set<int> levels;
    // Sixty rounds give 540 levels, enough for both ends to turn up; the set is sorted, so its
    // first and last elements are the lowest and highest drawn.
    for (int i = 0; i < 60; ++i)
        for (const auto& p : Round()) levels.insert(p.level);
    EXPECT_EQ(*levels.begin(), 0);
    EXPECT_EQ(*levels.rbegin(), top);
}

TEST_F(FakePlayers, SimilarLooksAreOneGroupAndAnIdInNoneResemblesOnlyItself) {
    EXPECT_TRUE(FakePlayerGenerator::IsSimilarSkin(21, 35));
    EXPECT_TRUE(FakePlayerGenerator::IsSimilarSkin(35, 0));
    EXPECT_FALSE(FakePlayerGenerator::IsSimilarSkin(21, 22));
    EXPECT_TRUE(FakePlayerGenerator::IsSimilarSkin(2, 2));
    EXPECT_FALSE(FakePlayerGenerator::IsSimilarSkin(2, 7));
    // An id without a group yields null here, yet IsSimilarSkin() still finds it similar to
    // itself.
    EXPECT_EQ(FakePlayerGenerator::GetSimilarSkin(2), nullptr);
    std::set<int> all;
    for (const auto& group : FakePlayerGenerator::similarSkins)
        for (int id : group) EXPECT_TRUE(all.insert(id).second) << id << " is in two groups";
}

TEST_F(FakePlayers, APlayerWhoChangesLookTakesItAwayFromTheComputerCrowdsThatResembleIt) {
    // Being local, the scenario is destroyed before TearDown() frees the scene it was built on.
    CrowdScenario crowd(*scene);
    Wear(1, 1);
    generator->Init();
    crowd.AddGroup(0, {0, 0, 0}, 0, 1, 1);
    LooterBellWether& alike = crowd.AddGroup(1, {20, 0, 0}, 0, 22, 22);  // 22 resembles 9
    LooterBellWether& other = crowd.AddGroup(2, {-20, 0, 0}, 0, 7, 7);
    // AddGroup() dressed these crowds directly, so their looks are taken out of the pools by hand,
    // as a draw would have done.
    generator->RemovePool(22);
    generator->RemovePool(7);
    generator->KeepPlayerLookUnique(1, 1, 9, 9);
    EXPECT_FALSE(FakePlayerGenerator::IsSimilarSkin(9, alike.SkinID)) << "a fresh look: " << alike.SkinID;
    EXPECT_EQ(alike.SkinID, alike.BagID);
    EXPECT_EQ(other.SkinID, 7) << "a crowd unlike the player keeps its look";
    // These resemble the player's new look 9. That includes 22, which a crowd has just given up:
    // it must not return to its pool, or a later draw could hand it out again.
    for (int id : {9, 13, 22, 24, 33}) {
        const auto& pool = generator->GetPool(id);
        EXPECT_EQ(std::count(pool.begin(), pool.end(), id), 0) << id << " now resembles the player";
    }
    const auto& pool = generator->GetPool(1);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 1), 0) << "the player's leader still wears skin 1";
}

}  // namespace
}  // namespace mobtown
