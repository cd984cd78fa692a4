// Text in the game's font: lines broken at '\n' (UTF-8), placed in the rectangle by a nine-way
// alignment, in a colour and a size.
#pragma once

#include <string>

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

    Text() { raycastTarget = false; }  // labels let the pointer through to their button

    /// The width of the widest line, in canvas units.
    float PreferredWidth() const;
    void Populate(UIDrawList& list) const override;
};

}  // namespace mobtown
