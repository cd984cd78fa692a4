// What stands in the houses: furniture, appliances, plants and the boxes, crates and barrels.
#include <algorithm>
#include <cmath>

#include "content/town/look/TownPalette.h"
#include "content/town/look/TownShapes.h"

namespace mobtown::content::shapes {

using namespace palette;

namespace {

/// Four square legs of side `side` under the corners of a top of `s.x` by `s.z`, inset by `inset`.
void Legs(PropBuilder& b, Vec3 s, float height, float side, float inset, Color color) {
    // The signs pick the corner. With a top 2 m wide, an inset of 0.04 and a side of 0.06, the
    // right legs are centred at x = 0.93 and end at 0.96, the inset short of the edge.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const float x = sx * (s.x / 2 - inset - side / 2), z = sz * (s.z / 2 - inset - side / 2);
            b.Block({x - side / 2, 0, z - side / 2}, {x + side / 2, height, z + side / 2}, color);
        }
}

}  // namespace

// The back stands at -z, so the sofa faces +z. Heights are shares of `s.y`: feet to 0.08, base to
// 0.32, cushions to 0.47, arms to 0.68 and the back to the full height.
void Sofa(PropBuilder& b, Vec3 s, int variant) {
    const Color fabric = Pick(kFabrics, variant);
    const float hx = s.x / 2, hz = s.z / 2, arm = std::min(0.22f, 0.12f * s.x);
    const float foot = 0.08f * s.y, base = 0.32f * s.y, seat = 0.47f * s.y, back = 0.28f * s.z;
    Legs(b, s, foot, 0.06f, 0.04f, kWoodDark);
    b.RoundBlock({-hx, foot, -hz}, {hx, base, hz}, 0.04f, Shade(fabric, 0.9f));
    b.RoundBlock({-hx + arm, base, -hz}, {hx - arm, s.y, -hz + back}, 0.08f, fabric);
    for (float side : {-1.0f, 1.0f}) {
        // The lower x of the arm on either side, so that one block from x0 to x0 + arm serves
        // both.
        const float x0 = side > 0 ? hx - arm : -hx;
        b.RoundBlock({x0, base, -hz}, {x0 + arm, 0.68f * s.y, hz}, 0.06f, fabric);
    }
    const int cushions = s.x > 1.6f ? 3 : 2;
    // The cushions share the width between the arms: a 2 m sofa has arms of 0.22, leaving 1.56 for
    // three cushions of 0.52. Each is trimmed by 0.015 at both ends, which leaves a seam of 0.03
    // between neighbours.
    const float width = (s.x - 2 * arm) / cushions;
    for (int i = 0; i < cushions; ++i) {
        const float x0 = -hx + arm + i * width;
        b.RoundBlock({x0 + 0.015f, base, -hz + back}, {x0 + width - 0.015f, seat, hz - 0.02f}, 0.05f,
                     Shade(fabric, 1.1f));
    }
}

void Table(PropBuilder& b, Vec3 s, int variant) {
    const Color wood = Pick(kPaint, variant);
    const float top = std::min(0.06f, 0.08f * s.y);
    // A rounding of 0.4 of the thickness stays below half of it, so the upper and lower edges do
    // not run into each other.
    b.RoundBlock({-s.x / 2, s.y - top, -s.z / 2}, {s.x / 2, s.y, s.z / 2}, 0.4f * top, wood);
    Legs(b, s, s.y - top, std::min(0.07f, 0.1f * std::min(s.x, s.z)), 0.06f, Shade(wood, 0.85f));
}

void Chair(PropBuilder& b, Vec3 s, int variant) {
    const Color wood = Pick(kPaint, variant);
    const float seat = 0.47f * s.y, board = std::min(0.05f, 0.06f * s.y);
    const float leg = std::min(0.05f, 0.12f * std::min(s.x, s.z));
    // With no inset the legs stand flush with the corners, where the posts of the back carry on
    // above them. They end at the underside of the seat board.
    Legs(b, s, seat - board, leg, 0.0f, Shade(wood, 0.85f));
    b.RoundBlock({-s.x / 2, seat - board, -s.z / 2}, {s.x / 2, seat, s.z / 2}, 0.4f * board, wood);
    // The back: two posts over the back legs and a rounded board between them.
    const float back = -s.z / 2 + std::min(0.06f, 0.15f * s.z);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (s.x / 2 - leg / 2);
        b.Block({x - leg / 2, seat, -s.z / 2}, {x + leg / 2, 0.95f * s.y, back}, Shade(wood, 0.85f));
    }
    // Starts at 0.72 of the height and covers the tops of the posts, which end at 0.95.
    b.RoundBlock({-s.x / 2, 0.72f * s.y, -s.z / 2}, {s.x / 2, s.y, back}, 0.02f, wood);
}

