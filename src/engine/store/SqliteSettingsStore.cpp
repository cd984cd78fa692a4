// The settings store kept in a database file.
//
// Durability without frame hitches: the file runs in write-ahead-log mode with synchronous=NORMAL,
// so a commit appends its pages to "settings.db-wal" with write() and returns without a disk sync;
// the kernel holds the data from then on, and a process killed right after a write loses
// nothing. Automatic checkpoints are off on the game's connection (they would copy the log into
// the database and sync the disk inside a write); a background thread with its own connection
// runs passive checkpoints instead, after a number of commits or a few seconds, which never
// block the game's writes.
//
// The log starts over from its beginning at the first write after a checkpoint has caught up
// with it. A game that never pauses between writes would keep a passive checkpoint from ever
// catching up and the log would grow without end; past a size limit the background thread
// therefore asks for a restarting checkpoint, which holds a write that comes meanwhile back for
// as long as the checkpoint takes (a few milliseconds). Normal play, a few writes a second at
// most, never gets there.
#include "engine/store/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsTable.h"

namespace mobtown {
namespace fs = std::filesystem;

namespace {

/// Marks a database as this game's settings file ("MOBT").
constexpr int32_t kApplicationId = 0x4D4F4254;
constexpr int kCommitsPerCheckpoint = 64;
constexpr auto kCheckpointInterval = std::chrono::seconds(3);
constexpr auto kBusyTimeout = std::chrono::seconds(2);
constexpr auto kBusyPause = std::chrono::microseconds(50);
/// Log frames (one page each, 4 KiB) past which the log is made to start over: 16 MiB.
constexpr int kMaxLogFrames = 4096;

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;";

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

void Close(sqlite3* db) { sqlite3_close_v2(db); }

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

/// Why a file could not be used, and whether the reason is only that someone else holds it.
struct Problem {
    std::string text;
    bool inUse = false;
};

Problem ProblemOf(sqlite3* db, int rc, std::string_view doing) {
    return {std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), IsBusy(rc)};
}

std::optional<Problem> Exec(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return std::nullopt;
    return ProblemOf(db, rc, sql);
}

/// Runs a one-row query and hands back its first column as text (empty when no row).
std::optional<Problem> QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return ProblemOf(db, rc, sql);
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        return std::nullopt;
    }
    if (rc == SQLITE_DONE) {
        out.clear();
        return std::nullopt;
    }
    return ProblemOf(db, rc, sql);
}

/// Waits in short steps while another connection holds a lock: the library's own timeout sleeps
/// whole milliseconds at a time, far longer than the checkpoints it would be waiting for.
int WaitBriefly(void*, int attempt) {
    if (attempt * kBusyPause >= kBusyTimeout) return 0;
    std::this_thread::sleep_for(kBusyPause);
    return 1;
}

sqlite3* OpenConnection(const fs::path& file, int flags, int& rc) {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (db) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_handler(db, WaitBriefly, nullptr);
    }
    return db;
}

/// While a file is inspected, closing the connection must leave it exactly as found: by default
/// the last connection to close folds the log into the database and deletes the log, which
/// would alter a damaged file before it is moved aside. Switched back once the file is sound.
void KeepFilesUntouchedOnClose(sqlite3* db, bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

/// Switches to the write-ahead log with syncs only at checkpoints, and takes automatic
/// checkpoints away from this connection.
std::optional<Problem> ConfigureForGameWrites(sqlite3* db) {
    std::string mode;
    if (auto problem = QueryText(db, "PRAGMA journal_mode=WAL;", mode)) return problem;
    if (mode != "wal")
        Log::Warning(
            "settings: the write-ahead log is not available here (journal mode {0}); writes will sync", mode);
    if (auto problem = Exec(db, "PRAGMA synchronous=NORMAL;")) return problem;
    sqlite3_wal_autocheckpoint(db, 0);
    return std::nullopt;
}

/// Checks that an existing file is a sound settings database of this game; an empty database
/// (a zero-length file, say) is given the schema.
std::optional<Problem> CheckOrCreateSchema(sqlite3* db) {
    std::string text;
    if (auto problem = QueryText(db, "PRAGMA quick_check;", text)) return problem;
    if (text != "ok") return Problem{"the database is damaged: " + text};
    if (auto problem = QueryText(db, "PRAGMA application_id;", text)) return problem;
    if (text == std::to_string(kApplicationId)) return std::nullopt;
    if (auto problem = QueryText(db, "SELECT count(*) FROM sqlite_schema;", text)) return problem;
    if (text != "0")
        return Problem{"the database holds tables of another program (application id " + text + ")"};
    if (auto problem = Exec(db, kCreateSchema)) return problem;
    return Exec(db, ("PRAGMA application_id=" + std::to_string(kApplicationId) + ";").c_str());
}

/// Reads every entry. Values that are neither a 32-bit integer nor a text cannot come from this
/// game; they are skipped (the key then reads as missing) with a warning.
std::optional<Problem> LoadAll(sqlite3* db, const fs::path& file, SettingsTable& table) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings;", -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return ProblemOf(db, rc, "reading the entries");
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
        switch (sqlite3_column_type(raw, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 value = sqlite3_column_int64(raw, 1);
                if (value >= std::numeric_limits<int32_t>::min() &&
                    value <= std::numeric_limits<int32_t>::max()) {
                    table.SetInt(key, static_cast<int32_t>(value));
                    continue;
                }
                break;
            }
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
                table.SetString(key, std::string_view(text ? text : "",
                                                      static_cast<size_t>(sqlite3_column_bytes(raw, 1))));
                continue;
            }
            default:
                break;
        }
        Log::Warning(
            "settings {0}: entry \"{1}\" holds a value that is neither a 32-bit integer nor a text; ignored",
            file.string(), key);
    }
    if (rc != SQLITE_DONE) return ProblemOf(db, rc, "reading the entries");
    return std::nullopt;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// Binds a text for one step of the statement (an empty view may have no data pointer, which
