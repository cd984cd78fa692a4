// The opponent names file: one name per line (CR, LF or CR LF), UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mobtown {

/// Splits the bytes of a names file into names, in file order. Control bytes (below 0x20) at the
/// start of a line are skipped, so blank lines and line-break pairs give no entry; the name runs
/// to the next CR or LF. No entry is ever empty.
std::vector<std::string> ParseNames(std::string_view bytes);

}  // namespace mobtown