void Bed(PropBuilder& b, Vec3 s, int variant) {
    const float hx = s.x / 2, hz = s.z / 2, head = -hz + 0.06f * s.z;
    b.RoundBlock({-hx, 0, -hz}, {hx, s.y, head}, 0.04f, kWood);
    b.RoundBlock({-hx, 0, head}, {hx, 0.35f * s.y, hz}, 0.04f, kWoodDark);
    b.RoundBlock({-hx + 0.04f, 0.35f * s.y, head}, {hx - 0.04f, 0.55f * s.y, hz - 0.04f}, 0.05f, kLinen);
    // On a bed less than 4 m wide the blanket is wider than the mattress and hangs over its sides:
    // at 1.6 m it reaches 0.784 from the middle, the mattress 0.76.
    b.RoundBlock({-0.49f * s.x, 0.42f * s.y, -0.1f * s.z}, {0.49f * s.x, 0.6f * s.y, hz}, 0.05f,
                 Pick(kBlankets, variant));
    // With the headboard ending at -0.44 of the length, the pillow lies from -0.40 to -0.24, clear
    // of the blanket that starts at -0.1.
    b.RoundBlock({-0.35f * s.x, 0.55f * s.y, head + 0.04f * s.z},
                 {0.35f * s.x, 0.68f * s.y, head + 0.2f * s.z}, 0.05f, kLinen);
}

void Fridge(PropBuilder& b, Vec3 s, int) {
    // The body stops 0.03 short of the front so that the handles can stand out and still end
    // within the given size.
    const float hx = s.x / 2, hz = s.z / 2, front = hz - 0.03f;
    b.RoundBlock({-hx, 0, -hz}, {hx, s.y, front}, std::min(0.05f, 0.1f * s.x), kAppliance);
    // The freezer's door above the fridge's, a handle on each.
    b.Block({-hx + 0.02f, 0.66f * s.y, front - 0.02f}, {hx - 0.02f, 0.675f * s.y, front + 0.015f},
            kApplianceTrim);
    b.Block({0.3f * s.x, 0.72f * s.y, front}, {0.36f * s.x, 0.9f * s.y, hz}, kApplianceTrim);
    b.Block({0.3f * s.x, 0.4f * s.y, front}, {0.36f * s.x, 0.6f * s.y, hz}, kApplianceTrim);
}

void Tv(PropBuilder& b, Vec3 s, int) {
    const float hx = s.x / 2, hz = s.z / 2, bottom = 0.18f * s.y, bezel = std::min(0.04f, 0.05f * s.x);
    b.Block({-0.2f * s.x, 0, -hz}, {0.2f * s.x, 0.04f * s.y, hz}, kMetal);
    b.Block({-0.04f * s.x, 0.04f * s.y, -0.1f * s.z}, {0.04f * s.x, bottom, 0.1f * s.z}, kMetal);
    b.RoundBlock({-hx, bottom, -0.15f * s.z}, {hx, s.y, 0.15f * s.z}, 0.02f, kTyre);
    // Starts at the front face of the casing and stands out from it; level with that face, the two
    // surfaces would flicker.
    b.Block({-hx + bezel, bottom + bezel, 0.15f * s.z}, {hx - bezel, s.y - bezel, 0.2f * s.z}, kScreen);
}

void Washer(PropBuilder& b, Vec3 s, int) {
    const float hx = s.x / 2, hz = s.z / 2, front = hz - 0.04f;
    b.RoundBlock({-hx, 0, -hz}, {hx, s.y, front}, std::min(0.04f, 0.08f * s.x), kAppliance);
    b.Block({-hx + 0.03f, 0.85f * s.y, front - 0.01f}, {hx - 0.03f, 0.95f * s.y, front + 0.02f},
            kApplianceTrim);
    // The round door: a grey ring around darker glass, standing a little out of the front.
    const float door = 0.6f * std::min(s.x, s.y);
    // Cylinders stand along y; a quarter turn about x points their flat ends at the front.
    const Quat facing = Quat::Euler(90, 0, 0);
    b.Cylinder({0, 0.45f * s.y, front + 0.01f}, {door, 0.04f, door}, kApplianceTrim, facing);
    // Centred 0.01 further out than the ring, so the glass shows in front of it. Its outer face is
    // at front + 0.04, exactly the depth of the given size.
    b.Cylinder({0, 0.45f * s.y, front + 0.02f}, {0.72f * door, 0.04f, 0.72f * door}, kScreen, facing);
}

