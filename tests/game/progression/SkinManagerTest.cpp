// Which skins and bags the player owns: free items, store entries of each family, unlocking and
// the progress reward.
#include <string>
#include <vector>

#include "SkinTestFixture.h"
#include "engine/store/Settings.h"
#include "game/progression/SkinManager.h"
#include "game/progression/UserLocalData.h"
#include "support/ScriptedHost.h"

namespace mobtown {
namespace {

// These tests make no skin or bag factory: ownership depends only on the catalogues and the
// settings store. The manager is created by each test that needs one, not in SetUp, so a test can
// rewrite the catalogues first or use the static calls without a manager.
class SkinManagerTest : public SkinTestFixture {
protected:
    SkinManager* MakeManager() { return scene().CreateGameObject("Skins")->AddComponent<SkinManager>(); }
};

TEST_F(SkinManagerTest, AFreeItemIsOwnedWithoutAnEntryAndAnyOtherOnlyWhenItsEntryHoldsOne) {
    SkinManager* manager = MakeManager();
    struct Case {
        int id;
        const char* entry;  // null: no entry
        int stored;
        bool owned;
    };
    // 10 is free, 21 sold for coins, 7 an achievement's reward, 77 not in the catalogue.
    const Case cases[] = {
        {10, nullptr, 0, true},     {10, "Unlock_10", 0, true},  {21, nullptr, 0, false},
        {21, "Unlock_21", 1, true}, {21, "Unlock_21", 2, false}, {21, "Unlock_21", 0, false},
        {7, nullptr, 0, false},     {7, "Unlock_7", 1, true},    {77, nullptr, 0, false},
        {77, "Unlock_77", 1, true},
    };
    for (const std::string family : {"Skin", "Bag"}) {
        for (const Case& c : cases) {
            // Without the reset, an entry written by one case would still be there for a later
            // case that expects none.
            Settings::ResetForTests();
            // The key is the family followed by the entry name, such as SkinUnlock_21 or
            // BagUnlock_21.
            if (c.entry) Settings::SetInt(family + c.entry, c.stored);
            const bool owned = family == "Skin" ? manager->IsSkinUnlock(c.id) : manager->IsBagUnlock(c.id);
            EXPECT_EQ(owned, c.owned)
                << family << " " << c.id << " with " << (c.entry ? c.entry : "no entry") << " = " << c.stored;
        }
    }
}

TEST_F(SkinManagerTest, UnlockingWritesOneUnderItsOwnFamilyOnlyAndReportsTheUnlock) {
    SkinManager* manager = MakeManager();
    auto host = ScriptedHost::Install();

    manager->UnlockSkin(21);
    EXPECT_EQ(Settings::GetInt("SkinUnlock_21", -1), 1);
    // The default of -1 tells a missing entry from a stored 0, so this shows that the other family
    // was not written at all.
    EXPECT_EQ(Settings::GetInt("BagUnlock_21", -1), -1);
    EXPECT_TRUE(manager->IsSkinUnlock(21));
    EXPECT_FALSE(manager->IsBagUnlock(21));

    manager->UnlockBag(34);
    EXPECT_EQ(Settings::GetInt("BagUnlock_34", -1), 1);
    EXPECT_EQ(Settings::GetInt("SkinUnlock_34", -1), -1);
    using Texts = std::vector<std::string>;
    // Both unlocks are reported under Skin as the first text; only the second tells skins from
    // bags.
    EXPECT_EQ(host->Events(),
              (std::vector<Texts>{{"Skin", "Skin_Unlock", "21"}, {"Skin", "Bag_Unlock", "34"}}));
}

TEST_F(SkinManagerTest, UnlockingAgainOrAFreeItemWritesOneAndNeverChangesWhatIsWorn) {
    SkinManager* manager = MakeManager();
    // The worn identifiers differ from those unlocked below, so putting on an item while unlocking
    // it would be noticed.
    UserLocalData::SetSkinID(22);
    UserLocalData::SetBagID(23);
    Settings::SetInt("SkinUnlock_21", 5);  // an odd value left in the store reads as locked
    manager->UnlockSkin(21);
    manager->UnlockSkin(21);
    manager->UnlockSkin(10);
    manager->UnlockBag(10);
    EXPECT_EQ(Settings::GetInt("SkinUnlock_21", 0), 1);
    // Skin 10 is owned without any entry, yet unlocking it still writes one.
    EXPECT_EQ(Settings::GetInt("SkinUnlock_10", 0), 1);
    EXPECT_EQ(Settings::GetInt("BagUnlock_10", 0), 1);
    EXPECT_EQ(UserLocalData::SkinID(), 22);
    EXPECT_EQ(UserLocalData::BagID(), 23);
}

// No manager is created, so these calls must work from the settings store alone. Unlike UnlockSkin
// and UnlockBag on a manager, they report nothing to the host.
TEST_F(SkinManagerTest, TheClassLevelUnlocksOnlyWriteTheEntry) {
    auto host = ScriptedHost::Install();
    SkinManager::S_UnlockSkin(33);
    SkinManager::S_UnlockBag(36);
    EXPECT_EQ(Settings::GetInt("SkinUnlock_33", 0), 1);
    EXPECT_EQ(Settings::GetInt("BagUnlock_36", 0), 1);
    EXPECT_TRUE(host->Events().empty());
}

TEST_F(SkinManagerTest, TheProgressRewardIsLeftUntilAllElevenAreOwnedBothAsSkinsAndAsBags) {
    SkinManager* manager = MakeManager();
    EXPECT_TRUE(manager->HasProgressReward());
    // Own everything but one item, for each of the 22 items in turn.
    for (int left = 0; left < 2 * static_cast<int>(SkinManager::rewardIDs.size()); ++left) {
        // This takes away what the previous round unlocked, including the item that has to stay
        // locked in this one.
        Settings::ResetForTests();
        for (int i = 0; i < static_cast<int>(SkinManager::rewardIDs.size()); ++i) {
            const int id = SkinManager::rewardIDs[i];
            if (left != 2 * i) SkinManager::S_UnlockSkin(id);
            if (left != 2 * i + 1) SkinManager::S_UnlockBag(id);
        }
        EXPECT_TRUE(manager->HasProgressReward()) << "with item " << left << " still locked";
    }
    // The last round left one bag locked, so both lists are unlocked in full before the reward is
    // expected to be gone.
    for (int id : SkinManager::rewardIDs) SkinManager::S_UnlockBag(id);
    for (int id : SkinManager::rewardIDs) SkinManager::S_UnlockSkin(id);
    EXPECT_FALSE(manager->HasProgressReward());
}

TEST_F(SkinManagerTest, AFreeRewardItemCountsAsOwned) {
    std::vector<CatalogueItem> items = DefaultCatalogue();
    for (CatalogueItem& item : items)
        if (item.id == 25) item.gain = 0;
    // Writing the catalogues also unloads the data sets, so the manager created next sees 25 as
    // free.
    WriteCatalogues(items, items);
    SkinManager* manager = MakeManager();
    // Identifier 25 gets no entry in either family, so only its free record can make it count as
    // owned.
    for (int id : SkinManager::rewardIDs)
        if (id != 25) {
            SkinManager::S_UnlockSkin(id);
            SkinManager::S_UnlockBag(id);
        }
    EXPECT_FALSE(manager->HasProgressReward());
}

TEST_F(SkinManagerTest, TheManagerTakesBothCataloguesFromTheDataSets) {
    SkinManager* first = MakeManager();
    EXPECT_EQ(SkinManager::Instance(), first);
    ASSERT_NE(first->skinData, nullptr);
    ASSERT_NE(first->bagData, nullptr);
    // Equal pointers mean that the manager uses the data sets' own objects rather than copies.
    EXPECT_EQ(first->skinData, DataManager::SkinData());
    EXPECT_EQ(first->bagData, DataManager::BagData());
}

}  // namespace
}  // namespace mobtown
