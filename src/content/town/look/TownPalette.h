// The town's colours: bright, a little soft, chosen to read from the high camera. Colourings that
// vary along a street come in short lists picked by a variant number.
#pragma once

#include <span>

#include "engine/core/Math.h"

namespace mobtown::content::palette {

// Channels run from 0 to 1. The three grounds are the variants of Ground, in this order.
inline constexpr Color kGrass{0.55f, 0.80f, 0.42f};
inline constexpr Color kLawn{0.64f, 0.86f, 0.46f};
inline constexpr Color kPlaza{0.90f, 0.84f, 0.72f};
inline constexpr Color kAsphalt{0.36f, 0.38f, 0.44f};
inline constexpr Color kMarkWhite{0.96f, 0.96f, 0.92f};
inline constexpr Color kMarkYellow{0.99f, 0.84f, 0.30f};
// Darker than both paving colours, so that the joints between the slabs of Sidewalk stay visible.
inline constexpr Color kKerb{0.70f, 0.70f, 0.73f};
inline constexpr Color kPaving{0.88f, 0.86f, 0.82f};
// kPaving less 0.05 on each channel: enough for a checkerboard, too little to look like a marking.
inline constexpr Color kPavingDark{0.83f, 0.81f, 0.77f};

inline constexpr Color kWindow{0.62f, 0.82f, 0.96f};
inline constexpr Color kWindowFrame{0.98f, 0.98f, 0.96f};
inline constexpr Color kDoorWood{0.62f, 0.40f, 0.26f};
inline constexpr Color kBrass{0.98f, 0.80f, 0.32f};
inline constexpr Color kConcrete{0.78f, 0.78f, 0.80f};
inline constexpr Color kRoofTop{0.56f, 0.58f, 0.62f};

inline constexpr Color kTyre{0.20f, 0.20f, 0.24f};
inline constexpr Color kHubcap{0.80f, 0.82f, 0.86f};
// The cabin band of Car is opaque geometry in this colour; nothing is seen through it.
inline constexpr Color kGlass{0.55f, 0.75f, 0.92f};
inline constexpr Color kHeadlight{1.00f, 0.97f, 0.80f};
inline constexpr Color kTaillight{0.95f, 0.22f, 0.22f};

inline constexpr Color kBark{0.55f, 0.37f, 0.24f};
// Shade multiplies without a limit, and Tree and Bush lighten the leaf colours by up to 1.12. Keep
// the channels below about 0.89 so that the result stays under 1.
inline constexpr Color kLeaves{0.30f, 0.70f, 0.35f};
inline constexpr Color kLeavesDark{0.20f, 0.55f, 0.38f};
inline constexpr Color kLeavesLime{0.58f, 0.80f, 0.30f};
inline constexpr Color kBlossom{0.98f, 0.62f, 0.74f};
inline constexpr Color kTerracotta{0.86f, 0.48f, 0.32f};

inline constexpr Color kMetal{0.32f, 0.34f, 0.40f};
// LampPost only paints its lantern with this; it adds no light.
inline constexpr Color kLampGlow{1.00f, 0.90f, 0.55f};
inline constexpr Color kHydrant{0.92f, 0.26f, 0.24f};
inline constexpr Color kWood{0.78f, 0.58f, 0.38f};
inline constexpr Color kWoodDark{0.60f, 0.42f, 0.27f};
inline constexpr Color kCardboard{0.84f, 0.66f, 0.44f};
inline constexpr Color kTape{0.93f, 0.83f, 0.60f};
inline constexpr Color kAppliance{0.95f, 0.96f, 0.97f};
inline constexpr Color kApplianceTrim{0.62f, 0.66f, 0.72f};
inline constexpr Color kScreen{0.14f, 0.17f, 0.26f};
inline constexpr Color kLinen{0.98f, 0.97f, 0.94f};

inline constexpr Color kHouseWalls[] = {{0.98f, 0.93f, 0.80f},
                                        {0.72f, 0.86f, 0.96f},
                                        {0.99f, 0.78f, 0.66f},
                                        {0.74f, 0.92f, 0.78f},
                                        {0.86f, 0.78f, 0.95f}};
inline constexpr Color kRoofs[] = {{0.86f, 0.36f, 0.30f}, {0.40f, 0.48f, 0.62f}, {0.62f, 0.40f, 0.28f}};
inline constexpr Color kBuildingWalls[] = {
    {0.93f, 0.86f, 0.74f}, {0.76f, 0.82f, 0.90f}, {0.90f, 0.62f, 0.52f}, {0.84f, 0.90f, 0.82f}};
inline constexpr Color kDoors[] = {
    {0.62f, 0.40f, 0.26f}, {0.30f, 0.50f, 0.80f}, {0.86f, 0.32f, 0.30f}, {0.32f, 0.66f, 0.46f}};
// Car picks from this list, but TownPropMesh has by then wrapped the variant to the count 6 of
// "car" in kKinds. A colour added here is not reached until that count grows too.
inline constexpr Color kCars[] = {{0.94f, 0.30f, 0.28f}, {0.99f, 0.78f, 0.22f}, {0.28f, 0.56f, 0.94f},
                                  {0.96f, 0.96f, 0.96f}, {0.36f, 0.78f, 0.46f}, {0.64f, 0.46f, 0.90f}};
inline constexpr Color kFabrics[] = {
    {0.26f, 0.66f, 0.70f}, {0.96f, 0.74f, 0.26f}, {0.94f, 0.50f, 0.46f}, {0.52f, 0.60f, 0.82f}};
inline constexpr Color kBlankets[] = {{0.36f, 0.58f, 0.92f}, {0.96f, 0.58f, 0.70f}, {0.46f, 0.80f, 0.56f}};
// Tied in the same way to the count 2 of "trashcan". Trashcan derives its band and lid by
// darkening the entry, so one colour sets the whole bin.
inline constexpr Color kBins[] = {{0.30f, 0.64f, 0.42f}, {0.42f, 0.52f, 0.66f}};
inline constexpr Color kBarrels[] = {{0.88f, 0.30f, 0.26f}, {0.30f, 0.52f, 0.86f}, {0.72f, 0.52f, 0.32f}};
inline constexpr Color kPaint[] = {{0.80f, 0.60f, 0.40f}, {0.96f, 0.96f, 0.94f}, {0.90f, 0.36f, 0.32f}};
inline constexpr Color kBooks[] = {{0.90f, 0.34f, 0.30f},
                                   {0.30f, 0.56f, 0.90f},
                                   {0.98f, 0.80f, 0.30f},
                                   {0.40f, 0.76f, 0.50f},
                                   {0.76f, 0.52f, 0.88f}};

/// Entry `variant` of a colouring list, wrapping around.
inline Color Pick(std::span<const Color> colors, int variant) {
    // The size is made signed so that a negative variant stays negative in the remainder below. A
    // list must not be empty, as n is the divisor.
    const int n = static_cast<int>(colors.size());
    // The remainder of a negative number is negative or 0, so n is added before a second
    // remainder. With 6 colours, -1 gives -1, then 5, the last entry; 7 gives 1, then 7, then 1
    // again.
    return colors[static_cast<size_t>(((variant % n) + n) % n)];
}

}  // namespace mobtown::content::palette
