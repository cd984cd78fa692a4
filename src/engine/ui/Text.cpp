#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFont.h"

namespace mobtown {
namespace {

// The next code point of `s` from `i`, moving `i` past it; a broken sequence reads as U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

float LineWidth(const UIFont& font, std::string_view line, float scale) {
    float width = 0;
    for (size_t i = 0; i < line.size();) width += font.GlyphFor(NextCodepoint(line, i)).advance;
    return width * scale;
}

// Calls `each(line, index)` for every line of `text`; returns how many there are.
template <typename F>
int ForEachLine(std::string_view text, F&& each) {
    int index = 0;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        each(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
             index++);
        if (end == std::string_view::npos) return index;
        start = end + 1;
    }
}

}  // namespace

float Text::PreferredWidth() const {
    if (!font || font->pixelHeight() <= 0) return 0;
    const float scale = fontSize / font->pixelHeight();
    float widest = 0;
    ForEachLine(
        text, [&](std::string_view line, int) { widest = std::max(widest, LineWidth(*font, line, scale)); });
    return widest;
}

void Text::BreakLines(float scale, float width) const {
    lines_.clear();
    ForEachLine(text, [&](std::string_view paragraph, int) {
        if (!wrap) return lines_.push_back(paragraph);
        size_t start = 0, lastSpace = std::string_view::npos;
        float run = 0;  // the width from `start` to here
        for (size_t i = 0; i < paragraph.size();) {
            const size_t at = i;
            const uint32_t cp = NextCodepoint(paragraph, i);
            if (cp == ' ') lastSpace = at;
            run += font->GlyphFor(cp).advance * scale;
            if (run > width && lastSpace != std::string_view::npos && lastSpace > start) {
                lines_.push_back(paragraph.substr(start, lastSpace - start));
                start = lastSpace + 1;
                lastSpace = std::string_view::npos;
                run = LineWidth(*font, paragraph.substr(start, i - start), scale);
            }
        }
        lines_.push_back(paragraph.substr(start));
    });
}

void Text::Populate(UIDrawList& list) const {
    if (!font || text.empty() || font->pixelHeight() <= 0) return;
    const float scale = fontSize / font->pixelHeight();
    const Rect r = rectTransform().rect();
    BreakLines(scale, r.width);
    const float lineHeight = font->lineHeight() * scale;
    // The block runs from the first line's ascent down by a line height per line.
    const float blockHeight = lineHeight * float(lines_.size());
    const int column = int(alignment) % 3, row = int(alignment) / 3;
    const float top = row == 0   ? r.y + r.height
                      : row == 1 ? r.y + (r.height + blockHeight) * 0.5f
                                 : r.y + blockHeight;
    float baseline = top - font->ascent() * scale;
    for (std::string_view line : lines_) {
        const float width = LineWidth(*font, line, scale);
        float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - width) * 0.5f : r.x + r.width - width;
        for (size_t i = 0; i < line.size();) {
            const UIFont::Glyph& g = font->GlyphFor(NextCodepoint(line, i));
            if (g.box.width > 0 && g.box.height > 0)
                AddLocalQuad(list, font->texture(),
                             {x + g.box.x * scale, baseline + g.box.y * scale, g.box.width * scale,
                              g.box.height * scale},
                             g.uv);
            x += g.advance * scale;
        }
        baseline -= lineHeight;
    }
}

}  // namespace mobtown
