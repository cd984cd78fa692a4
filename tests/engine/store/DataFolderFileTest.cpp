// A file name handed in for the data folder never leads out of it.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/DataFolder.h"

namespace mobtown {
namespace {

// Feeds names to FileInFolder and checks that it either joins a plain file name directly to the
// folder or returns nothing and gives a reason. Each row carries the expected refusal, or null
// when the name is taken.
TEST(DataFolderFile, OnlyAPlainFileNameIsTakenAndNothingLeadsOutOfTheFolder) {
    const std::filesystem::path folder = "/data/mobtown";
    struct Case {
        std::string name;
        const char* refusal;  // null: taken
    };
    // "..png" is taken, since only the exact names "." and ".." mean folders. The last row needs
    // its explicit length of 4 to keep the bytes after the NUL; it also holds a slash, yet the
    // control character is what gets reported.
    const Case cases[] = {
        {"133000000000000000.png", nullptr},
        {"shot one.png", nullptr},
        {"..png", nullptr},
        {"../133.png", "holds a path separator"},
        {"../../etc/passwd", "holds a path separator"},
        {"a/../../b.png", "holds a path separator"},
        {"/tmp/x.png", "holds a path separator"},
        {"..\\x.png", "holds a path separator"},
        {"..", "names a folder"},
        {".", "names a folder"},
        {"", "is empty"},
        {"x\n.png", "holds a control character"},
        {std::string("x\0/y", 4), "holds a control character"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto file = FileInFolder(folder, c.name, &error);
        if (!c.refusal) {
            ASSERT_TRUE(file) << c.name << ": " << error;
            // The parent must equal the folder itself, so a name that landed in a subfolder would
            // fail too.
            EXPECT_EQ(file->parent_path(), folder) << c.name;
            EXPECT_EQ(file->filename(), c.name);
        } else {
            EXPECT_FALSE(file) << c.name;
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.name << ": " << error;
        }
    }
}

}  // namespace
}  // namespace mobtown
