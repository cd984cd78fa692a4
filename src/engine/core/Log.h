// The engine log: three levels and one switch. Messages use "{0}"-style formatting (fmt).
// A line written again within ten seconds is counted instead of written; the count comes out
// with the line's next appearance after that ("… 3,412 more times in the last 10 s: ...") or
// when the log is flushed, so that a fault hit in a tight loop cannot fill the disk.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace mobtown {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Turns the whole log on or off (the round controller's switch). On by default.
    static void SetEnabled(bool on);
    static bool Enabled();
    /// Replaces where lines go (stderr by default); an empty sink restores the default.
    static void SetSink(Sink sink);

    static void Write(LogLevel level, std::string_view message);
    /// Writes the counts of lines held back as repeats (at the end of a run).
    static void FlushRepeats();
    /// How long a repeated line is held back, in seconds.
    static constexpr double kRepeatWindow = 10.0;
    /// Replaces the clock the repeats are timed by (seconds); an empty one restores the real one.
    static void SetClockForTests(std::function<double()> seconds);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled()) WriteFormatted(LogLevel::Info, f, fmt::make_format_args(args...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled()) WriteFormatted(LogLevel::Warning, f, fmt::make_format_args(args...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        if (Enabled()) WriteFormatted(LogLevel::Error, f, fmt::make_format_args(args...));
    }
    /// Formats into a buffer kept from line to line, so a line logged in play (a field refilled,
    /// say) costs no allocation once the buffer has grown to the longest line, nor once its text
    /// has been written before.
    static void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);
};

/// Test helper: captures log lines while alive, restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& Text() const { return text_; }
    bool Contains(std::string_view s) const { return text_.find(s) != std::string::npos; }
    /// Forgets the lines so far, and the repeats held back, so the next line shows again.
    void Clear();

private:
    std::string text_;
    bool wasEnabled_;
};

}  // namespace mobtown
