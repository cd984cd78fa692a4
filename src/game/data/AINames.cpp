// Splitting the opponent names file into names.
#include "game/data/AINames.h"

namespace mobtown {

std::vector<std::string> ParseNames(std::string_view bytes) {
    std::vector<std::string> names;
    size_t i = 0;
    while (i < bytes.size()) {
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x20) ++i;
        if (i >= bytes.size()) break;
        size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = bytes.size();
        names.emplace_back(bytes.substr(i, end - i));
        // Stops on the line break itself, which the skip loop eats on the next pass:
        // "Ann\r\n\r\nBob" gives Ann and Bob, and breaks at the end give nothing.
        i = end;
    }
    return names;
}

}  // namespace mobtown
