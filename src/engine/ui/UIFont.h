// The glyphs a UI text is drawn with. The engine's text atlas provides them in the window (the
// app hands one over); tests use a font of their own making.
#pragma once

#include <cstdint>

#include "engine/ui/Rect.h"

namespace mobtown {

class Texture;

class UIFont {
public:
    struct Glyph {
        Rect box;       ///< from the pen on the baseline, in pixels at pixelHeight(), y up
        Rect uv;        ///< in the font's texture
        float advance;  ///< pen move after the glyph, in pixels at pixelHeight()
    };

    virtual ~UIFont() = default;
    /// The size the metrics are given for; text of another size scales them.
    virtual float pixelHeight() const = 0;
    /// From the baseline up to the top of the tallest letters, and from baseline to baseline.
    virtual float ascent() const = 0;
    virtual float lineHeight() const = 0;
    /// The glyph of a Unicode code point (a replacement one for those the font lacks).
    virtual const Glyph& GlyphFor(uint32_t codepoint) const = 0;
    virtual const Texture* texture() const = 0;
};

}  // namespace mobtown
