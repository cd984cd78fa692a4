// Text in the game's font: lines broken at '\n' (UTF-8) and, when wrapping, at spaces to fit the
// rectangle's width; placed in the rectangle by a nine-way alignment, in a colour and a size.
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
    /// Null draws nothing.
    const UIFont* font = nullptr;
    /// Glyph height in canvas units.
    float fontSize = 28.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    /// Breaks lines at spaces so they fit the width; a word wider than the rectangle keeps a line
    /// of its own and runs over.
    bool wrap = false;

    Text() { raycastTarget = false; }  // labels let the pointer through to their button

    /// The width of the widest line before wrapping, in canvas units.
    float PreferredWidth() const;
    void Populate(UIDrawList& list) const override;

private:
    // The lines drawn, into lines_ (kept for its capacity).
    void BreakLines(float scale, float width) const;
    mutable std::vector<std::string_view> lines_;
};

}  // namespace mobtown
