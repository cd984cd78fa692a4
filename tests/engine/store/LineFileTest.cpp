// A file of lines written off the frame, kept below its bound by moving a full file aside.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/LineFile.h"
#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LineFile, LinesAreAppendedInOrderToWhatTheFileHeldAndALineStaysOneLine) {
    ScratchFolder folder("linefile");
    testing::WriteBytes(folder / "log.jsonl", "earlier\n");
    {
        LineFile file(folder / "log.jsonl");
        file.Append("one");
        file.Append("two\nstill two");
        file.Flush();
        EXPECT_EQ(Lines(file.path()), (std::vector<std::string>{"earlier", "one", "two still two"}));
        file.Append("three");
    }  // the last line is written before the file goes
    EXPECT_EQ(Lines(folder / "log.jsonl").back(), "three");
}

TEST(LineFile, AFullFileIsMovedAsideSoAtMostTwiceTheBoundIsKept) {
    ScratchFolder folder("linefile");
    LineFile file(folder / "log.jsonl", 100);
    std::vector<std::string> written;
    for (int i = 0; i < 50; ++i) {
        written.push_back("line " + std::to_string(100 + i) + " of the run");  // 20 bytes with its newline
        file.Append(written.back());
    }
    file.Flush();
    const auto current = Lines(file.path()), older = Lines(file.RotatedPath());
    EXPECT_LE(ReadBytes(file.path()).size(), 100u);
    EXPECT_LE(ReadBytes(file.RotatedPath()).size(), 100u);
    EXPECT_EQ(current.size(), 5u);
    EXPECT_EQ(older.size(), 5u);
    // The two files hold the last lines, the older file first.
    std::vector<std::string> kept = older;
    kept.insert(kept.end(), current.begin(), current.end());
    EXPECT_EQ(kept, std::vector<std::string>(written.end() - 10, written.end()));
    EXPECT_EQ(file.droppedLines(), 0u);
}

TEST(LineFile, AFileThatCannotBeWrittenIsLoggedOnceNamingItAndItsLinesAreCounted) {
    ScratchFolder folder("linefile");
    testing::WriteBytes(folder / "notafolder", "");  // a file where the folder should be
    LogCapture log;
    {
        LineFile file(folder / "notafolder" / "log.jsonl");
        file.Append("a");
        file.Append("b");
        file.Flush();
        EXPECT_EQ(file.droppedLines(), 2u);
    }
    EXPECT_TRUE(log.Contains("notafolder/log.jsonl: cannot be written (Not a directory)")) << log.Text();
    EXPECT_EQ(log.Text().find("cannot be written"), log.Text().rfind("cannot be written")) << "logged once";
}

}  // namespace
}  // namespace mobtown
