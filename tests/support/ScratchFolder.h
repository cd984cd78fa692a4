// Test helper: a fresh folder under the system's temporary folder, named uniquely for this run
// (so two checkouts or two runs at once never share a file), removed with everything in it when
// the helper goes away.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mobtown::testing {

class ScratchFolder {
public:
    /// `purpose` becomes part of the name (mobtown-<purpose>-XXXXXX), to tell leftovers apart.
    explicit ScratchFolder(std::string_view purpose = "test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    /// Names of the entries directly in the folder that start with `prefix`.
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const;

private:
    std::filesystem::path path_;
};

/// The whole file, or nothing when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);
/// Replaces the file's contents with `bytes`.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace mobtown::testing
