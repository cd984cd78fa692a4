// The glyphs a UI text is drawn with. The engine's glyph atlases provide them (the app hands the
// game's font over as the default font); tests use a font of their own making.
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

    /// The same font with its glyphs made for `pixels` screen pixels of height, so that text is
    /// crisp at every size of the window; a font of one size answers itself.
    virtual const UIFont& ForPixelHeight(float pixels) const { return *this; }

    /// The font of texts that name none (null: they draw nothing). Set by the app; not owned.
    static const UIFont* Default() { return default_; }
    static void SetDefault(const UIFont* font) { default_ = font; }

private:
    static inline const UIFont* default_ = nullptr;
};

}  // namespace mobtown
