// The player's name, best record and worn skin and bag, as kept in the settings store.
#include <gtest/gtest.h>

#include "engine/store/Settings.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/progression/UserLocalData.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

// Covers the player's own settings through UserLocalData, with Settings underneath as the witness
// of what was really stored. Most tests run on the store as ResetForTests leaves it; the last one
// installs a store on a scratch folder to show that values survive reopening.
class UserLocalDataTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::ResetForTests(); }
    void TearDown() override { Settings::ResetForTests(); }
};

TEST_F(UserLocalDataTest, TheKeyFieldsNameTheStoreEntries) {
    EXPECT_EQ(UserLocalData::PlayerNameKey, "PlayerName");
    EXPECT_EQ(UserLocalData::DefaultName, "Player");
    EXPECT_EQ(UserLocalData::BestRecordKey, "BestRecord");
    EXPECT_EQ(UserLocalData::UserSkinIDKey, "UserSkinID");
    EXPECT_EQ(UserLocalData::UserBagIDKey, "UserBagID");
}

TEST_F(UserLocalDataTest, ABlankNameIsStoredAsTypedAndReadsAsPlayer) {
    // The last two entries use the ideographic, no-break and em spaces, so a check for ASCII
    // blanks alone would fail.
    for (const char* blank : {"", " ", "   ", "\t\n ", "\u3000", "\u00a0 \u2003"}) {
        UserLocalData::SetPlayerName(blank);
        // The fallback "missing" tells an empty name that was stored from an entry that does not
        // exist.
        EXPECT_EQ(Settings::GetString(UserLocalData::PlayerNameKey, "missing"), blank);
        EXPECT_EQ(UserLocalData::PlayerName(), "Player") << "name: [" << blank << "]";
    }
}

TEST_F(UserLocalDataTest, AnyOtherNameReadsBackUnchanged) {
    // Outer blanks are kept, not trimmed, and the lone byte 0xff, which is not valid UTF-8, must
    // come back as it is.
    for (const char* name : {"Ann", " Ann ", "\u3000Kei", "x", "\xff"}) {
        UserLocalData::SetPlayerName(name);
        EXPECT_EQ(UserLocalData::PlayerName(), name);
    }
}

TEST_F(UserLocalDataTest, WrittenValuesAreReadBackAtOnce) {
    UserLocalData::SetBestRecord(37);
    UserLocalData::SetSkinID(21);
    UserLocalData::SetBagID(33);
    EXPECT_EQ(UserLocalData::BestRecord(), 37);
    EXPECT_EQ(UserLocalData::SkinID(), 21);
    EXPECT_EQ(UserLocalData::BagID(), 33);
    EXPECT_EQ(Settings::GetInt(UserLocalData::UserSkinIDKey, 0), 21);
}

TEST_F(UserLocalDataTest, ThePlayersChoicesOutliveTheSession) {
    testing::ScratchFolder folder;
    Settings::Install(OpenSettingsStore(folder.Path()));
    UserLocalData::SetPlayerName("Mo");
    UserLocalData::SetBagID(26);
    // Opening the same folder again replaces the first store, so the values below come from what
    // was saved there.
    Settings::Install(OpenSettingsStore(folder.Path()));
    EXPECT_EQ(UserLocalData::PlayerName(), "Mo");
    EXPECT_EQ(UserLocalData::BagID(), 26);
    // The skin was not written, so it still reads its default after reopening.
    EXPECT_EQ(UserLocalData::SkinID(), 10);
    Settings::ResetForTests();  // closes the file before its folder goes
}

}  // namespace
}  // namespace mobtown