void Shelf(PropBuilder& b, Vec3 s, int variant) {
    const float hx = s.x / 2, hz = s.z / 2, t = std::min(0.03f, 0.1f * s.z);
    const Color wood = Pick(kPaint, variant);
    b.Block({-hx, 0, -hz}, {-hx + t, s.y, hz}, wood);
    b.Block({hx - t, 0, -hz}, {hx, s.y, hz}, wood);
    b.Block({-hx + t, 0, -hz}, {hx - t, s.y, -hz + t}, Shade(wood, 0.85f));
    const int boards = 4;
    // One board thickness is taken off first, so the topmost board ends at the full height: 2 m
    // with boards of 0.03 gives a gap of 0.4925, and the last board runs from 1.97 to 2.
    const float gap = (s.y - t) / boards;
    // Four gaps need five boards, hence the `<=`; the books below use `<`, as nothing stands on
    // the top one.
    for (int i = 0; i <= boards; ++i) b.Block({-hx + t, i * gap, -hz + t}, {hx - t, i * gap + t, hz}, wood);
    // Books on every board, in a pattern that does not repeat from one board to the next.
    const float widths[] = {0.05f, 0.07f, 0.04f, 0.06f, 0.08f, 0.05f};
    for (int i = 0; i < boards; ++i) {
        float x = -hx + t + 0.02f;
        // The widest book is 0.08, so stopping 0.1 before the upright keeps the last one from
        // cutting into it.
        for (int k = 0; x < hx - t - 0.1f; ++k) {
            // The board number shifts the pattern: the lowest board starts with a width of 0.05,
            // the next with 0.04. Heights run from 0.6 to 0.75 of the gap, and shelves under 1 m
            // wide get thinner books.
            const float w = widths[(k + i * 2) % 6] * std::min(1.0f, s.x),
                        h = (0.6f + 0.05f * ((k + i) % 4)) * gap;
            b.Block({x, i * gap + t, -hz + t}, {x + w, i * gap + t + h, hz - 0.03f * s.z},
                    Pick(kBooks, k + i * 3 + variant));
            // Every third book is followed by a wider space, the others by a hairline.
            x += w + (k % 3 == 2 ? 0.06f : 0.005f);
        }
    }
}

void Plant(PropBuilder& b, Vec3 s, int variant) {
    b.Cylinder({0, 0.175f * s.y, 0}, {0.6f * s.x, 0.35f * s.y, 0.6f * s.z}, kTerracotta);
    // The rim spans 0.31 to 0.35 of the height, its top level with the pot's.
    b.Cylinder({0, 0.33f * s.y, 0}, {0.66f * s.x, 0.04f * s.y, 0.66f * s.z}, Shade(kTerracotta, 0.9f));
    b.Ball({0, 0.6f * s.y, 0}, {0.8f * s.x, 0.5f * s.y, 0.8f * s.z}, kLeaves);
    b.Ball({0.25f * s.x, 0.55f * s.y, 0.1f * s.z}, {0.5f * s.x, 0.35f * s.y, 0.5f * s.z},
           Shade(kLeaves, 0.9f));
    b.Ball({-0.2f * s.x, 0.58f * s.y, -0.25f * s.z}, {0.5f * s.x, 0.35f * s.y, 0.5f * s.z},
           Shade(kLeaves, 1.08f));
    // True for any odd variant, -1 included, since -1 % 2 is -1 in C++ and not zero.
    if (variant % 2) {
        const float f = 0.18f * std::min(s.x, s.z);
        for (Vec3 p : {Vec3{0.15f, 0.8f, 0.2f}, Vec3{-0.2f, 0.78f, 0.05f}, Vec3{0.05f, 0.82f, -0.2f}})
            b.Ball({p.x * s.x, p.y * s.y, p.z * s.z}, {f, f, f}, kBlossom);
        b.Cone({0, 0.7f * s.y, 0}, {0.3f * s.x, 0.3f * s.y, 0.3f * s.z}, kLeavesLime);
    } else {
        b.Cone({0, 0.7f * s.y, 0}, {0.4f * s.x, 0.3f * s.y, 0.4f * s.z}, Shade(kLeaves, 1.1f));
    }
}

