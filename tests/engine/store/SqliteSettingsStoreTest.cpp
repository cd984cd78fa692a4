// The settings file: what is written is there after a reopen and after the process is killed
// right after its writes; a file the game cannot use is moved aside, never lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SqliteSettingsStore.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// GoogleTest builds a new fixture for each test, so a test starts with its own scratch folder and
// with no settings file until it opens a store or writes one itself.
class SettingsFile : public ::testing::Test {
protected:
    // ASSERT cannot be used in a function that returns a value, so a null store is recorded as a
    // failure and still handed back.
    std::unique_ptr<SqliteSettingsStore> Open() {
        auto store = SqliteSettingsStore::Open(file);
        EXPECT_NE(store, nullptr);
        return store;
    }

    testing::ScratchFolder folder;
    // Built from `folder`, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::filesystem::path file = folder / kSettingsFileName;
};

// Shared by the code that writes numbered entries and the code that looks for them, so both sides
// agree on the key.
std::string CountKey(int i) { return "Count_" + std::to_string(i); }

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    // The search goes on one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(SettingsFile, EntriesWrittenBeforeClosingAreThereAfterReopening) {
    {
        // The inner scope destroys this store before the next one opens, so the values read below
        // come from the file and not from memory.
        auto store = Open();
        store->SetInt("GamePoint", 450);
        store->SetInt("CurShowBagIndex", -1);
        // Quotes, a semicolon and comment dashes would break or change an SQL statement if the
        // text were pasted into it; it must come back unchanged.
        store->SetString("PlayerName", "O'Hare \"the quick\"; DROP TABLE settings; --");
        // An empty text is a stored value, not a missing one: the read below passes "missing" as
        // its default and must not get it.
        store->SetString("LastPlayTime", "");
        store->SetInt("Switched", 4);
        // The last write decides the kind of the entry as well as its value. After the reopen,
        // asking for the integer gives the caller's default of -7, not the old 4.
        store->SetString("Switched", "now a text");
        store->SetInt("GamePoint", 460);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("GamePoint", 0), 460);
    EXPECT_EQ(store->GetInt("CurShowBagIndex", 9), -1);
    EXPECT_EQ(store->GetString("PlayerName", ""), "O'Hare \"the quick\"; DROP TABLE settings; --");
    EXPECT_EQ(store->GetString("LastPlayTime", "missing"), "");
    EXPECT_EQ(store->GetInt("Switched", -7), -7);
    EXPECT_EQ(store->GetString("Switched", ""), "now a text");
    EXPECT_EQ(store->GetInt("NeverWritten", 21), 21);
}