/// would bind NULL instead of the empty text).
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

/// Makes the empty file with user-only permissions before the database library opens it (it
/// would use the default ones); an empty file is an empty database.
std::optional<Problem> CreateEmptyFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return Problem{std::string("creating the file: ") + std::strerror(errno)};
    ::close(fd);
    return std::nullopt;
}

const char* const kCompanions[] = {"", "-wal", "-shm"};

/// Renames the file and its log and shared-memory companions to "<file>.corrupt-<time>...";
/// returns the new name of the main file. Nothing is deleted.
fs::path MoveAside(const fs::path& file) {
    std::string base = file.string() + ".corrupt-" + TimeStamp();
    std::error_code ec;
    std::string aside = base;
    for (int n = 1; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    for (const char* companion : kCompanions) {
        fs::path from = file.string() + companion;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, aside + companion, ec);
        if (ec) Log::Error("settings: could not move {0} aside: {1}", from.string(), ec.message());
    }
    return aside;
}

/// Runs passive checkpoints on its own connection and thread, so that copying the log into the
/// database and syncing the disk never happens inside the game's frame.
class Checkpointer {
public:
    explicit Checkpointer(const fs::path& file) {
        int rc = SQLITE_OK;
        db_ = OpenConnection(file, SQLITE_OPEN_READWRITE, rc);
        if (rc != SQLITE_OK || Exec(db_, "PRAGMA synchronous=NORMAL;")) {
            Log::Warning("settings {0}: no background checkpoints ({1}); the log is folded in at exit",
                         file.string(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
            Close(db_);
            db_ = nullptr;
            return;
        }
        sqlite3_wal_autocheckpoint(db_, 0);
        // Never wait: a restarting checkpoint that finds the game's connection busy gives up at
        // once and is tried again later, so it cannot hold a write back while it waits.
        sqlite3_busy_handler(db_, nullptr, nullptr);
        thread_ = std::thread([this] { Run(); });
    }

    ~Checkpointer() {
        if (thread_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stop_ = true;
            }
            wake_.notify_one();
            thread_.join();
        }
        Close(db_);
    }

    /// Called after each commit of the game's connection.
    void NoteCommit() {
        if (!db_) return;
        std::string failure;
        bool due;
        {
            std::lock_guard lock(mutex_);
            due = ++pending_ >= kCommitsPerCheckpoint;
            failure.swap(failure_);
        }
        if (due) wake_.notify_one();
        // The log is main-thread only, so the thread leaves its failures here.
        if (!failure.empty()) Log::Warning("settings: background checkpoint failed: {0}", failure);
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, kCheckpointInterval,
                           [this] { return stop_ || pending_ >= kCommitsPerCheckpoint; });
            if (stop_ || pending_ == 0) continue;
            pending_ = 0;
            lock.unlock();
            int logFrames = 0;
            int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, nullptr);
            if (rc == SQLITE_OK && logFrames >= kMaxLogFrames)
                rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
            std::string failure = rc == SQLITE_OK || IsBusy(rc) ? "" : sqlite3_errmsg(db_);
            lock.lock();
            if (!failure.empty()) failure_ = failure;
        }
    }

    sqlite3* db_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int pending_ = 0;
    bool stop_ = false;
    std::string failure_;
};

/// An open connection with its entries loaded, or the reason it could not be had.
struct Opened {
    sqlite3* db = nullptr;
    SettingsTable table;
    std::optional<Problem> problem;
};

Opened OpenDatabase(const fs::path& file) {
    Opened opened;
    int rc = SQLITE_OK;
    opened.db = OpenConnection(file, SQLITE_OPEN_READWRITE, rc);
    if (opened.db) KeepFilesUntouchedOnClose(opened.db, true);
    if (rc != SQLITE_OK) {
        opened.problem = ProblemOf(opened.db, rc, "opening");
    } else if (sqlite3_db_readonly(opened.db, "main") == 1) {
        opened.problem = Problem{"the file cannot be written"};
    } else if (auto problem = CheckOrCreateSchema(opened.db)) {
        opened.problem = problem;
    } else if (auto problem = ConfigureForGameWrites(opened.db)) {
        opened.problem = problem;
    } else if (auto problem = LoadAll(opened.db, file, opened.table)) {
        opened.problem = problem;
    }
    if (opened.problem) {
        Close(opened.db);
        opened.db = nullptr;
    } else {
        KeepFilesUntouchedOnClose(opened.db, false);
    }
    return opened;
}

}  // namespace