namespace {
/// A cardboard box with a strip of tape over its top and down its front and back.
void Cardboard(PropBuilder& b, Vec3 s, Color board) {
    // `e` is the thickness of the tape. The box is drawn smaller by `e` at the top and sides, so
    // the tape lies on its surface and the whole still fills the given size.
    const float e = std::min(0.004f, 0.02f * std::min({s.x, s.y, s.z})), hx = s.x / 2, hz = s.z / 2;
    b.RoundBlock({-hx + e, 0, -hz + e}, {hx - e, s.y - e, hz - e}, std::min(0.02f, 0.08f * s.y), board);
    const float tape = 0.08f * s.x;
    b.Block({-tape, s.y - e, -hz}, {tape, s.y, hz}, kTape);
    b.Block({-tape, 0.7f * s.y, hz - e}, {tape, s.y, hz}, kTape);
    b.Block({-tape, 0.7f * s.y, -hz}, {tape, s.y, -hz + e}, kTape);
}
}  // namespace

void SmallBox(PropBuilder& b, Vec3 s, int) { Cardboard(b, s, kCardboard); }

void LargeBox(PropBuilder& b, Vec3 s, int) {
    Cardboard(b, s, Shade(kCardboard, 0.92f));
    // A white label on the side.
    const float e = std::min(0.004f, 0.02f * std::min({s.x, s.y, s.z}));
    // The label fills the margin that Cardboard leaves on the +x side. `e` repeats its formula, so
    // the two must change together or the label floats or sinks in.
    b.Block({s.x / 2 - e, 0.3f * s.y, -0.25f * s.z}, {s.x / 2, 0.55f * s.y, 0.1f * s.z}, kLinen);
}

void Crate(PropBuilder& b, Vec3 s, int) {
    const float e = std::min(0.06f, 0.1f * std::min({s.x, s.y, s.z}));
    const Vec3 h = s * 0.5f;
    // The core is set in by half a batten on every side, so the battens stand out from it.
    b.Block({-h.x + e * 0.5f, e * 0.5f, -h.z + e * 0.5f}, {h.x - e * 0.5f, s.y - e * 0.5f, h.z - e * 0.5f},
            kWoodDark);
    // Twelve battens along the edges and one across the middle of every side.
    for (float a : {-1.0f, 1.0f})
        for (float c : {-1.0f, 1.0f}) {
            // Along x: `a` picks top or bottom and `c` the side in z. The conditions keep the
            // batten inside the size: for c = 1 it runs from h.z - e to h.z, for c = -1 from -h.z
            // to -h.z + e.
            b.Block({-h.x, a > 0 ? s.y - e : 0, c * h.z - (c > 0 ? e : 0)},
                    {h.x, a > 0 ? s.y : e, c * h.z + (c > 0 ? 0 : e)}, kWood);
            // Along z: here `a` picks the side in x and `c` the height. Shortened by `e` at both
            // ends to fit between the battens along x.
            b.Block({a * h.x - (a > 0 ? e : 0), c > 0 ? s.y - e : 0, -h.z + e},
                    {a * h.x + (a > 0 ? 0 : e), c > 0 ? s.y : e, h.z - e}, kWood);
            // The uprights fill the corners between the lower and upper battens, so no two of the
            // twelve overlap.
            b.Block({a * h.x - (a > 0 ? e : 0), e, c * h.z - (c > 0 ? e : 0)},
                    {a * h.x + (a > 0 ? 0 : e), s.y - e, c * h.z + (c > 0 ? 0 : e)}, kWood);
        }
    for (float a : {-1.0f, 1.0f}) {
        // The middle battens go on the four upright sides, fitted between the corner posts.
        b.Block({-h.x + e, 0.45f * s.y, a * h.z - (a > 0 ? e : 0)},
                {h.x - e, 0.55f * s.y, a * h.z + (a > 0 ? 0 : e)}, kWood);
        b.Block({a * h.x - (a > 0 ? e : 0), 0.45f * s.y, -h.z + e},
                {a * h.x + (a > 0 ? 0 : e), 0.55f * s.y, h.z - e}, kWood);
    }
}

void Barrel(PropBuilder& b, Vec3 s, int variant) {
    const Color body = Pick(kBarrels, variant);
    // Narrower than the given size, so the two hoops at full width stand out. The lid, centred on
    // the body's top at 0.99, brings the barrel to its full height.
    b.Cylinder({0, 0.495f * s.y, 0}, {0.94f * s.x, 0.99f * s.y, 0.94f * s.z}, body);
    for (float y : {0.15f, 0.85f}) b.Cylinder({0, y * s.y, 0}, {s.x, 0.06f * s.y, s.z}, kMetal);
    b.Cylinder({0, 0.99f * s.y, 0}, {0.7f * s.x, 0.02f * s.y, 0.7f * s.z}, Shade(body, 0.8f));
}

}  // namespace mobtown::content::shapes
