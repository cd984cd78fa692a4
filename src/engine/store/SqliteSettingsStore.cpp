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
// catching up and the log would grow without end; past 14 MiB the game's connection therefore
// runs a restarting checkpoint itself after its commit, which holds that one write back for as
// long as the checkpoint takes, and the log file stays below 16 MiB. Normal play, a
// few writes a second at most, never gets there.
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
constexpr auto kBusyPause = std::chrono::microseconds(50);
/// Log frames (a 4 KiB page and its 24-byte header each) past which the log is made to start
/// over: 14 MiB of pages, so that with the write that crosses it the file stays below 16 MiB.
constexpr int kMaxLogFrames = 3584;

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
/// `timeout` points at the store's busy timeout, which outlives every connection.
int WaitBriefly(void* timeout, int attempt) {
    if (attempt * kBusyPause >= *static_cast<const std::chrono::milliseconds*>(timeout)) return 0;
    std::this_thread::sleep_for(kBusyPause);
    return 1;
}

sqlite3* OpenConnection(const std::string& name, int flags, const std::chrono::milliseconds& busyTimeout,
                        int& rc) {
    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (db) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_handler(db, WaitBriefly, const_cast<std::chrono::milliseconds*>(&busyTimeout));
    }
    return db;
}

/// The library's reason for a failed open, with the system's when there is one ("unable to
/// open database file: Permission denied").
std::string OpenFailure(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int err = db ? sqlite3_system_errno(db) : 0;
    if (err != 0) text += std::string(": ") + std::strerror(err);
    return text;
}

/// The file as a URI for the library ("file:/a/b%3F.db"): the characters a URI gives a meaning
/// are escaped.
std::string FileUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri;
}

