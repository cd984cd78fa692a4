/*
 * Sends log lines to a sink, or to stderr when none is set, and holds back repeats. WriteFormatted
 * builds the text and hands it to Write, which looks it up among recent lines and calls Emit
 * unless that text is still within its window. The switch, sink, clock and table are shared by the
 * whole process without a lock, so logging has to stay on one thread at a time.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace mobtown {
namespace {
bool gEnabled = true;
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::function<double()>& Clock() {
    static std::function<double()> clock;
    return clock;
}

double Now() {
    // An empty clock tests false, which leaves the steady clock: it does not jump when the system
    // time is changed.
    if (Clock()) return Clock()();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// A line seen lately: when its window began and how often it came again since.
struct Seen {
    // Repeats do not move this, so a line that keeps coming still shows about once per window.
    double since = 0;
    long long repeats = 0;
    // Text alone is the key, so a repeat at another level is counted under the level that opened
    // the window.
    LogLevel level = LogLevel::Info;
};

/// Looks a line up by its text without making a string of it.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// Lines by their text. Bounded: a log of ever new lines forgets the old ones.
std::unordered_map<std::string, Seen, TextHash, std::equal_to<>>& SeenLines() {
    static std::unordered_map<std::string, Seen, TextHash, std::equal_to<>> lines;
    return lines;
}
constexpr size_t kMaxSeenLines = 512;

std::string Grouped(long long n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // For 3412, three digits are left at i = 1, which gives 3,412; i > 0 keeps 341 from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void Emit(LogLevel level, std::string_view message) {
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void EmitRepeats(const std::string& message, const Seen& seen, double now) {
    if (seen.repeats == 0) return;
    // Repeats are counted only inside the window, so a line that returns after 60 s still reports
    // 10 s, while a flush after 4 s reports 4.
    const double span = std::min(now - seen.since, Log::kRepeatWindow);
    Emit(seen.level, fmt::format("… {} more time{} in the last {:.0f} s: {}", Grouped(seen.repeats),
                                 seen.repeats == 1 ? "" : "s", span, message));
}

}  // namespace

void Log::FlushRepeats() {
    const double now = Now();
    for (const auto& [message, seen] : SeenLines()) EmitRepeats(message, seen, now);
    SeenLines().clear();
}

void Log::SetClockForTests(std::function<double()> seconds) {
    Clock() = std::move(seconds);
    // Start times taken from the old clock cannot be compared with the new one.
    SeenLines().clear();
}

void Log::SetEnabled(bool on) { gEnabled = on; }
bool Log::Enabled() { return gEnabled; }
void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Log::Write(LogLevel level, std::string_view message) {
    if (!gEnabled) return;
    const double now = Now();
    auto& lines = SeenLines();
    auto it = lines.find(message);
    if (it != lines.end() && now - it->second.since < kRepeatWindow) {
        ++it->second.repeats;
        return;
    }
    if (it != lines.end()) {
        EmitRepeats(it->first, it->second, now);
        it->second = Seen{now, 0, level};
    } else {
        // The 513th distinct line flushes the table, so held counts are written before they are
        // forgotten.
        if (lines.size() >= kMaxSeenLines) FlushRepeats();
        lines.emplace(std::string(message), Seen{now, 0, level});
    }
    Emit(level, message);
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    static fmt::memory_buffer buffer;
    static bool inUse = false;
    if (inUse) {  // a sink that logs: its line gets a buffer of its own
        Write(level, fmt::vformat(format, args));
        return;
    }
    // Held until Write returns, because the sink may still be reading the view into the buffer.
    inUse = true;
    buffer.clear();
    fmt::vformat_to(fmt::appender(buffer), format, args);
    Write(level, std::string_view(buffer.data(), buffer.size()));
    inUse = false;
}

LogCapture::LogCapture() : wasEnabled_(Log::Enabled()) {
    // Each capture starts with no lines held back, so it sees what its own test logs.
    SeenLines().clear();
    Log::SetEnabled(true);
    Log::SetSink([this](LogLevel level, std::string_view m) {
        text_ += LevelName(level);
        text_ += ": ";
        text_.append(m);
        text_ += '\n';
    });
}

void LogCapture::Clear() {
    text_.clear();
    SeenLines().clear();
}

LogCapture::~LogCapture() {
    SeenLines().clear();
    // The sink holds a pointer to this object, so it has to go before text_ does.
    Log::SetSink({});
    Log::SetEnabled(wasEnabled_);
}

}  // namespace mobtown
