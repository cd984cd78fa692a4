#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFont.h"

namespace mobtown {
namespace {

// How far an italic glyph's top leans right, as a fraction of its height.
constexpr float kItalicSlant = 0.21f;

// The glyphs of a piece of text one by one, the italic tags read (and not shown) when `rich`.
struct GlyphWalk {
    std::string_view s;
    bool rich;
    bool italic = false;
    size_t i = 0;

    // The next code point to show, or false at the end.
    bool Next(uint32_t& cp) {
        while (i < s.size()) {
            if (rich && s[i] == '<') {
                if (s.substr(i, 3) == "<i>") {
                    italic = true;
                    i += 3;
                    continue;
                }
                if (s.substr(i, 4) == "</i>") {
                    italic = false;
                    i += 4;
                    continue;
                }
            }
            cp = NextCodepoint(s, i);
            return true;
        }
        return false;
    }
};

float LineWidth(const UIFont& font, std::string_view line, float scale, bool rich) {
    float width = 0;
    GlyphWalk walk{line, rich};
    for (uint32_t cp; walk.Next(cp);) width += font.GlyphFor(cp).advance;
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

const UIFont* Text::ResolvedFont() const {
    const UIFont* base = font ? font : UIFont::Default();
    if (!base) return nullptr;
    // Screen pixels per canvas unit along the text's height.
    return &base->ForPixelHeight(fontSize * ToScreen().y.Length());
}

float Text::PreferredWidth() const {
    const UIFont* f = ResolvedFont();
    if (!f || f->pixelHeight() <= 0) return 0;
    const float scale = fontSize / f->pixelHeight();
    float widest = 0;
    ForEachLine(text, [&](std::string_view line, int) {
        widest = std::max(widest, LineWidth(*f, line, scale, richText));
    });
    return widest;
}

void Text::BreakLines(const UIFont& f, float scale, float width) const {
    lines_.clear();
    ForEachLine(text, [&](std::string_view paragraph, int) {
        if (!wrap) return lines_.push_back(paragraph);
        size_t start = 0, lastSpace = std::string_view::npos;
        float run = 0;  // the width from `start` to here
        GlyphWalk walk{paragraph, richText};
        for (uint32_t cp; walk.Next(cp);) {
            if (cp == ' ') lastSpace = walk.i - 1;  // a space is one byte
            run += f.GlyphFor(cp).advance * scale;
            if (run > width && lastSpace != std::string_view::npos && lastSpace > start) {
                lines_.push_back(paragraph.substr(start, lastSpace - start));
                start = lastSpace + 1;
                lastSpace = std::string_view::npos;
                run = LineWidth(f, paragraph.substr(start, walk.i - start), scale, richText);
            }
        }
        lines_.push_back(paragraph.substr(start));
    });
}

void Text::Populate(UIDrawList& list) const {
    const UIFont* f = ResolvedFont();
    if (!f || text.empty() || f->pixelHeight() <= 0) return;
    const float scale = fontSize / f->pixelHeight();
    const Rect r = rectTransform().rect();
    BreakLines(*f, scale, r.width);
    const float lineHeight = f->lineHeight() * scale;
    // The block runs from the first line's ascent down by a line height per line.
    const float blockHeight = lineHeight * float(lines_.size());
    const int column = int(alignment) % 3, row = int(alignment) / 3;
    const float top = row == 0   ? r.y + r.height
                      : row == 1 ? r.y + (r.height + blockHeight) * 0.5f
                                 : r.y + blockHeight;
    // Upright text puts each glyph on whole screen pixels, where the font's texels lie.
    const UIToScreen toScreen = ToScreen();
    const bool upright =
        std::fabs(toScreen.x.y) < 1e-4f && std::fabs(toScreen.y.x) < 1e-4f && toScreen.x.x > 0;
    float baseline = top - f->ascent() * scale;
    bool italic = false;  // a slant goes on across wrapped lines
    for (std::string_view line : lines_) {
        const float width = LineWidth(*f, line, scale, richText);
        float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - width) * 0.5f : r.x + r.width - width;
        GlyphWalk walk{line, richText, italic};
        for (uint32_t cp; walk.Next(cp);) {
            const UIFont::Glyph& g = f->GlyphFor(cp);
            if (g.box.width > 0 && g.box.height > 0) {
                const float x0 = x + g.box.x * scale, y0 = baseline + g.box.y * scale;
                const float x1 = x0 + g.box.width * scale, y1 = y0 + g.box.height * scale;
                // The slant turns about the baseline, so slanted letters keep their places.
                const float lean = walk.italic ? kItalicSlant : 0.0f;
                const float low = (y0 - baseline) * lean, high = (y1 - baseline) * lean;
                const Vec2 corners[4] = {{x0 + low, y0}, {x0 + high, y1}, {x1 + high, y1}, {x1 + low, y0}};
                Vec2 shift;
                if (upright) {
                    const Vec2 at = toScreen({x0, y0});
                    shift = {std::round(at.x) - at.x, std::round(at.y) - at.y};
                }
                AddLocalQuad(list, toScreen, f->texture(), corners, g.uv, shift);
            }
            x += g.advance * scale;
        }
        italic = walk.italic;
        baseline -= lineHeight;
    }
}

}  // namespace mobtown