/// Whether an open failed because the file or its folder may not be touched by this user (not
/// because of what the file holds).
bool IsRefused(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY ||
           primary == SQLITE_AUTH;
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
/// (a zero-length file, say) is given the schema, unless it may not be written (`isEmpty` says so).
std::optional<Problem> CheckOrCreateSchema(sqlite3* db, bool create, bool& isEmpty) {
    std::string text;
    isEmpty = false;
    if (auto problem = QueryText(db, "PRAGMA quick_check;", text)) return problem;
    if (text != "ok") return Problem{"the database is damaged: " + text};
    if (auto problem = QueryText(db, "PRAGMA application_id;", text)) return problem;
    if (text == std::to_string(kApplicationId)) return std::nullopt;
    if (auto problem = QueryText(db, "SELECT count(*) FROM sqlite_schema;", text)) return problem;
    if (text != "0")
        return Problem{"the database holds tables of another program (application id " + text + ")"};
    isEmpty = true;
    if (!create) return std::nullopt;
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
    Checkpointer(const fs::path& file, const std::chrono::milliseconds& busyTimeout) {
        int rc = SQLITE_OK;
        db_ = OpenConnection(file.string(), SQLITE_OPEN_READWRITE, busyTimeout, rc);
        if (rc != SQLITE_OK || Exec(db_, "PRAGMA synchronous=NORMAL;")) {
            Log::Warning("settings {0}: no background checkpoints ({1}); the log is folded in at exit",
                         file.string(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
            Close(db_);
            db_ = nullptr;
            return;
        }
        sqlite3_wal_autocheckpoint(db_, 0);
        // Never wait: a checkpoint that finds the game's connection busy gives up at once and is
        // tried again later.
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
            int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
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
    /// The problem is that this user may not open the file, not what it holds.
    bool refused = false;
    /// The entries were read, but the file cannot be written; `db` is then null.
    bool readOnly = false;
};

/// Checks and loads a file that may be read but not written, on a connection that only reads.
/// A log file beside it is read too when the folder lets the library make its shared-memory
/// file; otherwise the database file is read as it stands.
Opened OpenReadOnly(const fs::path& file, const std::chrono::milliseconds& busyTimeout) {
    Opened opened;
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        opened = Opened{};
        int rc = SQLITE_OK;
        sqlite3* db =
            OpenConnection(FileUri(file) + mode, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, busyTimeout, rc);
        bool empty = false;
        if (rc != SQLITE_OK) {
            opened.problem = Problem{"opening to read: " + OpenFailure(db, rc), IsBusy(rc)};
            opened.refused = IsRefused(rc);
        } else if (auto problem = CheckOrCreateSchema(db, false, empty)) {
            opened.problem = problem;
            opened.refused = IsRefused(sqlite3_extended_errcode(db));
        } else if (!empty) {
            opened.problem = LoadAll(db, file, opened.table);
        }
        Close(db);
        if (!opened.problem) {
            opened.readOnly = true;
            return opened;
        }
        if (!opened.refused) break;  // what the file holds is the problem
    }
    return opened;
}

Opened OpenDatabase(const fs::path& file, const std::chrono::milliseconds& busyTimeout) {
    Opened opened;
    int rc = SQLITE_OK;
    opened.db = OpenConnection(file.string(), SQLITE_OPEN_READWRITE, busyTimeout, rc);
    if (opened.db) KeepFilesUntouchedOnClose(opened.db, true);
    bool empty = false;
    if (rc != SQLITE_OK) {
        opened.problem = Problem{"opening: " + OpenFailure(opened.db, rc), IsBusy(rc)};
        opened.refused = IsRefused(rc);
    } else if (sqlite3_db_readonly(opened.db, "main") == 1) {
        Close(opened.db);
        return OpenReadOnly(file, busyTimeout);
    } else if (auto problem = CheckOrCreateSchema(opened.db, true, empty)) {
        opened.problem = problem;
    } else if (auto problem = ConfigureForGameWrites(opened.db)) {
        opened.problem = problem;
    } else if (auto problem = LoadAll(opened.db, file, opened.table)) {
        opened.problem = problem;
    }
    if (opened.problem) {
        // The file opened for writing, but its log or shared-memory file may not be made beside
        // it (a folder that cannot be written): it may still be read.
        const bool refusedLater = rc == SQLITE_OK && IsRefused(sqlite3_extended_errcode(opened.db));
        Close(opened.db);
        opened.db = nullptr;
        if (refusedLater) return OpenReadOnly(file, busyTimeout);
    } else {
        KeepFilesUntouchedOnClose(opened.db, false);
    }
    return opened;
}

}  // namespace

struct SqliteSettingsStore::Impl {
    fs::path file;
    /// Read by the busy handlers of every connection, so it lives as long as they do.
    std::chrono::milliseconds busyTimeout;
    sqlite3* db = nullptr;  // null when the file can be read but not written
    Statement upsert;
    SettingsTable table;
    std::unique_ptr<Checkpointer> checkpointer;
    /// Writes that failed since the last one that went through; only the first is logged, so a
    /// full disk under a stream of writes gives two lines, not one a write.
    int failedWrites = 0;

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
        if (!db) return;  // read-only: the table holds the value for this session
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
        if (unsaved.empty() && failedWrites > 0) {
            Log::Warning("settings {0}: saving works again; {1} failed write(s) were made good",
                         file.string(), failedWrites);
            failedWrites = 0;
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
        if (rc != SQLITE_DONE && failedWrites++ == 0)
            Log::Error(
                "settings {0}: could not save \"{1}\": {2}; the value is kept and saved again with the "
                "next write, and failures until then are counted, not logged",
                file.string(), key, sqlite3_errmsg(db));
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) return false;
        checkpointer->NoteCommit();
        return true;
    }

    /// Called after each commit with the frames now in the log. Writes that never pause keep the
    /// background checkpoints from ever catching up; past the limit this connection makes the
    /// log start over itself, which holds this one write back for the checkpoint's time.
    static int BoundLog(void* self, sqlite3* db, const char* schema, int frames) {
        if (frames < kMaxLogFrames) return SQLITE_OK;
        Impl& impl = *static_cast<Impl*>(self);
        // A background checkpoint under way makes this one give up at once: wait it out.
        int rc = SQLITE_BUSY;
        for (auto waited = std::chrono::microseconds(0); IsBusy(rc) && waited < impl.busyTimeout;
             waited += kBusyPause) {
            rc = sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
            if (IsBusy(rc)) std::this_thread::sleep_for(kBusyPause);
        }
        if (rc != SQLITE_OK && !IsBusy(rc))
            Log::Warning("settings {0}: could not restart the log: {1}", impl.file.string(),
                         sqlite3_errmsg(db));
        return SQLITE_OK;
    }
};

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const fs::path& file, Options options) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    impl->busyTimeout = options.busyTimeout;
    std::error_code ec;
    bool exists = fs::exists(file, ec);
    if (ec) {
        // Not "missing": the folder itself may not be looked into (another user's, say).
        Log::Error("settings {0}: cannot reach the file: {1}", file.string(), ec.message());
        return nullptr;
    }
    Opened opened;
    if (exists) {
        opened = OpenDatabase(file, impl->busyTimeout);
        if (opened.problem && opened.problem->inUse) {
            Log::Error("settings {0}: the file is in use by another program ({1})", file.string(),
                       opened.problem->text);
            return nullptr;
        }
        if (opened.problem && opened.refused) {
            // The file may be sound; it is only out of this user's reach, so it stays as it is.
            Log::Error("settings {0}: the file exists but cannot be opened ({1})", file.string(),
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
        if (!opened.problem) opened = OpenDatabase(file, impl->busyTimeout);
        if (opened.problem) {
            Log::Error("settings {0}: cannot create the file ({1})", file.string(), opened.problem->text);
            return nullptr;
        }
    }

    impl->table = std::move(opened.table);
    if (opened.readOnly) {
        Log::Warning(
            "settings {0}: the file cannot be written; its values are used, but what changes "
            "this session will not be saved",
            file.string());
        return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(std::move(impl)));
    }
    impl->db = opened.db;
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_prepare_v3(impl->db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK) {
        Log::Error("settings {0}: cannot prepare writes ({1})", file.string(), sqlite3_errmsg(impl->db));
        return nullptr;
    }
    impl->upsert.reset(upsert);
    sqlite3_wal_hook(impl->db, Impl::BoundLog, impl.get());
    impl->checkpointer = std::make_unique<Checkpointer>(file, impl->busyTimeout);
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(std::move(impl)));
}

bool SqliteSettingsStore::ReadOnly() const { return impl_->db == nullptr; }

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

std::vector<std::pair<std::string, SettingsStore::Value>> SqliteSettingsStore::Entries() const {
    return impl_->table.Entries();
}

const fs::path& SqliteSettingsStore::File() const { return impl_->file; }

std::unique_ptr<SettingsStore> OpenSettingsStore(const fs::path& dataFolder) {
    if (auto store = SqliteSettingsStore::Open(dataFolder / kSettingsFileName)) return store;
    Log::Error("settings: running from defaults; nothing this session changes will be kept");
    return std::make_unique<MemorySettingsStore>();
}

}  // namespace mobtown
