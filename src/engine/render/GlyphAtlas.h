// The glyphs of the game's font baked at one pixel height for the UI: Latin (with its accented
// and extended letters), Greek, Cyrillic and the common punctuation, so that the names players
// type show as typed. A code point the font lacks draws as the replacement glyph.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace mobtown {

class GlyphAtlas {
public:
    struct Glyph {
        float x0, y0, x1, y1;  ///< the box from the pen on the baseline, pixels, y up
        float u0, v0, u1, v1;  ///< in the texture (v up)
        float advance;         ///< pen move, pixels
    };

    /// Bakes the glyphs of the font file at `pixelHeight` (1 to 256). Null with a one-line error
    /// naming the file when it cannot be read or is not a font.
    static std::unique_ptr<GlyphAtlas> Load(const std::string& fontPath, float pixelHeight,
                                            std::string* error);

    float pixelHeight() const { return pixelHeight_; }
    /// Baseline to the top of the tallest letters, and baseline to baseline, in pixels.
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    /// The glyph of a code point; the replacement glyph (U+FFFD, else '?') for one not baked.
    const Glyph& GlyphFor(uint32_t codepoint) const { return glyphs_[IndexOf(codepoint)]; }
    bool Has(uint32_t codepoint) const;
    /// The glyphs by number, 0 to glyphCount() - 1; IndexOf gives the replacement's for one not baked.
    size_t glyphCount() const { return glyphs_.size(); }
    const Glyph& GlyphAt(size_t index) const { return glyphs_[index]; }
    size_t IndexOf(uint32_t codepoint) const;
    /// White texels whose alpha is the coverage.
    const Texture& texture() const { return *texture_; }

private:
    GlyphAtlas() = default;
    std::vector<uint32_t> codepoints_;  // sorted
    std::vector<Glyph> glyphs_;         // parallel to codepoints_
    size_t replacement_ = 0;
    std::unique_ptr<Texture> texture_;
    float pixelHeight_ = 0, ascent_ = 0, lineHeight_ = 0;
};

}  // namespace mobtown
