#include "engine/core/Log.h"

#include <cstdio>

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
}  // namespace

void Log::SetEnabled(bool on) { gEnabled = on; }
bool Log::Enabled() { return gEnabled; }
void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Log::Write(LogLevel level, std::string_view message) {
    if (!gEnabled) return;
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

LogCapture::LogCapture() : wasEnabled_(Log::Enabled()) {
    Log::SetEnabled(true);
    Log::SetSink([this](LogLevel level, std::string_view m) {
        text_ += LevelName(level);
        text_ += ": ";
        text_.append(m);
        text_ += '\n';
    });
}

LogCapture::~LogCapture() {
    Log::SetSink({});
    Log::SetEnabled(wasEnabled_);
}

}  // namespace mobtown
