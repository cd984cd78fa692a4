// Where the game keeps what it writes (the settings file, the analytics log, screenshots):
// `--data-dir DIR`, else $XDG_DATA_HOME/mobtown, else ~/.local/share/mobtown.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mobtown {

/// The data folder for the value of `--data-dir` (none when the flag was not given), looked up
/// in this process's environment.
std::filesystem::path ResolveDataFolder(const std::optional<std::string>& flag);

/// The same rule with the environment given: `xdgDataHome` and `home` may be null. An empty
/// flag counts as not given; an empty or relative XDG_DATA_HOME is ignored, as the XDG rules
/// say. Without HOME the user's home comes from the password database, else the working folder.
std::filesystem::path ResolveDataFolder(const std::optional<std::string>& flag, const char* xdgDataHome,
                                        const char* home);

/// The data folder of this run (set by the program when it opens the store); empty before.
const std::filesystem::path& CurrentDataFolder();
void SetCurrentDataFolder(std::filesystem::path folder);

/// The path of the file `name` directly in `folder`, or none (with the reason in `error`) when
/// the name could lead elsewhere or is not a plain file name: empty, "." or "..", holding a
/// slash, a backslash or a control character.
std::optional<std::filesystem::path> FileInFolder(const std::filesystem::path& folder, std::string_view name,
                                                  std::string* error);

/// Creates the folder and any missing parents with user-only permissions (0700); a folder that
/// already exists is left as it is. Returns false, with an error in the log naming the folder and
/// the problem, when it cannot be made.
bool CreateDataFolder(const std::filesystem::path& folder);

}  // namespace mobtown
