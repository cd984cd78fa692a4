// Parsing and checking the command line.
#include "engine/app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

#include "engine/physics/PhysicsWorld.h"

namespace mobtown {
namespace {

// Reads a whole decimal number; "", "12x", "-3" (for unsigned) and overflow fail.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty() || text[0] == '+') return false;
    const char* end = text.data() + text.size();
    // For "12x" this succeeds but stops at the x, so only the ptr == end test below rejects it.
    // Overflow comes back as an error code, and a minus sign is accepted for signed types only.
    // Leading spaces fail too.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Walks the words once from left to right, filling result_ until the first error. Meant for a
// single Run: result_ is not cleared between runs.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    ParsedCommandLine Run() {
        // index_ is a member, not a local, because Value moves it on when a flag takes the next
        // word as its value.
        for (index_ = 0; index_ < args_.size() && result_.ok(); ++index_) Parse(args_[index_]);
        // Waits until all words are read, so the order of the flags does not matter.
        if (result_.ok()) CheckCombinations();
        // After an error the options hold whatever was read before it, so callers must test ok()
        // first.
        return result_;
    }

private:
    void Fail(std::string message) {
        // The first error is kept and later ones are dropped, so the user sees the cause and not
        // what followed from it.
        if (result_.ok()) result_.error = std::move(message);
    }

    // The flag's value: after '=' or the next argument. Fails (and returns none) when missing.
    std::optional<std::string> Value(const std::string& flag, const std::optional<std::string>& inline_) {
        // "--report=" arrives here as a present but empty value and fails; it does not go on to
        // take the next word.
        if (inline_) {
            if (inline_->empty()) Fail(fmt::format("{} needs a value", flag));
            return inline_->empty() ? std::nullopt : inline_;
        }
        // An empty word (`--data-dir ""`) is no value either: it would quietly mean the default.
        if (index_ + 1 >= args_.size() || args_[index_ + 1].empty() ||
            args_[index_ + 1].rfind("--", 0) == 0) {
            // A next word that starts with "--" counts as a flag, so "--report --mute" fails and
            // does not name a file "--mute". Such a value can still be given after '='. A single
            // dash passes, so "--frames -5" gets Number's fuller message.
            Fail(fmt::format("{} needs a value", flag));
            return std::nullopt;
        }
        // Steps onto the value, and the loop in Run then steps past it. With "--frames 10" at 0
        // and 1, index_ becomes 1 here and 2 for the next Parse.
        return args_[++index_];
    }

    // The upper limit is that of T: a number too big for it fails in ParseNumber with the same
    // message as one below the minimum. None means Fail has already been called, so callers need
    // no else branch.
    template <typename T>
    std::optional<T> Number(const std::string& flag, const std::optional<std::string>& inline_, T minimum,
                            const char* what) {
        auto text = Value(flag, inline_);
        if (!text) return std::nullopt;
        T n{};
        if (!ParseNumber(*text, n) || n < minimum) {
            Fail(fmt::format("{} wants {}, not '{}'", flag, what, *text));
            return std::nullopt;
        }
        return n;
    }

    void Parse(const std::string& arg) {
        AppOptions& o = result_.options;
        std::string flag = arg;
        std::optional<std::string> inline_;
        // Only words starting with "--" are split, and at the first '=': "--data-dir=/a=b" gives
        // the value "/a=b". "-h=1" stays whole and ends as an unknown flag.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            flag = arg.substr(0, eq);
            inline_ = arg.substr(eq + 1);
        }
        auto noValue = [&] {
            // The caller still sets its option after this, which does no harm: the error ends the
            // loop in Run.
            if (inline_) Fail(fmt::format("{} takes no value, not '{}'", flag, *inline_));
        };

