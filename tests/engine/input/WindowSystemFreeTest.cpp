// Input is fed by synthetic events as well as by the window: the module never sees the window
// system, and the app keeps it out of its headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mobtown {
namespace {

namespace fs = std::filesystem;

// Every `#include` line of the files under `folder` whose name passes `wanted`.
template <typename Wanted>
std::vector<std::string> Includes(const fs::path& folder, Wanted wanted) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || !wanted(entry.path())) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("#include", 0) == 0)
                found.push_back(entry.path().filename().string() + ": " + line);
    }
    return found;
}

bool NamesTheWindowSystem(const std::string& include) {
    return include.find("SDL") != std::string::npos || include.find("epoxy") != std::string::npos;
}

TEST(WindowSystemFree, TheInputModuleIncludesNoWindowSystemHeader) {
    auto includes =
        Includes(fs::path(MOBTOWN_SOURCE_DIR) / "engine/input", [](const fs::path&) { return true; });
    ASSERT_FALSE(includes.empty());
    for (const auto& inc : includes) EXPECT_FALSE(NamesTheWindowSystem(inc)) << inc;
}

TEST(WindowSystemFree, TheAppsHeadersIncludeNoWindowSystemHeader) {
    auto includes = Includes(fs::path(MOBTOWN_SOURCE_DIR) / "engine/app",
                             [](const fs::path& p) { return p.extension() == ".h"; });
    ASSERT_FALSE(includes.empty());
    for (const auto& inc : includes) EXPECT_FALSE(NamesTheWindowSystem(inc)) << inc;
}

}  // namespace
}  // namespace mobtown
