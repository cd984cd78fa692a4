/*
 * Reports a broken invariant in a way fixed at compile time: print to stderr and abort, or log and
 * let the caller go on.
 */
#include "engine/core/Check.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace mobtown {

bool CheckFailed(const char* condition, const char* file, int line, const std::string& message) {
    if constexpr (kChecksAreFatal) {
        std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", file, line, condition, message.c_str());
        // abort() need not flush stdio buffers, so the message is pushed out first.
        std::fflush(stderr);
        std::abort();
    }
    Log::Error("{0}:{1}: check failed: {2}: {3}", file, line, condition, message);
    return false;
}

}  // namespace mobtown
