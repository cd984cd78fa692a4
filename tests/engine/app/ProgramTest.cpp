// The built program, run as a player or a script would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ScratchFolder.h"

namespace mobtown {
namespace {

namespace fs = std::filesystem;

// What one run left behind: its exit code and all it wrote to its two streams. A real exit code
// lies between 0 and 255, so -1 can only mean that no normal exit was seen.
struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

// Each test puts together a shell command, runs the built program to its end, then judges the exit
// code, the captured text and the files in a scratch folder. Runs within one test share that
// folder, so a later run finds the settings and window placement an earlier one kept, while the
// captured output is overwritten each time.
class ProgramTest : public ::testing::Test {
protected:
    // Runs the program with `args` (shell words), optionally behind an environment prefix.
    ProgramRun Mobtown(const std::string& args, const std::string& env = "") {
        // MOBTOWN_BINARY is a string literal that the compiler joins to its neighbours, and the
        // single quotes keep a path with spaces in one piece. `env` and `args` go in unquoted
        // because they may hold several words, such as "timeout -s INT 1", so callers must quote
        // the paths they pass.
        std::string command = env + " '" MOBTOWN_BINARY "' " + args + " >'" + (dir_ / "out").string() +
                              "' 2>'" + (dir_ / "err").string() + "'";
        int status = std::system(command.c_str());
        ProgramRun run;
        // std::system returns a wait status, not an exit code: on Linux a program that exits with
        // 2 gives 512, from which WEXITSTATUS takes the 2. That macro means something only when
        // WIFEXITED holds.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = testing::ReadBytes(dir_ / "out");
        run.err = testing::ReadBytes(dir_ / "err");
        return run;
    }

