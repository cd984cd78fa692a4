// What every settings store promises, checked on the in-memory store and on the database store
// alike: defaults for missing entries, exact keys, one kind per entry, any text as a key.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

// Runs one set of tests against both settings stores, so that either can stand in for the other.
// Each maker builds its kind of store behind the SettingsStore interface, and the typed fixture
// makes a fresh one for every test. The tests therefore start from an empty store and use only the
// interface.
struct MemoryStoreMaker {
    std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemorySettingsStore>(); }
};

// Holds the scratch folder as a member because the database file must have a place to live for as
// long as the store is open.
struct DatabaseStoreMaker {
    testing::ScratchFolder folder;
    std::unique_ptr<SettingsStore> Make() { return SqliteSettingsStore::Open(folder / kSettingsFileName); }
};

template <typename Maker>
class SettingsStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        store = maker.Make();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // store without checking it.
        ASSERT_NE(store, nullptr);
    }
    // Declared before the store, so it is destroyed after it: the database store is gone before
    // its folder is removed.
    Maker maker;
    std::unique_ptr<SettingsStore> store;
};

using StoreKinds = ::testing::Types<MemoryStoreMaker, DatabaseStoreMaker>;
TYPED_TEST_SUITE(SettingsStoreContract, StoreKinds);

TYPED_TEST(SettingsStoreContract, AMissingKeyReadsAsTheDefaultGiven) {
    EXPECT_EQ(this->store->GetInt("GamePoint", 0), 0);
    EXPECT_EQ(this->store->GetInt("CurShowBagIndex", -1), -1);
    EXPECT_EQ(this->store->GetString("LastPlayTime", ""), "");
    EXPECT_EQ(this->store->GetString("PlayerName", "fallback"), "fallback");
}

TYPED_TEST(SettingsStoreContract, AWriteIsReadBackAtOnceAndALaterWriteReplacesIt) {
    auto& store = *this->store;
    store.SetInt("GamePoint", 120);
    EXPECT_EQ(store.GetInt("GamePoint", 0), 120);
    store.SetInt("GamePoint", 95);
    EXPECT_EQ(store.GetInt("GamePoint", 0), 95);
    store.SetString("LastPlayTime", "2026-12-23 01:30:00");
    EXPECT_EQ(store.GetString("LastPlayTime", ""), "2026-12-23 01:30:00");
    store.SetString("LastPlayTime", "");
    // An empty text is a stored value, not a missing entry, so the default must not appear.
    EXPECT_EQ(store.GetString("LastPlayTime", "none"), "");
}

TYPED_TEST(SettingsStoreContract, TheWholeRangeOfSigned32BitIntegersIsKept) {
    auto& store = *this->store;
    for (int32_t value :
         {std::numeric_limits<int32_t>::min(), -1, 0, 1, std::numeric_limits<int32_t>::max()}) {
        store.SetInt("Value", value);
        // The default 7 is none of the values written, so a lost entry cannot pass for a kept one.
        EXPECT_EQ(store.GetInt("Value", 7), value);
    }
}

TYPED_TEST(SettingsStoreContract, KeysAreComparedExactlyIncludingCase) {
    auto& store = *this->store;
    store.SetInt("SoundOn", 0);
    // The entry holds 0 and the default is 1, so a match that ignored case would return 0 and
    // fail.
    EXPECT_EQ(store.GetInt("soundon", 1), 1);
    EXPECT_EQ(store.GetInt("SoundOn ", 1), 1);
    EXPECT_EQ(store.GetInt("SoundOn", 1), 0);
}

TYPED_TEST(SettingsStoreContract, AnEntryHoldsOneKindAndWritingTheOtherKindReplacesIt) {
    auto& store = *this->store;
    store.SetInt("Mixed", 5);
    // Reading the wrong kind acts like a missing key and gives the default; the number is not
    // turned into text. The same holds the other way round below, even for the text "5".
    EXPECT_EQ(store.GetString("Mixed", "no text"), "no text");
    store.SetString("Mixed", "5");
    EXPECT_EQ(store.GetInt("Mixed", -1), -1);
    EXPECT_EQ(store.GetString("Mixed", ""), "5");
    store.SetInt("Mixed", 6);
    EXPECT_EQ(store.GetString("Mixed", "no text"), "no text");
    EXPECT_EQ(store.GetInt("Mixed", -1), 6);
}

TYPED_TEST(SettingsStoreContract, EntriesListEveryEntryOnceByKeyWithItsCurrentValueAndKind) {
    auto& store = *this->store;
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("SurviveRoundCount", 3);
    store.SetString("PlayerName", "Kit");
    store.SetInt("GamePoint", 10);
    store.SetInt("Mixed", 1);
    store.SetString("Mixed", "one");  // the other kind replaces the entry
    store.SetInt("GamePoint", 25);
    using Value = SettingsStore::Value;
    // The expected list is in key order, which differs from the order of the writes. Keys written
    // twice appear once, with their last value and kind.
    const std::vector<std::pair<std::string, Value>> expected = {
        {"GamePoint", Value(int32_t{25})},
        {"Mixed", Value(std::string("one"))},
        {"PlayerName", Value(std::string("Kit"))},
        {"SurviveRoundCount", Value(int32_t{3})},
    };
    EXPECT_EQ(store.Entries(), expected);
}

// Keys and texts are data: quotes, statement separators and comment marks must land as written.
const char* const kAwkwardTexts[] = {
    "it's",
    "say \"hi\"",
    "x'); DROP TABLE settings; --",
    "%s %d {0} ?1 :name @p $v",
    "back\\slash\nnew line\ttab",
    "名前 ✓ émoji 🎒",
    "",
};

TYPED_TEST(SettingsStoreContract, KeysAndTextsWithQuotesAndStatementCharactersRoundTrip) {
    auto& store = *this->store;
    int n = 0;
    for (const char* text : kAwkwardTexts) {
        // Each text serves as a key, the empty one included, with its position from 1 as the
        // value. The prefix on the next line gives the text its own key; under the same key it
        // would replace the number.
        store.SetInt(text, ++n);
        store.SetString(std::string("text of ") + text, text);
    }
    // Counting starts again so that each key must return its own number, which reveals two keys
    // that were merged into one.
    n = 0;
    for (const char* text : kAwkwardTexts) {
        EXPECT_EQ(store.GetInt(text, 0), ++n) << "key: " << text;
        EXPECT_EQ(store.GetString(std::string("text of ") + text, "missing"), text);
    }
}

TYPED_TEST(SettingsStoreContract, AKeyWithAnEmbeddedNulIsItsOwnEntry) {
    auto& store = *this->store;
    // The length counts 4 + 1 + 6 characters. Without it the string would end at the NUL and be
    // just "Skin", the key that must stay missing below.
    const std::string withNul("Skin\0Unlock", 11);
    store.SetInt(withNul, 3);
    EXPECT_EQ(store.GetInt(withNul, 0), 3);
    EXPECT_EQ(store.GetInt("Skin", 0), 0);
}

}  // namespace
}  // namespace mobtown
