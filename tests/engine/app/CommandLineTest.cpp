// The command line: good lines, unknown flags and bad values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace mobtown {
namespace {

using Args = std::vector<std::string>;

// Each row pairs a line with a predicate over the options it yields, because the rows look at
// different fields. A row is parsed by itself, so nothing set by one row reaches the next. The two
// empty rows pin the defaults: windowed, not full screen, no frame limit, no seed, and the demo
// host.
TEST(CommandLine, GoodLinesSetTheirOptions) {
    struct Case {
        Args args;
        std::function<bool(const AppOptions&)> holds;
    };
    // Values may follow a flag as the next word or after an equals sign. A seed of 0 must stay
    // distinct from no seed at all, and 18446744073709551615, which is 2^64 - 1, must fit without
    // loss. When a flag is repeated the last value wins, so 4 then 9 gives 9. The sub-command may
    // stand before or after the flags.
    const Case cases[] = {
        {{},
         [](const AppOptions& o) { return !o.headless && !o.frames && !o.seed && o.host == HostMode::Demo; }},
        {{"--headless", "--frames", "300"},
         [](const AppOptions& o) { return o.headless && o.frames == 300; }},
        {{"--frames=12"}, [](const AppOptions& o) { return o.frames == 12; }},
        {{"--seed", "0"}, [](const AppOptions& o) { return o.seed == 0u; }},
        {{"--seed", "18446744073709551615"},
         [](const AppOptions& o) { return o.seed == 18446744073709551615u; }},
        {{"--data-dir", "/tmp/x y"}, [](const AppOptions& o) { return o.dataDir == "/tmp/x y"; }},
        {{"--headless", "--autoplay", "--rounds", "3", "--report", "r.json"},
         [](const AppOptions& o) { return o.autoplay && o.rounds == 3 && o.report == "r.json"; }},
        {{"--host", "none"}, [](const AppOptions& o) { return o.host == HostMode::None; }},
        {{"--host", "demo"}, [](const AppOptions& o) { return o.host == HostMode::Demo; }},
        {{"--quality", "0"}, [](const AppOptions& o) { return o.quality == 0; }},
        {{"--quality", "300"}, [](const AppOptions& o) { return o.quality == 300; }},
        {{"--physics", "crowd"}, [](const AppOptions& o) { return o.physics == "crowd"; }},
        {{"--physics=box2d"}, [](const AppOptions& o) { return o.physics == "box2d"; }},
        {{"check-data"}, [](const AppOptions& o) { return o.checkData; }},
        {{"--data-dir", "d", "check-data"},
         [](const AppOptions& o) { return o.checkData && o.dataDir == "d"; }},
        {{"--sandbox", "render"}, [](const AppOptions& o) { return o.sandbox == "render"; }},
        {{"check-data", "--assets", "/tmp/candidate"},
         [](const AppOptions& o) { return o.checkData && o.assets == "/tmp/candidate"; }},
        {{"--screenshot", "a.png", "--frames", "5"},
         [](const AppOptions& o) { return o.screenshot == "a.png"; }},
        {{"--frames", "4", "--frames", "9"}, [](const AppOptions& o) { return o.frames == 9; }},
        {{"--help"}, [](const AppOptions& o) { return o.help; }},
        {{"--mute"}, [](const AppOptions& o) { return o.mute && !o.noMusic; }},
        {{"--no-music"}, [](const AppOptions& o) { return o.noMusic && !o.mute; }},
        {{"-h"}, [](const AppOptions& o) { return o.help; }},
        {{"--fullscreen"}, [](const AppOptions& o) { return o.fullscreen && !o.headless; }},
        {{}, [](const AppOptions& o) { return !o.fullscreen; }},
    };
    for (const Case& c : cases) {
        // The predicates cannot be printed, so the arguments as text are what tells a reader which
        // row failed.
        std::string line = testing::PrintToString(c.args);
        ParsedCommandLine parsed = ParseCommandLine(c.args);
        EXPECT_TRUE(parsed.ok()) << line << ": " << parsed.error;
        EXPECT_TRUE(c.holds(parsed.options)) << line;
    }
}

// Each row lists fragments that the error must contain, not the full sentence, so the wording
// around them can change. A value that was refused is expected in single quotes, which also shows
// that the parser read it as the value of that flag.
TEST(CommandLine, BadLinesAreErrorsNamingTheFlagAndTheValue) {
    struct Case {
        Args args;
        std::vector<std::string> mentions;
    };
    // A word such as --headless after --frames is taken as the next flag, so the value counts as
    // missing, while -5 is taken as a value and refused. An empty value counts as missing too.
    // 18446744073709551616 is one more than 64 bits hold and must be an error, not wrap round to
    // 0. The rows that join good flags check the combinations: a screenshot needs --frames and
    // cannot go with --headless, and neither can --fullscreen.
    const Case cases[] = {
        {{"--fast"}, {"unknown flag", "--fast"}},
        {{"-x"}, {"unknown flag", "-x"}},
        {{"play"}, {"unexpected argument", "play"}},
        {{"--frames"}, {"--frames", "needs a value"}},
        {{"--frames", "--headless"}, {"--frames", "needs a value"}},
        {{"--frames="}, {"--frames", "needs a value"}},
        {{"--frames", "0"}, {"--frames", "'0'"}},
        {{"--frames", "-5"}, {"--frames", "'-5'"}},
        {{"--frames", "30x"}, {"--frames", "'30x'"}},
        {{"--frames", "99999999999999999999"}, {"--frames", "'99999999999999999999'"}},
        {{"--rounds", "0"}, {"--rounds", "'0'"}},
        {{"--seed", "-1"}, {"--seed", "'-1'"}},
        {{"--seed", "18446744073709551616"}, {"--seed", "'18446744073709551616'"}},
        {{"--seed", "+3"}, {"--seed", "'+3'"}},
        {{"--quality", "150"}, {"--quality", "'150'", "0, 100, 200, 300"}},
        {{"--quality", "high"}, {"--quality", "'high'"}},
        {{"--physics", "bullet"}, {"--physics", "'bullet'", "box2d or crowd"}},
        {{"--host", "phone"}, {"--host", "'phone'", "none or demo"}},
        {{"--data-dir"}, {"--data-dir", "needs a value"}},
        {{"--data-dir", ""}, {"--data-dir", "needs a value"}},
        {{"--report", "", "--headless"}, {"--report", "needs a value"}},
        {{"--assets="}, {"--assets", "needs a value"}},
        {{"--screenshot", "", "--frames", "2"}, {"--screenshot", "needs a value"}},
        {{"--headless=yes"}, {"--headless", "takes no value", "'yes'"}},
        {{"--mute=1"}, {"--mute", "takes no value", "'1'"}},
        {{"--screenshot", "a.png"}, {"--screenshot", "--frames"}},
        {{"--screenshot", "a.png", "--frames", "2", "--headless"}, {"--screenshot", "--headless"}},
        {{"--fullscreen", "--headless"}, {"--fullscreen", "--headless"}},
        {{"--fullscreen=yes"}, {"--fullscreen", "takes no value", "'yes'"}},
    };
    for (const Case& c : cases) {
        std::string line = testing::PrintToString(c.args);
        ParsedCommandLine parsed = ParseCommandLine(c.args);
        // ASSERT rather than EXPECT: a line that parsed has no error text to search, so the
        // fragment checks after it would only add noise.
        ASSERT_FALSE(parsed.ok()) << line;
        for (const std::string& m : c.mentions)
            EXPECT_NE(parsed.error.find(m), std::string::npos)
                << line << ": '" << parsed.error << "' lacks " << m;
    }
}

TEST(CommandLine, TheUsageNamesEveryFlagAndTheSubCommand) {
    const std::string usage = UsageText();
    // Two entries carry their choices along with the flag, so a change to the hosts or physics
    // backends in the usage text has to be made here too. A new flag needs its own entry, since
    // this list is written by hand.
    for (const char* flag :
         {"--headless", "--frames", "--seed", "--data-dir", "--help", "--autoplay", "--rounds", "--report",
          "--host none|demo", "--quality", "--physics box2d|crowd", "--sandbox", "--screenshot", "--assets",
          "--mute", "--no-music", "--fullscreen", "check-data"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, ArgvSkipsTheProgramName) {
    // The count of 4 includes the program's name. If it were not skipped, "mobtown" would be
    // refused as an unexpected argument, just as "play" is in the table of bad lines.
    const char* argv[] = {"mobtown", "--headless", "--frames", "7"};
    ParsedCommandLine parsed = ParseCommandLine(4, argv);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 7);
}

}  // namespace
}  // namespace mobtown