    std::string DataDir() const { return "--data-dir '" + (dir_ / "data").string() + "'"; }
    testing::ScratchFolder scratch_{"program"};
    // A reference into scratch_, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    const fs::path& dir_ = scratch_.Path();
};

TEST_F(ProgramTest, HeadlessRunsThreeHundredFramesOfAThirtiethAndExitsZero) {
    std::string report = (dir_ / "report.json").string();
    // `env -u` removes a backend that the caller's own environment may name. Otherwise the check
    // for the default backend below would depend on who runs the test.
    ProgramRun run = Mobtown("--headless --frames 300 --seed 5 " + DataDir() + " --report '" + report + "'",
                             "env -u MOBTOWN_PHYSICS");
    // Stops here on failure, since without a good run there may be no report to parse.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("ran 300 frames"), std::string::npos) << run.out;

    auto json = nlohmann::json::parse(testing::ReadBytes(report));
    EXPECT_EQ(json["frames"], 300);
    // Game time follows from the frame count alone: 300 frames at 1/30 s are 10 seconds, however
    // fast the machine ran them.
    EXPECT_NEAR(json["gameSeconds"].get<double>(), 300.0 / 30.0, 1e-4);
    EXPECT_EQ(json["seed"], 5);
    EXPECT_EQ(json["physics"], "box2d") << "the default backend";
    EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.db")) << "the store opens in the data folder";
}

TEST_F(ProgramTest, TheReportNamesThePhysicsBackendTheRunWasGiven) {
    // The command line names the backend; without it MOBTOWN_PHYSICS does.
    const struct {
        const char* flag;
        const char* env;
        const char* backend;
    } cases[] = {
        {"--physics box2d", "env -u MOBTOWN_PHYSICS", "box2d"},
        {"--physics crowd", "env -u MOBTOWN_PHYSICS", "crowd"},
        {"", "env MOBTOWN_PHYSICS=crowd", "crowd"},
        {"--physics box2d", "env MOBTOWN_PHYSICS=crowd", "box2d"},
    };
    // The last row sets both the flag and the variable to different backends, and the flag must
    // win. The row before it leaves the flag out, so the variable decides.
    for (const auto& c : cases) {
        const std::string report = (dir_ / "backend.json").string();
        ProgramRun run = Mobtown("--headless --frames 30 --seed 5 " + std::string(c.flag) + " " + DataDir() +
                                     " --report '" + report + "'",
                                 c.env);
        // Every pass writes to the same report path. Checking the exit code first keeps a failed
        // run from being judged by the report of the pass before it.
        ASSERT_EQ(run.exitCode, 0) << c.env << " " << c.flag << ": " << run.err;
        EXPECT_EQ(nlohmann::json::parse(testing::ReadBytes(report))["physics"], c.backend)
            << c.env << " " << c.flag;
    }
}

TEST_F(ProgramTest, TheCrowdSandboxsReportListsEveryCrowdsSizeAndKills) {
    const std::string report = (dir_ / "crowds.json").string();
    ProgramRun run = Mobtown("--headless --sandbox crowds --frames 30 --seed 3 " + DataDir() + " --report '" +
                             report + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Must be a copy, as `auto` makes it: the parsed document is a temporary that is gone at the
    // end of this line, and a reference into it would dangle.
    const auto crowds = nlohmann::json::parse(testing::ReadBytes(report))["crowds"];
    ASSERT_EQ(crowds.size(), 10u);
    for (size_t g = 0; g < crowds.size(); ++g) {
        // The entries come in the order of their group numbers, so the index and the group agree
        // from 0 to 9.
        EXPECT_EQ(crowds[g]["group"], g);
        EXPECT_GT(crowds[g]["size"].get<int>(), 0) << "one second in, every crowd still has members";
        EXPECT_EQ(crowds[g]["kills"], 0);
        EXPECT_EQ(crowds[g]["eliminated"], false);
    }
}

TEST_F(ProgramTest, TheSameSeedAndFlagsGiveTheSameReportApartFromTiming) {
    // Two report files but one data folder: the second run starts with whatever the first one
    // stored there, and its report must still be the same.
    std::string a = (dir_ / "a.json").string(), b = (dir_ / "b.json").string();
    ASSERT_EQ(
        Mobtown("--headless --sandbox render --frames 20 --seed 9 " + DataDir() + " --report '" + a + "'")
            .exitCode,
        0);
    ASSERT_EQ(
        Mobtown("--headless --sandbox render --frames 20 --seed 9 " + DataDir() + " --report '" + b + "'")
            .exitCode,
        0);
    auto first = nlohmann::json::parse(testing::ReadBytes(a)),
         second = nlohmann::json::parse(testing::ReadBytes(b));
    // The real time a run took differs from run to run, so it is taken out of both reports.
    // Everything else is compared as a whole, so a new report field that depends on the real clock
    // would have to be erased here too.
    first.erase("wallSeconds");
    second.erase("wallSeconds");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["scene"], "render");
}

TEST_F(ProgramTest, AnOutputThatCannotBeWrittenIsRefusedBeforeTheRunStarts) {
    // Gives the second row a path that exists but is a folder, a different refusal from a parent
    // folder that is missing.
    fs::create_directories(dir_ / "a-folder");
    struct Case {
        std::string flags;
        std::string message;
    };
    const Case cases[] = {
        {"--report '" + (dir_ / "no-such-folder" / "report.json").string() + "'", "does not exist"},
        {"--report '" + (dir_ / "a-folder").string() + "'", "is a folder"},
        {"--assets '" + (dir_ / "no-such-assets").string() + "'", "not a folder laid out like the assets"},
    };
    for (const Case& c : cases) {
        ProgramRun run = Mobtown("--headless --frames 2 " + DataDir() + " " + c.flags);
        // Exit code 1 stands for a run that could not be done. Mistakes in the command line itself
        // give 2.
        EXPECT_EQ(run.exitCode, 1) << c.flags;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The closing line of a run starts its count with "ran ", as in "ran 300 frames", so its
        // absence shows that the refusal came first.
        EXPECT_EQ(run.out.find("ran "), std::string::npos) << "no frame was run: " << run.out;
    }
}

TEST_F(ProgramTest, AReportToAFullDiskFailsTheRunWithTheReason) {
    // On Linux /dev/full can be opened, but every write to it fails for lack of space. The error
    // therefore has to be noticed when the report is written out, not when the file is opened.
    ProgramRun run = Mobtown("--headless --frames 2 " + DataDir() + " --report /dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("/dev/full: No space left on device"), std::string::npos) << run.err;
}

TEST_F(ProgramTest, AHangUpEndsTheRunLikeATerminateWithTheSummaryAndTheReport) {
    for (const char* signal : {"TERM", "HUP"}) {
        const fs::path report = dir_ / (std::string(signal) + ".json");
        // Without --frames the signal, sent after one second, is what ends the run.
        // --preserve-status makes timeout pass on the program's own exit code instead of its usual
        // 124. A program that did not handle TERM would show up as 128 + 15 = 143, so 0 means that
        // it closed down by itself.
        ProgramRun run = Mobtown("--headless " + DataDir() + " --report '" + report.string() + "'",
                                 std::string("timeout --preserve-status -s ") + signal + " 1");
        EXPECT_EQ(run.exitCode, 0) << signal << ": " << run.err;
        EXPECT_NE(run.out.find("ran "), std::string::npos) << signal << ": " << run.out;
        EXPECT_TRUE(fs::exists(report)) << signal;
    }
}

TEST_F(ProgramTest, AnInterruptEndsAnOpenEndedHeadlessRunCleanly) {
    // No --frames: the run goes on until the game quits or, here, until Ctrl+C.
    ProgramRun run = Mobtown("--headless " + DataDir(), "timeout --preserve-status -s INT 1");
    // An interrupt that was not handled would give 128 + 2 = 130 here.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("ran "), std::string::npos) << "the closing line is printed: " << run.out;
    EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.db"));
}

TEST_F(ProgramTest, CommandLineErrorsExitTwoWithTheMessageAndTheUsage) {
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--warp-speed", "unknown flag '--warp-speed'"},
        {"--headless --frames none", "--frames wants a whole number"},
        {"--host phone", "--host wants none or demo, not 'phone'"},
        {"--headless --sandbox nowhere " + DataDir(), "--sandbox wants one of"},
    };
    for (const Case& c : cases) {
        ProgramRun run = Mobtown(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        // The message and the usage are looked for on the error stream, while --help prints its
        // usage on standard output and exits with 0.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << c.args;
    }
}

TEST_F(ProgramTest, HelpPrintsTheUsageAndTheSandboxes) {
    ProgramRun run = Mobtown("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage:"), std::string::npos);
    // The name of a registered sandbox stands for the list of them in the help text.
    EXPECT_NE(run.out.find("render"), std::string::npos) << run.out;
}

TEST_F(ProgramTest, WithoutADisplayTheWindowedGameSaysSoInOneLineAndPointsToHeadless) {
    // All three variables have to go: either display variable could let a window open, and
    // SDL_VIDEODRIVER could choose a driver that needs no display.
    ProgramRun run =
        Mobtown(DataDir() + " --frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    // Counting the line ends proves the single line: a usage text or further log lines after the
    // message would raise the count.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST_F(ProgramTest, AWindowedRunEndsCleanlyOnAnInterrupt) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY is as good as none, so both cases skip the test instead of failing it.
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run (make test does)";
    ProgramRun run = Mobtown(DataDir(), "timeout --preserve-status -s INT 3");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("ran "), std::string::npos) << run.out;
}

TEST_F(ProgramTest, AWindowedRunOpensTheSoundDeviceUnlessMutedAndAHeadlessOneStaysSilent) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run (make test does)";
    // The rows cover the choices around sound: --no-music still opens the device, while --mute and
    // --headless do not.
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"--frames 30", "audio: SDL_mixer on 'dummy'"},
        {"--frames 30 --no-music", "audio: SDL_mixer on 'dummy'"},
        {"--frames 30 --mute", "audio: muted (--mute), the game plays silently"},
        {"--headless --frames 30", "audio: headless, the game plays silently"},
    };
    for (const auto& c : cases) {
        // SDL's dummy driver accepts sound and plays it nowhere, so the test needs no sound card.
        // It is set for the silent rows too, which shows that their flags keep the device closed
        // and not the want of a driver.
        ProgramRun run = Mobtown(c.args + " " + DataDir(), "SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(run.exitCode, 0) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
        EXPECT_EQ(run.err.find("no sound device"), std::string::npos) << c.args << ": " << run.err;
    }
}

