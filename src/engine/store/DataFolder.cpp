// Where the game keeps what it writes, and making that folder.
#include "engine/store/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace mobtown {
namespace fs = std::filesystem;

namespace {
constexpr const char* kGameFolderName = "mobtown";

fs::path HomeFolder(const char* home) {
    if (home && *home) return home;
    // The entry lives in storage owned by the C library, which a later call may overwrite;
    // returning a path copies the text out.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return fs::current_path();
}
}  // namespace

fs::path ResolveDataFolder(const std::optional<std::string>& flag) {
    return ResolveDataFolder(flag, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

fs::path ResolveDataFolder(const std::optional<std::string>& flag, const char* xdgDataHome,
                           const char* home) {
    // The flag's folder is used exactly as given. For "/tmp/x" the flag yields "/tmp/x", while
    // XDG_DATA_HOME yields "/tmp/x/mobtown".
    if (flag && !flag->empty()) return *flag;
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / kGameFolderName;
    return HomeFolder(home) / ".local" / "share" / kGameFolderName;
}

bool CreateDataFolder(const fs::path& folder) {
    if (folder.empty()) {
        Log::Error("data folder: no folder given");
        return false;
    }
    // Made one level at a time so that every folder we create gets 0700, as XDG asks of its
    // parents too; folders that exist keep the permissions their owner gave them.
    fs::path partial;
    // Normalised first so that "a/../b" creates only "b". For "/home/u" the loop tries "/",
    // "/home" and "/home/u" in turn.
    for (const fs::path& part : folder.lexically_normal()) {
        partial /= part;
        // A trailing slash shows up as an empty last part, with no folder to make.
        if (part.empty()) continue;
        // Calling mkdir without looking first also copes with another process making the folder
        // meanwhile. EEXIST is returned for a plain file too, which is why the folder check
        // follows the loop.
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        Log::Error("data folder {0}: cannot create {1}: {2}", folder.string(), partial.string(),
                   std::strerror(errno));
        return false;
    }
    std::error_code ec;
    // With `ec` a failed look-up gives false instead of throwing.
    if (!fs::is_directory(folder, ec)) {
        Log::Error("data folder {0}: exists but is not a folder", folder.string());
        return false;
    }
    return true;
}

namespace {
std::filesystem::path& RunFolder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

const std::filesystem::path& CurrentDataFolder() { return RunFolder(); }
void SetCurrentDataFolder(std::filesystem::path folder) { RunFolder() = std::move(folder); }

std::optional<std::filesystem::path> FileInFolder(const std::filesystem::path& folder, std::string_view name,
                                                  std::string* error) {
    auto refuse = [&](const char* why) -> std::optional<std::filesystem::path> {
        if (error) *error = "the file name '" + std::string(name) + "' " + why;
        return std::nullopt;
    };
    if (name.empty()) return refuse("is empty");
    if (name == "." || name == "..") return refuse("names a folder");
    for (const char c : name) {
        if (c == '/' || c == '\\') return refuse("holds a path separator");
        // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 and count as a
        // control character, but as unsigned it is 195 and passes.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return refuse("holds a control character");
    }
    // Joining with an absolute name would discard `folder`, so the separator check has to come
    // before this.
    return folder / std::string(name);
}

}  // namespace mobtown