        if (flag == "--help" || flag == "-h") {
            noValue();
            // Parsing goes on after this, so "--help" followed by an unknown flag is still an
            // error.
            o.help = true;
        } else if (flag == "--headless") {
            noValue();
            o.headless = true;
        } else if (flag == "--mute") {
            noValue();
            o.mute = true;
        } else if (flag == "--no-music") {
            noValue();
            o.noMusic = true;
        } else if (flag == "--fullscreen") {
            noValue();
            o.fullscreen = true;
        } else if (flag == "--autoplay") {
            noValue();
            o.autoplay = true;
        } else if (flag == "--frames") {
            // A repeated flag overwrites the earlier value: "--frames 5 --frames 9" runs 9 frames.
            if (auto n = Number<int64_t>(flag, inline_, 1, "a whole number of frames of at least 1"))
                o.frames = n;
        } else if (flag == "--rounds") {
            if (auto n = Number<int>(flag, inline_, 1, "a whole number of rounds of at least 1"))
                o.rounds = n;
        } else if (flag == "--seed") {
            if (auto n = Number<uint64_t>(flag, inline_, 0, "a whole number from 0 to 18446744073709551615"))
                o.seed = n;
        } else if (flag == "--quality") {
            // Number only rules out text and negatives. A value such as 50 passes it and is caught
            // by the list of tiers below.
            auto n = Number<int>(flag, inline_, 0, "one of 0, 100, 200, 300");
            if (n && *n != 0 && *n != 100 && *n != 200 && *n != 300)
                Fail(fmt::format("--quality wants one of 0, 100, 200, 300, not '{}'", *n));
            else if (n)
                o.quality = n;
        } else if (flag == "--physics") {
            // Filled in only to test the name. The option keeps the text, and App::Run parses it
            // again.
            PhysicsBackendKind kind;
            auto v = Value(flag, inline_);
            if (v && PhysicsWorld::ParseBackendName(*v, kind))
                o.physics = v;
            else if (v)
                Fail(fmt::format("--physics wants box2d or crowd, not '{}'", *v));
        } else if (flag == "--host") {
            auto v = Value(flag, inline_);
            // When the value is missing, Value has already failed, so the last branch needs a
            // value to complain about.
            if (v && *v == "none")
                o.host = HostMode::None;
            else if (v && *v == "demo")
                o.host = HostMode::Demo;
            else if (v)
                Fail(fmt::format("--host wants none or demo, not '{}'", *v));
        } else if (flag == "--data-dir") {
            if (auto v = Value(flag, inline_)) o.dataDir = v;
        } else if (flag == "--assets") {
            if (auto v = Value(flag, inline_)) o.assets = v;
        } else if (flag == "--report") {
            if (auto v = Value(flag, inline_)) o.report = v;
        } else if (flag == "--sandbox") {
            // Any name is taken here. App::Run looks it up among the registered scenes and reports
            // an unknown one.
            if (auto v = Value(flag, inline_)) o.sandbox = v;
        } else if (flag == "--screenshot") {
            if (auto v = Value(flag, inline_)) o.screenshot = v;
        } else if (arg == "check-data")
            o.checkData = true;
        else if (arg.rfind('-', 0) == 0)
            Fail(fmt::format("unknown flag '{}'", arg));
        else
            Fail(fmt::format("unexpected argument '{}'", arg));
    }

    void CheckCombinations() {
        const AppOptions& o = result_.options;
        // Tested before the missing --frames, so a headless run with --screenshot is told of the
        // conflict that adding --frames would not solve.
        if (o.screenshot && o.headless)
            Fail("--screenshot draws the frame in a window and cannot be used with --headless");
        else if (o.fullscreen && o.headless)
            Fail("--fullscreen is for the window and cannot be used with --headless");
        else if (o.screenshot && !o.frames)
            Fail("--screenshot needs --frames N: the picture is taken of frame N");
    }

    // A reference, so the caller's list must outlive the parser.
    const std::vector<std::string>& args_;
    size_t index_ = 0;
    ParsedCommandLine result_;
};

}  // namespace

// The parser is a temporary, but Run returns its result by value, so nothing refers back to it or
// to args.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) { return Parser(args).Run(); }

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseCommandLine(args);
}

// Written by hand, so a flag or default changed in the code must be changed here too. The text
// ends in a newline, which App.cpp's Help counts on when it adds the list of sandboxes after a
// blank line.
std::string UsageText() {
    return R"(usage:
  mobtown [options]                        play in a window
  mobtown --headless [options]             run the same game without a window
  mobtown check-data [options]             validate every asset; non-zero exit with messages

options:
  --headless          no window: frames advance by exactly 1/30 s and nothing is drawn
  --frames N          stop after N frames (N >= 1); else run until the game quits
  --autoplay          the autopilot plays the player's crowd and answers every screen
  --rounds N          with --autoplay: stop after N rounds (N >= 1)
  --seed S            seed of the game's rules (0 .. 2^64-1; headless default 1)
  --report FILE       write a report of the run to FILE (JSON)
  --data-dir DIR      where the settings and logs are kept
                      (default $XDG_DATA_HOME/mobtown, else ~/.local/share/mobtown)
  --assets DIR        read the game's data from DIR, laid out like the shipped assets
                      folder (Data/...); check-data checks that folder
  --host none|demo    the phone host's desktop stand-in (demo, the default) or none
  --quality Q         device tier: 0, 100, 200 or 300
  --physics box2d|crowd  the physics backend (default: MOBTOWN_PHYSICS's, else box2d)
  --sandbox NAME      open a named sandbox scene instead of the game
  --screenshot FILE   with --frames N: write frame N as a PNG and exit (needs a window;
                      every frame then steps 1/30 s, so frame N is the moment a headless
                      run reaches at frame N)
  --fullscreen        open the window full screen (F11 switches in a window)
  --mute              no sound at all (the game's sound switches stay as they are)
  --no-music          effects without the music
  --help              this text
)";
}

}  // namespace mobtown
