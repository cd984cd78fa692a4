// Text in the game's font: lines broken at '\n' (UTF-8) and, when wrapping, at spaces to fit the
// rectangle's width; placed in the rectangle by a nine-way alignment, in a colour and a size.
// With rich text, <i>…</i> slants what it encloses (the HUD's numbers); other tags show as typed.
// Glyphs come from the font made for the text's size on screen and sit on whole pixels, so text
// stays crisp at every window size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace mobtown {

class UIFont;

/// Where the block of lines sits in the rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    /// Null: the default font (UIFont::Default); with neither, nothing is drawn.
    const UIFont* font = nullptr;
    /// Glyph height in canvas units.
    float fontSize = 28.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    /// Breaks lines at spaces so they fit the width; a word wider than the rectangle keeps a line
    /// of its own and runs over.
    bool wrap = false;
    /// Reads <i> and </i> as italic on and off. Turn it off for text the player typed (names).
    bool richText = true;

    Text() { raycastTarget = false; }  // labels let the pointer through to their button

    /// The width of the widest line before wrapping, in canvas units.
    float PreferredWidth() const;
    void Populate(UIDrawList& list) const override;

    /// The font the text is drawn in now: its font or the default, made for its size on screen.
    const UIFont* ResolvedFont() const;

private:
    // The lines drawn, into lines_ (kept for its capacity).
    void BreakLines(const UIFont& font, float scale, float width) const;
    mutable std::vector<std::string_view> lines_;
};

}  // namespace mobtown
