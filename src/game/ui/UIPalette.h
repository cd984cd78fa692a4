// The UI's one look: bright, flat colours. The hues that tell crowds, ranks or states apart are
// chosen to stay apart for colour-blind eyes too (orange, sky blue, bluish green, yellow, blue,
// vermilion, reddish purple), and every view puts a shape or a word beside them as well.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace mobtown::UIPalette {

constexpr Color Hex(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            a};
}

inline constexpr Color Orange = Hex(0xE69F00);
inline constexpr Color SkyBlue = Hex(0x56B4E9);
inline constexpr Color BluishGreen = Hex(0x009E73);
inline constexpr Color Yellow = Hex(0xF0E442);
inline constexpr Color Blue = Hex(0x0072B2);
inline constexpr Color Vermilion = Hex(0xD55E00);
inline constexpr Color ReddishPurple = Hex(0xCC79A7);

/// The hues that tell things apart, in the order they are handed out.
inline constexpr std::array<Color, 7> Distinct = {Blue,    Orange,        BluishGreen, Vermilion,
                                                  SkyBlue, ReddishPurple, Yellow};

/// Surfaces and text.
inline constexpr Color Ink = Hex(0x23262E);          ///< text on light surfaces
inline constexpr Color Paper = Hex(0xFFFFFF);        ///< text on dark or coloured surfaces
inline constexpr Color Panel = Hex(0xFDF8EE);        ///< pop-up and card faces
inline constexpr Color PanelEdge = Hex(0xE4D9C3);    ///< their rims
inline constexpr Color Backdrop = Hex(0x2B3A55);     ///< behind full-screen views
inline constexpr Color Shade = Hex(0x000000, 0.5f);  ///< dims what lies under a pop-up
inline constexpr Color Gold = Hex(0xF5B400);         ///< coins and first place
inline constexpr Color GoldDeep = Hex(0xC77F00);
inline constexpr Color Silver = Hex(0xC9D1DC);
inline constexpr Color Accept = BluishGreen;  ///< the button that goes on (with a tick or "OK")
inline constexpr Color Decline = Vermilion;   ///< the button that stops (with a cross or "No")
inline constexpr Color Neutral = SkyBlue;

}  // namespace mobtown::UIPalette