TEST_F(ProgramTest, AScreenshotOfFrameNIsWrittenAsAPng) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run (make test does)";
    fs::path png = dir_ / "frame.png";
    ProgramRun run = Mobtown("--sandbox render --frames 3 --screenshot '" + png.string() + "' " + DataDir());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("ran 3 frames"), std::string::npos) << run.out;
    std::string bytes = testing::ReadBytes(png);
    // A PNG file opens with an eight-byte signature whose second to fourth bytes spell "PNG". More
    // than eight bytes means that something follows the signature.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST_F(ProgramTest, AScreenshotToAFullDiskFailsTheRunWithTheReason) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run (make test does)";
    // As with the report, the device opens and then refuses the bytes, so the picture's write has
    // to be checked and not just its opening.
    ProgramRun run = Mobtown("--sandbox render --frames 2 --screenshot /dev/full " + DataDir());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cannot write /dev/full: No space left on device"), std::string::npos) << run.err;
}

// The width and height a PNG file's header gives; zeros when it is no PNG.
std::pair<int, int> PngSize(const std::string& bytes) {
    // The size sits in the first chunk: 8 bytes of signature, 4 of chunk length and 4 of chunk
    // type put the width at byte 16 and the height at byte 20, so 24 bytes are needed.
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
    // PNG stores numbers with the highest byte first: 540 is 0, 0, 2, 28, which gives 2 * 256 +
    // 28. The casts to uint8_t matter because a plain char may be signed, and a byte from 128 up
    // would then turn negative and spoil the higher bits.
    auto word = [&](size_t at) {
        return int(uint8_t(bytes[at])) << 24 | int(uint8_t(bytes[at + 1])) << 16 |
               int(uint8_t(bytes[at + 2])) << 8 | int(uint8_t(bytes[at + 3]));
    };
    return {word(16), word(20)};
}

