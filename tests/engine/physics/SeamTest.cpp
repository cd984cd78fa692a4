// The physics module's seam: Box2D is one backend, named only in its own file, so that the world,
// the components and the queries run the same on any backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

TEST(PhysicsSeamTest, NoFileButTheBox2DBackendNamesABox2DHeaderOrType) {
    const std::filesystem::path src = MOBTOWN_SOURCE_DIR;
    const std::regex box2d(R"((#include\s*<box2d/)|\bb2[A-Z]\w*)");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++files;
        if (entry.path().filename() == "Box2DBackend.cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        std::smatch m;
        EXPECT_FALSE(std::regex_search(content, m, box2d))
            << entry.path().lexically_relative(src) << " names " << m.str();
    }
    EXPECT_GT(files, 100);  // the walk saw the tree
}

}  // namespace
