// Any bytes as one data set (or the names file), read and checked as the game and the data check
// read it. The data set's resource path comes from the build (MOBTOWN_FUZZ_DATA_SET).
#include <string_view>

#include "FuzzTarget.h"
#include "engine/core/Log.h"
#include "engine/resources/DataReport.h"
#include "game/round/CheckData.h"

#ifndef MOBTOWN_FUZZ_DATA_SET
#error "MOBTOWN_FUZZ_DATA_SET names the data set, as \"Data/Player\""
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (mobtown::Log::SetEnabled(false), true);
    (void)quiet;
    mobtown::DataReport report;
    mobtown::CheckDataSetText(MOBTOWN_FUZZ_DATA_SET,
                              std::string_view(reinterpret_cast<const char*>(data), size), report);
    return 0;
}
