// Where the game's data folder is, and how it is made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

// Checks how the data folder is chosen and how it is created on disk. ResolveDataFolder takes the
// flag and the two environment values as arguments, so the table of cases runs without touching
// the real environment. The CreateDataFolder tests work in a scratch folder and look at permission
// bits and at the log.
struct FolderCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* what;
    std::optional<std::string> flag;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

class DataFolderRule : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderRule, ResolvesToTheExpectedFolder) {
    const FolderCase& c = GetParam();
    EXPECT_EQ(ResolveDataFolder(c.flag, c.xdgDataHome, c.home), std::filesystem::path(c.expected));
}

// The rows fix the order: a non-empty flag is used as it stands, then an absolute XDG folder, then
// .local/share under the home. Only the last two get "mobtown" added.
INSTANTIATE_TEST_SUITE_P(
    Rules, DataFolderRule,
    ::testing::Values(FolderCase{"FlagWinsOverEverything", "/games/save", "/xdg", "/home/ann", "/games/save"},
                      FolderCase{"RelativeFlagIsKeptAsGiven", "saves", "/xdg", "/home/ann", "saves"},
                      FolderCase{"XdgDataHomeWhenNoFlag", std::nullopt, "/xdg", "/home/ann", "/xdg/mobtown"},
                      FolderCase{"HomeWhenXdgIsUnset", std::nullopt, nullptr, "/home/ann",
                                 "/home/ann/.local/share/mobtown"},
                      FolderCase{"EmptyXdgIsIgnored", std::nullopt, "", "/home/ann",
                                 "/home/ann/.local/share/mobtown"},
                      FolderCase{"RelativeXdgIsIgnored", std::nullopt, "data", "/home/ann",
                                 "/home/ann/.local/share/mobtown"},
                      FolderCase{"EmptyFlagCountsAsNotGiven", "", "/xdg", "/home/ann", "/xdg/mobtown"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DataFolderHome, WithoutHomeTheUsersHomeStillGivesAnAbsoluteFolder) {
    auto folder = ResolveDataFolder(std::nullopt, nullptr, nullptr);
    // The result depends on the account running the test, so only its shape is checked.
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_EQ(folder.filename(), "mobtown");
}

// Returns just the permission bits, without the file type. A path that cannot be examined gives 0,
// which matches none of the expected modes.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(CreateDataFolder, MakesEveryMissingFolderForTheUserOnlyAndLeavesExistingOnesAlone) {
    testing::ScratchFolder scratch;
    ::chmod(scratch.Path().c_str(), 0755);
    const auto folder = scratch / "share/mobtown";
    ASSERT_TRUE(CreateDataFolder(folder));
    EXPECT_EQ(ModeOf(scratch / "share"), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    // The scratch folder was set to 0755, unlike the 0700 of new folders, so a change to an
    // existing parent would show here.
    EXPECT_EQ(ModeOf(scratch.Path()), 0755u);
    EXPECT_TRUE(CreateDataFolder(folder)) << "an existing folder is fine";
}

TEST(CreateDataFolder, AFileInTheWayIsAnErrorNamingTheFolder) {
    testing::ScratchFolder scratch;
    testing::WriteBytes(scratch / "taken", "x");
    LogCapture log;
    EXPECT_FALSE(CreateDataFolder(scratch / "taken"));
    // Here the file stands where a parent folder is needed, so creation fails one level higher
    // than in the call before.
    EXPECT_FALSE(CreateDataFolder(scratch / "taken/below"));
    EXPECT_TRUE(log.Contains("error: data folder " + (scratch / "taken").string())) << log.Text();
    EXPECT_TRUE(log.Contains((scratch / "taken/below").string())) << log.Text();
}

}  // namespace
}  // namespace mobtown