TEST_F(ProgramTest, TheWindowOpensWhereAndAsLargeAsItWasLeftAndAStrayPlacementIsIgnoredWithAWarning) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run (make test does)";
    // The file that each run leaves for the next one, so the order of the shots below matters.
    // Later the test overwrites it to play the part of an earlier run.
    const fs::path kept = dir_ / "data" / "window.json";
    // A second of paced frames before the picture: an X server under load answers the
    // full-screen request of a window a few frames after it is shown.
    auto shot = [&](const std::string& flags) {
        const fs::path png = dir_ / "shot.png";
        // Takes away the last picture, so a run that writes none cannot pass on the strength of
        // the one before it.
        fs::remove(png);
        ProgramRun run = Mobtown("--sandbox render --mute --frames 30 --screenshot '" + png.string() + "' " +
                                 flags + " " + DataDir());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return std::make_pair(PngSize(testing::ReadBytes(png)), run.err);
    };
    const auto [first, firstLog] = shot("");
    EXPECT_EQ(first, std::make_pair(540, 960)) << "the first size";

    // Full screen, and still full screen the next time without the flag.
    const auto [full, fullLog] = shot("--fullscreen");
    // The size of the test's screen is not known here, so the check asks only for more than the
    // window's first width.
    EXPECT_GT(full.first, 540) << "the screen's width";
    EXPECT_NE(testing::ReadBytes(kept).find("\"fullscreen\": true"), std::string::npos)
        << testing::ReadBytes(kept);
    EXPECT_EQ(shot("").first, full);

    // A kept size is taken back; one off every display is not.
    testing::WriteBytes(kept, R"({"x": 20, "y": 30, "width": 600, "height": 700, "fullscreen": false})");
    EXPECT_EQ(shot("").first, std::make_pair(600, 700));
    testing::WriteBytes(kept, R"({"x": 90000, "y": 30, "width": 600, "height": 700, "fullscreen": false})");
    const auto [stray, strayLog] = shot("");
    // Only the x position is out of reach, yet the kept 600 x 700 is dropped with it and the
    // window opens at its first size again.
    EXPECT_EQ(stray, std::make_pair(540, 960));
    EXPECT_NE(strayLog.find("off every display"), std::string::npos) << strayLog;
}

}  // namespace
}  // namespace mobtown
