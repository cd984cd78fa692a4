// The settings store kept in a database file ("settings.db" in the data folder). Every entry is
// loaded at open; reads are look-ups in memory; a write has reached the file (the operating
// system holds it, so a killed process loses nothing) before it returns, and the slow part of
// making it durable on disk (checkpoints and disk syncs) runs on a background thread, not in
// the frame.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/store/SettingsStore.h"

namespace mobtown {

inline constexpr const char* kSettingsFileName = "settings.db";

class SqliteSettingsStore final : public SettingsStore {
public:
    struct Options {
        /// How long a write waits for another program's lock before it fails (and is kept for
        /// the next write). Tests shorten it.
        std::chrono::milliseconds busyTimeout{2000};
    };

    /// Opens the store file, creating it when missing. A file that cannot be read as this game's
    /// settings (not a database, damaged, another schema) is moved aside as
    /// "<file>.corrupt-<time>" together with its "-wal" and "-shm" companions, an error naming
    /// the file goes to the log, and the store starts empty. A sound file that cannot be written
    /// is opened read-only: its values are used, changes are kept in memory, and one warning says
    /// they will not be saved. Returns null, with an error in the log, when no store can be had
    /// at that path: a folder without write permission, a file this user may not open (it is
    /// left as it is), or a file that another program holds locked.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file, Options options);
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file) {
        return Open(file, Options{});
    }

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::vector<std::pair<std::string, Value>> Entries() const override;

    const std::filesystem::path& File() const;
    /// True when the file could be read but not written: nothing this session sets is saved.
    bool ReadOnly() const;

private:
    struct Impl;
    explicit SqliteSettingsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// The game's store for a data folder: the database file "settings.db" in it, or, when that
/// cannot be made at all, an in-memory store (the session then runs from defaults and the log
/// says that nothing will be kept).
std::unique_ptr<SettingsStore> OpenSettingsStore(const std::filesystem::path& dataFolder);

}  // namespace mobtown
