// Any bytes as a command line: words separated by NUL or newline bytes, as a shell hands them over.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "engine/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size && args.size() <= 64; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n')
            args.emplace_back();
        else
            args.back() += c;
    }
    if (args.back().empty()) args.pop_back();
    mobtown::ParseCommandLine(args);
    return 0;
}
