// Any bytes as a sound recipe, read and rendered as the data check does.
#include <string_view>

#include "FuzzTarget.h"
#include "engine/core/Log.h"
#include "engine/resources/DataReport.h"
#include "game/round/CheckSounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (mobtown::Log::SetEnabled(false), true);
    (void)quiet;
    mobtown::DataReport report;
    mobtown::CheckSoundRecipeText("fuzzed", std::string_view(reinterpret_cast<const char*>(data), size),
                                  report);
    return 0;
}
