// The layers point one way (content -> game -> engine), the platform libraries stay inside
// the engine module that wraps each, the engine's modules stand on core and flow, and the game's
// folders follow their agreed order: checked over every #include of the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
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

/// The first folder under `layer` of a path inside it ("src/game/crowd/Looter.h" -> "crowd").
std::string FolderOf(const std::string& path, const std::string& layer) {
    const std::string marker = "/" + layer + "/";
    const size_t at = path.rfind(marker);
    if (at == std::string::npos) return {};
    const size_t from = at + marker.size();
    const size_t to = path.find('/', from);
    return to == std::string::npos ? std::string() : path.substr(from, to - from);
}

/// The folder of an include target under `layer` ("game/crowd/Looter.h" -> "crowd"), or none.
std::string TargetFolder(const std::string& target, const std::string& layer) {
    if (target.rfind(layer + "/", 0) != 0) return {};
    const size_t from = layer.size() + 1;
    const size_t to = target.find('/', from);
    return to == std::string::npos ? std::string() : target.substr(from, to - from);
}

/// The folders of `layer` that include each other's headers (`from` -> {`to`}, others only).
std::map<std::string, std::set<std::string>> FolderGraph(const std::string& layer) {
    std::map<std::string, std::set<std::string>> graph;
    for (const auto& inc : IncludesUnder(layer)) {
        const std::string from = FolderOf(inc.file, layer), to = TargetFolder(inc.target, layer);
        if (!from.empty() && !to.empty() && from != to) graph[from].insert(to);
    }
    return graph;
}

/// A cycle of folders ("a -> b -> a"), or empty when there is none.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& graph) {
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<void(const std::string&)> visit = [&](const std::string& n) {
        state[n] = 1;
        path.push_back(n);
        if (auto it = graph.find(n); it != graph.end())
            for (const std::string& next : it->second) {
                if (!found.empty()) break;
                if (state[next] == 1) {
                    auto start = std::find(path.begin(), path.end(), next);
                    for (auto p = start; p != path.end(); ++p) found += *p + " -> ";
                    found += next;
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        path.pop_back();
        state[n] = 2;
    };
    for (const auto& [n, _] : graph)
        if (found.empty() && state[n] == 0) visit(n);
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

// The game's folders, lowest first; a folder includes only its own height and below. Folders
// of one height may include each other, but never in a cycle. A new folder takes its place here
// (and in docs/architecture.md) before it holds code.
const std::map<std::string, int> kGameFolderHeight = {
    {"foundation", 0},  {"core", 1},     {"data", 2},         {"crowd", 3}, {"world", 4},   {"opponents", 4},
    {"progression", 5}, {"platform", 5}, {"presentation", 6}, {"ui", 6},    {"screens", 6}, {"round", 7},
};

// The one way up the order: a crowd wears a skin and bag model, made by the model factories
// of the progression folder, which never include the crowd.
bool AllowedUpwards(const std::string& file, const std::string& target) {
    return FolderOf(file, "game") == "crowd" &&
           (target == "game/progression/Skin.h" || target == "game/progression/SkinAgentFactory.h");
}

TEST(LayersTest, EveryGameFolderHasItsPlaceInTheOrder) {
    for (const auto& entry : fs::directory_iterator(fs::path(MOBTOWN_SOURCE_DIR) / "game"))
        if (entry.is_directory()) {
            EXPECT_TRUE(kGameFolderHeight.contains(entry.path().filename().string()))
                << "src/game/" << entry.path().filename().string() << " has no place in the folder order";
        }
}

TEST(LayersTest, AGameFolderNeverIncludesAHigherOne) {
    for (const auto& inc : IncludesUnder("game")) {
        const std::string from = FolderOf(inc.file, "game"), to = TargetFolder(inc.target, "game");
        if (to.empty() || !kGameFolderHeight.contains(from) || !kGameFolderHeight.contains(to)) continue;
        if (AllowedUpwards(inc.file, inc.target)) continue;
        EXPECT_LE(kGameFolderHeight.at(to), kGameFolderHeight.at(from))
            << inc.file << " (" << from << ") includes " << inc.target << ", which sits higher";
    }
}

TEST(LayersTest, TheGameFoldersFormNoIncludeCycle) {
    EXPECT_EQ(FindCycle(FolderGraph("game")), "");
    // The check itself finds a cycle, long or short.
    EXPECT_EQ(FindCycle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
    EXPECT_EQ(FindCycle({{"a", {"b"}}, {"b", {}}}), "");
}

TEST(LayersTest, TheGameNeverIncludesTheApplication) {
    for (const auto& inc : IncludesUnder("game"))
        EXPECT_FALSE(StartsWithAny(inc.target, {"engine/app/"})) << inc.file << " includes " << inc.target;
}

TEST(LayersTest, EngineModulesStandOnCoreAndFlowOnlyAndOnlyTheAppTiesThemTogether) {
    for (const auto& inc : IncludesUnder("engine")) {
        const std::string from = FolderOf(inc.file, "engine"), to = TargetFolder(inc.target, "engine");
        if (to.empty() || from == to || from == "app") continue;
        const bool allowed = to == "core" || (to == "flow" && from != "core");
        EXPECT_TRUE(allowed) << inc.file << " (" << from << ") includes " << inc.target;
    }
}

TEST(LayersTest, EachPlatformLibraryStaysInTheEngineModuleThatWrapsIt) {
    struct Library {
        std::vector<const char*> prefixes;
        std::set<std::string> modules;
    };
    const Library libraries[] = {
        {{"box2d/"}, {"physics"}},
        {{"SDL"}, {"render", "app", "audio"}},
        {{"epoxy/", "GL/"}, {"render"}},
        {{"sqlite3"}, {"store"}},
    };
    for (const auto& inc : IncludesUnder("engine"))
        for (const Library& lib : libraries)
            for (const char* prefix : lib.prefixes)
                if (inc.target.rfind(prefix, 0) == 0) {
                    EXPECT_TRUE(lib.modules.contains(FolderOf(inc.file, "engine")))
                        << inc.file << " includes " << inc.target;
                }
}

}  // namespace