TEST_F(SettingsFile, TheFileAndItsLogAreForTheUserOnly) {
    auto store = Open();
    store->SetInt("GamePoint", 1);
    // The store has to be open here, since SQLite normally deletes the "-wal" file when the last
    // connection closes.
    for (const std::string& name : {file.string(), file.string() + "-wal"}) {
        struct stat info {};
        ASSERT_EQ(::stat(name.c_str(), &info), 0) << name;
        // The mask drops the file type bits from `st_mode`; 0600 leaves reading and writing to the
        // owner and nothing to group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

// The child process writes, tells the parent through a pipe that its last write returned, and is
// killed with SIGKILL at once: no destructor, no close, no checkpoint of its own runs.
TEST_F(SettingsFile, EveryWriteThatReturnedSurvivesTheProcessBeingKilledRightAfter) {
    constexpr int kWrites = 300;  // several background checkpoints' worth, the last ones in the log only
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // The fork comes before a store is opened, because an SQLite connection must not be carried
    // over into a child process.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        auto store = SqliteSettingsStore::Open(file);
        // `_exit` ends the child without running the exit handlers and buffer flushes of the test
        // program it was copied from.
        if (!store) ::_exit(2);
        // The values run from -1000 to 10063 and skip 0 (27 gives -1, 28 gives 36), so a lost
        // entry, read with the default 0, cannot pass for a stored one.
        for (int i = 0; i < kWrites; ++i) store->SetInt(CountKey(i), i * 37 - 1000);
        store->SetString("PlayerName", "it's me; --");
        // Overwrites the first entry last, so the check also shows that the newest value of a key
        // wins after the kill.
        store->SetInt(CountKey(0), 123456);
        char done = 'w';
        if (::write(pipeEnds[1], &done, 1) != 1) ::_exit(3);
        // Keeps the store open until the kill arrives; returning from here would run its
        // destructor and spoil the test.
        for (;;) ::pause();
    }
    ::close(pipeEnds[1]);
    char signal = 0;
    // If the child exits early, the read returns 0 instead of blocking, because the parent has
    // already closed its own copy of the write end.
    ASSERT_EQ(::read(pipeEnds[0], &signal, 1), 1) << "the child stopped before finishing its writes";
    ::close(pipeEnds[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Waits until the child is really gone, and its file locks with it, before the parent opens
    // the same file.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // Created before the store opens so that messages from opening are caught: picking up after a
    // kill is normal work and must not be logged as an error.
    LogCapture log;
    auto store = Open();
    EXPECT_FALSE(log.Contains("error")) << log.Text();
    EXPECT_EQ(store->GetInt(CountKey(0), 0), 123456);
    // Starts at 1 because entry 0 was overwritten. For example, entry 10 must read 370 - 1000 =
    // -630.
    for (int i = 1; i < kWrites; ++i) ASSERT_EQ(store->GetInt(CountKey(i), 0), i * 37 - 1000) << CountKey(i);
    EXPECT_EQ(store->GetString("PlayerName", ""), "it's me; --");
}

// Files the game cannot use, each made the way it could happen on a device.
struct BadFile {
    // Becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores.
    const char* what;
    void (*make)(const std::filesystem::path& file);
};

void MakeGarbage(const std::filesystem::path& file) {
    std::string bytes;
    // A fixed formula gives the same bytes on each run. They begin 13, 151, which is not how an
    // SQLite header starts.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
    WriteBytes(file, bytes);
    // Gives this case a log file, so that the test can check that the log is moved along with the
    // main file.
    WriteBytes(file.string() + "-wal", "not a log either");
}

void MakeOtherProgramsDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // A sound database, but without the table the store expects. Its `name` column is why the test
    // later asks for an entry called "name".
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void MakeDamagedSettings(const std::filesystem::path& file) {
    {
        // The scope closes the store first, so that the entries are in the main file when its
        // bytes are read and damaged below.
        auto store = SqliteSettingsStore::Open(file);
        for (int i = 0; i < 2000; ++i) store->SetInt(CountKey(i), i);
    }
    std::string bytes = ReadBytes(file);
    // The fill below reaches up to byte 12288, so the file must be longer than that. A failed
    // ASSERT leaves this function but not the test that called it.
    ASSERT_GT(bytes.size(), 3u * 4096);
    // Bytes 4096 to 12287 are overwritten. The first 4096 stay as they were, so the file still
    // starts with a proper SQLite header and the damage lies further in.
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096L, '\xA5');  // the table's first pages
    WriteBytes(file, bytes);
}

class UnusableSettingsFile : public SettingsFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnusableSettingsFile, IsMovedAsideWithItsLogAndTheGameStartsFromDefaults) {
    GetParam().make(file);
    // The bytes are taken before the store opens, as the game replaces the file at this path and
    // nothing would be left to compare with.
    const std::string original = ReadBytes(file);
    const bool hadLog = std::filesystem::exists(file.string() + "-wal");
    const std::string originalLog = hadLog ? ReadBytes(file.string() + "-wal") : "";

    LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // MakeDamagedSettings stored 5 under this key, so getting the default shows that a damaged
    // file is given up as a whole and not read in part.
    EXPECT_EQ(store->GetInt(CountKey(5), -1), -1);
    EXPECT_EQ(store->GetString("name", "default"), "default");

    auto aside = folder.NamesStartingWith("settings.db.corrupt-");
    // The moved log and shared memory files have the same prefix. They are dropped from the list
    // so that the count covers main files alone.
    std::erase_if(aside,
                  [](const std::string& name) { return name.ends_with("-wal") || name.ends_with("-shm"); });
    // Exactly one, and an ASSERT, because the lines below use the first element.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(folder / aside[0]), original) << "the moved file must keep every byte";
    if (hadLog) {
        EXPECT_EQ(ReadBytes(folder / (aside[0] + "-wal")), originalLog) << "the log goes with it, untouched";
    }
    // The message has to name both the original path and the new name, so that the file can be
    // found again.
    EXPECT_TRUE(log.Contains("error: ")) << log.Text();
    EXPECT_TRUE(log.Contains(file.string())) << log.Text();
    EXPECT_TRUE(log.Contains(aside[0])) << log.Text();

    // The file that took the place of the bad one must work like any other: written, closed and
    // opened again without an error.
    store->SetInt("GamePoint", 30);
    store.reset();
    LogCapture secondOpen;
    EXPECT_EQ(Open()->GetInt("GamePoint", 0), 30);
    EXPECT_FALSE(secondOpen.Contains("error")) << secondOpen.Text();
}

INSTANTIATE_TEST_SUITE_P(BadFiles, UnusableSettingsFile,
                         ::testing::Values(BadFile{"Garbage", MakeGarbage},
                                           BadFile{"OtherProgramsDatabase", MakeOtherProgramsDatabase},
                                           BadFile{"DamagedSettings", MakeDamagedSettings}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsFile, AnEmptyFileIsAnEmptyStoreAndNotMovedAside) {
    // SQLite takes a file of zero bytes as a new, empty database, so there is nothing here to move
    // aside.
    WriteBytes(file, "");
    LogCapture log;
    auto store = Open();
    store->SetInt("GamePoint", 8);
    EXPECT_TRUE(folder.NamesStartingWith("settings.db.corrupt-").empty());
    EXPECT_FALSE(log.Contains("error")) << log.Text();
    store.reset();
    EXPECT_EQ(Open()->GetInt("GamePoint", 0), 8);
}

TEST_F(SettingsFile, ValuesNoGameWriteCouldMakeAreSkippedWithAWarningAndTheRestLoads) {
    // The temporary store is destroyed at the end of this statement, which leaves a closed file
    // with the settings table for the direct insert below.
    Open()->SetInt("GamePoint", 77);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // 5000000000 is beyond the 32-bit limit of 2147483647, and the others are a fraction and raw
    // bytes. The statement names no columns, so it relies on the table having exactly two.
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO settings VALUES('Huge', 5000000000), ('Real', 1.5), ('Blob', x'00ff');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("GamePoint", 0), 77);
    for (const char* key : {"Huge", "Real", "Blob"}) {
        EXPECT_EQ(store->GetInt(key, -3), -3) << key;
        // The warning must quote the key itself, for example "Huge" with its quotation marks, so
        // each skipped entry can be told from the others.
        EXPECT_TRUE(log.Contains(std::string("\"") + key + "\"")) << log.Text();
    }
    EXPECT_TRUE(folder.NamesStartingWith("settings.db.corrupt-").empty());
}

TEST(SettingsStoreInFolder, AFolderWhereNoFileCanBeMadeFallsBackToMemoryAndSaysSo) {
    testing::ScratchFolder folder;
    const auto missing = folder / "not-created";
    LogCapture log;
    // Takes the folder, where SqliteSettingsStore::Open takes the file. It has to hand back a
    // usable store even when no file can be made.
    auto store = OpenSettingsStore(missing);
    ASSERT_NE(store, nullptr);
    store->SetInt("GamePoint", 5);
    EXPECT_EQ(store->GetInt("GamePoint", 0), 5);
    EXPECT_TRUE(log.Contains("error: ")) << log.Text();
    EXPECT_TRUE(log.Contains(missing.string())) << log.Text();
    // The failed attempt must not create the folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Runs `body` in a child process as a user who is not root, since root may write any file;
// the child hands back what went wrong, empty when all was as expected.
std::string AsPlainUser(const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string failure;
        // The group is changed before the user, because a process that has given up root may no
        // longer change its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            failure = "could not drop root";
        if (failure.empty()) failure = body();
        // The text has no length or end mark; the parent takes the closing of the pipe as its end.
        // The exit code stays 0 even when the body reports a failure.
        [[maybe_unused]] ssize_t n = ::write(pipeEnds[1], failure.data(), failure.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string failure;
    char buffer[512];
    // Reads pieces of up to 512 bytes until the child's end closes. This comes before waitpid, so
    // a child with more text than the pipe holds is not left blocked.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal may have sent nothing, and an empty text would otherwise count as
    // success.
    if (!WIFEXITED(status)) return "the child did not finish: " + failure;
    return failure;
}

// Files and folders the player may not write; the plain user owns the scratch folder.
struct Unwritable {
    const char* what;
    mode_t fileMode;
    mode_t folderMode;
    // When false, the test expects the default 0 instead of the stored 41.
    bool readOnlyStore;  // a store opens, from the file's values
    const char* logged;  // what the log says
};

TEST(SettingsFilePermissions, ASoundFileThatCannotBeWrittenIsUsedReadOnlyAndNeverMovedAside) {
    // A folder without write permission (0500) leaves no room for new files beside the settings,
    // and one without search permission (0200) hides the file behind its path.
    const Unwritable cases[] = {
        {"a read-only file in a writable folder", 0400, 0700, true, "changes this session will not be saved"},
        {"a file in a folder that cannot be written", 0600, 0500, true, "will not be saved"},
        {"a file that cannot be read", 0200, 0700, false, "the file exists but cannot be opened"},
        {"a folder that cannot be looked into", 0600, 0200, false,
         "cannot reach the file: Permission denied"},
    };
    for (const Unwritable& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScratchFolder folder;
        const auto file = folder / kSettingsFileName;
        {
            // The file is made with 41 in it and closed while the permissions are still normal;
            // they are tightened further down.
            auto store = SqliteSettingsStore::Open(file);
            ASSERT_TRUE(store);
            store->SetInt("GamePoint", 41);
        }
        // Root hands the folder to the user the child will become. An ordinary user cannot give
        // files away, so the call fails, and the child then runs as the owner anyway.
        ASSERT_EQ(::chown(folder.Path().c_str(), 65534, 65534), ::geteuid() == 0 ? 0 : -1);
        if (::geteuid() == 0) ::chown(file.c_str(), 65534, 65534);
        const std::string before = ReadBytes(file);
        ::chmod(file.c_str(), c.fileMode);
        ::chmod(folder.Path().c_str(), c.folderMode);
        // The checks return a text instead of using EXPECT, because failures recorded in the child
        // would vanish with it.
        std::string failure = AsPlainUser([&]() -> std::string {
            LogCapture log;
            auto store = OpenSettingsStore(folder.Path());
            if (!store) return "no store";
            if (c.readOnlyStore && store->GetInt("GamePoint", 0) != 41)
                return "the stored value was not read";
            if (!c.readOnlyStore && store->GetInt("GamePoint", 0) != 0) return "a value from nowhere";
            // The new value must be readable in this session though it cannot be saved; the byte
            // comparison after the child ends shows that 42 did not reach the file.
            store->SetInt("GamePoint", 42);
            if (store->GetInt("GamePoint", 0) != 42) return "a change was not kept in memory";
            if (!log.Contains(c.logged)) return "log lacks the reason: " + log.Text();
            if (log.Contains("cannot create") || log.Contains("moved it aside"))
                return "misleading log: " + log.Text();
            return "";
        });
        ::chmod(folder.Path().c_str(), 0700);
        ::chmod(file.c_str(), 0600);
        // The modes are put back first, the folder before the file, since the file cannot be
        // reached through a folder without search permission.
        EXPECT_EQ(failure, "");
        EXPECT_TRUE(folder.NamesStartingWith("settings.db.corrupt-").empty());
        // Compared inside EXPECT_TRUE, so that a failure does not print the whole binary file.
        EXPECT_TRUE(ReadBytes(file) == before) << "the player's file is left as it was";
    }
}

TEST(SettingsStoreInFolder, UsesTheSettingsFileInTheFolder) {
    testing::ScratchFolder folder;
    // Each temporary store closes at the end of its statement, so the second one reads the name
    // from the file.
    OpenSettingsStore(folder.Path())->SetString("PlayerName", "Ada");
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.db"));
    EXPECT_EQ(OpenSettingsStore(folder.Path())->GetString("PlayerName", ""), "Ada");
}

}  // namespace
}  // namespace mobtown

namespace mobtown {
namespace {

// Another program holding the file's write lock longer than the store waits makes a write fail.
// The value stays in memory and reaches the file with the next write that goes through, even when
// the game only sets the same value again. A stream of failing writes is logged once.
TEST(SettingsFileLocked, AWriteThatFailedReachesTheFileWithTheNextWrite) {
    testing::ScratchFolder folder;
    const auto file = folder / "settings.db";
    LogCapture log;
    {
        // A wait of 20 ms keeps the blocked writes below short.
        auto store = SqliteSettingsStore::Open(file, {.busyTimeout = std::chrono::milliseconds(20)});
        ASSERT_TRUE(store);
        store->SetInt("GamePoint", 1);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // Holds the write lock from a second connection until the ROLLBACK below.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
        store->SetInt("RewardKeyCount", 3);  // waits for the lock, then gives up
        EXPECT_TRUE(log.Contains("could not save \"RewardKeyCount\""));
        EXPECT_EQ(store->GetInt("RewardKeyCount", 0), 3);
        // Ends at 6. These writes are blocked as well, so six have failed by now, yet the log may
        // hold a single message.
        for (int i = 0; i < 5; ++i) store->SetInt("GamePoint", 2 + i);
        EXPECT_EQ(Occurrences(log.Text(), "could not save"), 1) << log.Text();
        sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The same value as the one in memory. A store that skipped unchanged values would leave
        // it unsaved.
        store->SetInt("RewardKeyCount", 3);
        EXPECT_TRUE(log.Contains("saving works again")) << log.Text();
    }
    auto reopened = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("RewardKeyCount", 0), 3);
    // "GamePoint" was not set again after the lock was released, so finding 6 shows that the
    // successful write carried the other waiting entries with it.
    EXPECT_EQ(reopened->GetInt("GamePoint", 0), 6);
}

// A game writing without a pause keeps the background checkpoints from catching up with the log.
TEST(SettingsFileBusy, TheLogStaysNearItsSizeLimitUnderNonStopWriting) {
    testing::ScratchFolder folder;
    const auto file = folder / "settings.db";
    auto store = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(store);
    const std::string page(40000, 'x');  // ten pages of the log a write
    std::uintmax_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        // 3000 writes of 40000 bytes come to about 120 MB, but 50 reused keys keep just 2 MB of it
        // alive. A log that was not cut back would pass the 16 MB limit long before the end.
        store->SetString("Blob" + std::to_string(i % 50), page + std::to_string(i));
        if (i % 100 == 0) largest = std::max(largest, std::filesystem::file_size(file.string() + "-wal"));
    }
    // The last sample in the loop is at 2900, so the size is taken once more after the final
    // write.
    largest = std::max(largest, std::filesystem::file_size(file.string() + "-wal"));
    EXPECT_LT(largest, 16u << 20);
    // Key 7 is written when i % 50 is 7, the last time at 59 * 50 + 7 = 2957.
    EXPECT_EQ(store->GetString("Blob7", ""), page + "2957");
}

}  // namespace
}  // namespace mobtown