struct SqliteSettingsStore::Impl {
    fs::path file;
    sqlite3* db = nullptr;
    Statement upsert;
    SettingsTable table;
    std::unique_ptr<Checkpointer> checkpointer;

    ~Impl() {
        checkpointer.reset();
        upsert.reset();
        Close(db);  // the last connection to close folds the log into the database
    }

    /// Keys whose last write failed (a lock held too long, a full disk): the table holds their
    /// value, and they are written again with the next write that goes through.
    std::vector<std::string> unsaved;

    bool IsUnsaved(std::string_view key) const {
        return std::find(unsaved.begin(), unsaved.end(), key) != unsaved.end();
    }

    /// Writes the table's value of `key`; on success also retries the keys that failed before.
    void Save(std::string_view key) {
        if (!WriteOne(key)) {
            if (!IsUnsaved(key)) unsaved.emplace_back(key);
            return;
        }
        std::erase(unsaved, key);
        for (size_t i = 0; i < unsaved.size();) {
            if (WriteOne(unsaved[i]))
                unsaved.erase(unsaved.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }

    bool WriteOne(std::string_view key) {
        const SettingsTable::Value* value = table.Find(key);
        if (!value) return true;
        sqlite3_stmt* statement = upsert.get();
        BindText(statement, 1, key);
        if (const int32_t* number = std::get_if<int32_t>(value))
            sqlite3_bind_int(statement, 2, *number);
        else
            BindText(statement, 2, std::get<std::string>(*value));
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE)
            Log::Error("settings {0}: could not save \"{1}\": {2}", file.string(), key, sqlite3_errmsg(db));
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) return false;
        checkpointer->NoteCommit();
        return true;
    }
};

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& file) {
    std::error_code ec;
    bool exists = fs::exists(file, ec);
    Opened opened;
    if (exists) {
        opened = OpenDatabase(file);
        if (opened.problem && opened.problem->inUse) {
            Log::Error("settings {0}: the file is in use by another program ({1})", file.string(),
                       opened.problem->text);
            return nullptr;
        }
    }
    // A missing file with a log or shared-memory file left beside it: those belong to no
    // database we can open, so they go aside too rather than being replayed into a new file.
    bool orphans =
        !exists && (fs::exists(file.string() + "-wal", ec) || fs::exists(file.string() + "-shm", ec));
    if (opened.problem || orphans) {
        fs::path aside = MoveAside(file);
        if (opened.problem)
            Log::Error(
                "settings {0}: the file cannot be used ({1}); moved it aside as {2} and started from "
                "defaults",
                file.string(), opened.problem->text, aside.string());
        else
            Log::Warning("settings {0}: moved leftover log files aside as {1}-wal/-shm", file.string(),
                         aside.string());
    }
    if (!exists || opened.problem) {
        opened.problem = CreateEmptyFile(file);
        if (!opened.problem) opened = OpenDatabase(file);
        if (opened.problem) {
            Log::Error("settings {0}: cannot create the file ({1})", file.string(), opened.problem->text);
            return nullptr;
        }
    }

    auto impl = std::make_unique<Impl>();
    impl->file = file;
    impl->db = opened.db;
    impl->table = std::move(opened.table);
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_prepare_v3(impl->db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK) {
        Log::Error("settings {0}: cannot prepare writes ({1})", file.string(), sqlite3_errmsg(impl->db));
        return nullptr;
    }
    impl->upsert.reset(upsert);
    impl->checkpointer = std::make_unique<Checkpointer>(file);
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(std::move(impl)));
}

SqliteSettingsStore::SqliteSettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqliteSettingsStore::~SqliteSettingsStore() = default;

int32_t SqliteSettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return impl_->table.GetInt(key, defaultValue);
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return impl_->table.GetString(key, defaultValue);
}

void SqliteSettingsStore::SetInt(std::string_view key, int32_t value) {
    // Unchanged and already in the file: nothing to write.
    if (!impl_->table.SetInt(key, value) && !impl_->IsUnsaved(key)) return;
    impl_->Save(key);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    if (!impl_->table.SetString(key, value) && !impl_->IsUnsaved(key)) return;
    impl_->Save(key);
}

const fs::path& SqliteSettingsStore::File() const { return impl_->file; }

std::unique_ptr<SettingsStore> OpenSettingsStore(const fs::path& dataFolder) {
    if (auto store = SqliteSettingsStore::Open(dataFolder / kSettingsFileName)) return store;
    Log::Error("settings: running from defaults; nothing this session changes will be kept");
    return std::make_unique<MemorySettingsStore>();
}

}  // namespace mobtown
