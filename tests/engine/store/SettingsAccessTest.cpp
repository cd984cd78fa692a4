// The game's one access point to the settings store.
#include <gtest/gtest.h>

#include "engine/store/MemorySettingsStore.h"
#include "engine/store/Settings.h"

namespace mobtown {
namespace {

// Checks the static Settings calls with no store installed, with one installed and after a reset.
// The store behind them is shared by the whole process, so the fixture resets it before and after
// each test to keep values from leaking between them.
class SettingsAccess : public ::testing::Test {
protected:
    void SetUp() override { Settings::ResetForTests(); }
    void TearDown() override { Settings::ResetForTests(); }
};

TEST_F(SettingsAccess, WorksWithoutAnyStoreInstalled) {
    EXPECT_EQ(Settings::GetInt("GamePoint", 3), 3);
    Settings::SetInt("GamePoint", 40);
    Settings::SetString("PlayerName", "Bo");
    EXPECT_EQ(Settings::GetInt("GamePoint", 3), 40);
    EXPECT_EQ(Settings::GetString("PlayerName", ""), "Bo");
}

TEST_F(SettingsAccess, ReadsAndWritesGoToTheInstalledStore) {
    auto store = std::make_unique<MemorySettingsStore>();
    store->SetInt("GamePoint", 900);
    // Taken before the move, which leaves the unique_ptr null. Settings then owns the store, and
    // this pointer only observes it.
    SettingsStore* installed = store.get();
    Settings::Install(std::move(store));
    EXPECT_EQ(&Settings::Store(), installed);
    EXPECT_EQ(Settings::GetInt("GamePoint", 0), 900);
    Settings::SetString("LastPlayTime", "today");
    EXPECT_EQ(installed->GetString("LastPlayTime", ""), "today");
}

TEST_F(SettingsAccess, ResetForTestsStartsFromAnEmptyStore) {
    Settings::SetInt("GamePoint", 12);
    Settings::ResetForTests();
    EXPECT_EQ(Settings::GetInt("GamePoint", -1), -1);
    // Installing null is allowed, and reads afterwards still answer with the default.
    Settings::Install(nullptr);
    EXPECT_EQ(Settings::GetString("PlayerName", "none"), "none");
}

}  // namespace
}  // namespace mobtown
