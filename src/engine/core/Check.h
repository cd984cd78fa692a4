// Checks of our own invariants: a broken one is a bug in the game or the engine, not bad input.
#pragma once

#include <fmt/format.h>

#include <string>

namespace mobtown {

/// True when a failed check stops the program: debug and sanitizer builds (MOBTOWN_FATAL_CHECKS).
/// Elsewhere a failed check logs one error naming the place and the caller takes its fallback.
#ifdef MOBTOWN_FATAL_CHECKS
inline constexpr bool kChecksAreFatal = true;
#else
inline constexpr bool kChecksAreFatal = false;
#endif

/// Reports a failed check; aborts when checks are fatal, else returns false for the caller's fallback.
bool CheckFailed(const char* condition, const char* file, int line, const std::string& message);

}  // namespace mobtown

/// `if (!MOBTOWN_CHECK(groupId < kGroups, "group {0} out of range", groupId)) return;`
/// The message is formatted only when the check fails.
#define MOBTOWN_CHECK(condition, ...) \
    (static_cast<bool>(condition) ||  \
     ::mobtown::CheckFailed(#condition, __FILE__, __LINE__, ::fmt::format(__VA_ARGS__)))
