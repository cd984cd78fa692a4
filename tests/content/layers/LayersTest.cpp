// The layers point one way (content -> game -> engine), and the platform libraries stay inside
// the engine: checked over every #include of the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string file;
    std::string target;
};

std::vector<Include> IncludesUnder(const std::string& folder) {
    std::vector<Include> found;
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(MOBTOWN_SOURCE_DIR) / folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include)) found.push_back({entry.path().string(), m[1]});
    }
    return found;
}

bool StartsWithAny(const std::string& s, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes)
        if (s.rfind(p, 0) == 0) return true;
    return false;
}

TEST(LayersTest, TheEngineNeverIncludesTheGameOrTheContent) {
    for (const auto& inc : IncludesUnder("engine"))
        EXPECT_FALSE(StartsWithAny(inc.target, {"game/", "content/"}))
            << inc.file << " includes " << inc.target;
}

TEST(LayersTest, TheGameNeverIncludesTheContentNorAPlatformLibrary) {
    for (const auto& inc : IncludesUnder("game"))
        EXPECT_FALSE(StartsWithAny(inc.target, {"content/", "SDL", "box2d/", "epoxy/", "GL/", "sqlite3"}))
            << inc.file << " includes " << inc.target;
}

TEST(LayersTest, TheContentReachesThePlatformOnlyThroughTheEngine) {
    for (const auto& inc : IncludesUnder("content"))
        EXPECT_FALSE(StartsWithAny(inc.target, {"SDL", "box2d/", "epoxy/", "GL/", "sqlite3"}))
            << inc.file << " includes " << inc.target;
}

}  // namespace
