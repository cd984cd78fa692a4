// UTF-8 read as code points and code points written as UTF-8: typed text, names, labels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mobtown {

/// The replacement character: what a broken sequence reads as.
inline constexpr uint32_t kReplacementCodepoint = 0xFFFD;

/// The code point of `s` at `i` (which must be inside `s`), moving `i` past it; a broken
/// sequence reads as U+FFFD and `i` moves past the bytes that were read.
inline uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return kReplacementCodepoint;
    uint32_t cp = lead & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kReplacementCodepoint;
        cp = (cp << 6) | (byte(i++) & 0x3Fu);
    }
    return cp;
}

/// Strictly reads the code point of `s` at `i` into `cp` and moves `i` past it; false, with `i`
/// unmoved, on a broken or cut-off sequence. For text that must be refused rather than shown.
inline bool TryNextCodepoint(std::string_view s, size_t& i, uint32_t& cp) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || i + length > s.size()) return false;
    uint32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        value = (value << 6) | (byte(i + k) & 0x3Fu);
    }
    cp = value;
    i += length;
    return true;
}

/// Appends `cp` to `out` as UTF-8.
inline void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

/// Where the last code point of `s` starts (0 for an empty text).
inline size_t LastCodepointStart(std::string_view s) {
    size_t i = s.size();
    while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i;
    return i > 0 ? i - 1 : 0;
}

}  // namespace mobtown
