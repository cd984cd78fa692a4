// Test helper: runs a built program as a person would, with its data folder in a scratch folder.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

namespace mobtown::testing {

/// Runs `binary args --data-dir <dir>/data`, both output streams into `output`; the exit code,
/// or -1 when the program did not exit by itself.
inline int RunProgram(const std::string& binary, const std::string& args, const std::filesystem::path& dir,
                      std::string& output) {
    const std::filesystem::path out = dir / "out";
    const std::string command = "'" + binary + "' " + args + " --data-dir '" + (dir / "data").string() +
                                "' >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    output = ReadBytes(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace mobtown::testing
