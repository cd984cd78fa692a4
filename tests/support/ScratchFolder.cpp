/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction; the
 * free functions read and write whole files as untranslated bytes.
 */
#include "support/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mobtown::testing {

ScratchFolder::ScratchFolder(std::string_view purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("mobtown-" + std::string(purpose) + "-XXXXXX")).string();
    // mkdtemp fills in the X's inside this buffer, so pattern holds the real name only after it
    // succeeds.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // Without the error code a failed removal would throw, and a throw from a destructor ends the
    // program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> ScratchFolder::NamesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the start: "out" finds "out.txt", not "about".
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace mobtown::testing
