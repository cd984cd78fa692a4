// The street's props: the ground, roads with their markings, paved sidewalks, cars, greenery and
// what stands on the pavement.
#include <algorithm>
#include <cmath>

#include "content/town/look/TownPalette.h"
#include "content/town/look/TownShapes.h"

namespace mobtown::content::shapes {

using namespace palette;

void Ground(PropBuilder& b, Vec3 s, int variant) {
    // The order here decides which variant number gives which ground. A fourth colour would also
    // need the count 3 of "ground" in kKinds raised, since TownPropMesh wraps the variant by that
    // count first.
    static constexpr Color kGrounds[] = {kGrass, kLawn, kPlaza};
    b.Block({-s.x / 2, 0, -s.z / 2}, {s.x / 2, s.y, s.z / 2}, Pick(kGrounds, variant));
}

void Road(PropBuilder& b, Vec3 s, int) {
    const float hx = s.x / 2, hz = s.z / 2;
    // Markings are a thin layer on the asphalt, never in the same plane as it.
    const float paint = std::min(0.01f, s.y * 0.3f), top = s.y;
    b.Block({-hx, 0, -hz}, {hx, top - paint, hz}, kAsphalt);
    auto mark = [&](float x0, float x1, float z0, float z1, Color c) {
        b.Block({x0, top - paint, z0}, {x1, top, z1}, c);
    };
    // A square piece is a crossing: plain asphalt between the roads that meet there.
    if (s.z < 1.3f * s.x) return;

    // Margin and line shrink with a narrow road: 0.35 m and 0.15 m at 8 m wide, 0.24 m and 0.09 m
    // at 3 m.
    const float edge = std::min(0.35f, s.x * 0.08f), line = std::min(0.15f, s.x * 0.03f);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (hx - edge);
        mark(x - line / 2, x + line / 2, -hz, hz, kMarkWhite);
    }
    // Zebra crossings at both ends of a long road, where it meets the crossings.
    float ends = 1.0f;
    if (s.z >= 14.0f && s.x >= 4.0f) {
        const float from = -hx + edge + line, to = hx - edge - line, stripe = 0.5f;
        // n stripes with a gap between neighbours take (2n - 1) * stripe, and this is the largest
        // n that fits. An 8 m road leaves 7 m between its edge lines, so 7 stripes run from x =
        // -3.25 to 3.25.
        const int stripes = std::max(1, static_cast<int>((to - from + stripe) / (2 * stripe)));
        const float start = (from + to) / 2 - (stripes * 2 - 1) * stripe / 2;
        for (int i = 0; i < stripes; ++i) {
            const float x0 = start + i * 2 * stripe;
            mark(x0, x0 + stripe, hz - 3.2f, hz - 0.8f, kMarkWhite);
            mark(x0, x0 + stripe, -hz + 0.8f, -hz + 3.2f, kMarkWhite);
        }
        ends = 4.2f;
    }
    // The dashed centre line of a two-way road, 3 m dashes 3 m apart, centred between the ends.
    if (s.x >= 5.0f) {
        const float length = s.z - 2 * ends, dash = 3.0f;
        // The same fit as for the stripes: a road 8 m by 40 m has 31.6 m between its ends, which
        // gives 5 dashes from z = -13.5 to 13.5.
        const int dashes = static_cast<int>((length + dash) / (2 * dash));
        const float start = -(dashes * 2 - 1) * dash / 2;
        for (int i = 0; i < dashes; ++i) {
            const float z0 = start + i * 2 * dash;
            mark(-line / 2, line / 2, z0, z0 + dash, kMarkYellow);
        }
    }
}

void Sidewalk(PropBuilder& b, Vec3 s, int) {
    const float hx = s.x / 2, hz = s.z / 2, top = s.y, tile = std::min(0.02f, s.y * 0.3f);
    b.Block({-hx, 0, -hz}, {hx, top - tile, hz}, kKerb);
    // Paving slabs about 2 m square (at most 256 of them), the kerb showing in the joints.
    int across = std::clamp(static_cast<int>(std::lround(s.x / 2)), 1, 8);
    // The limit depends on `across`, so a very long pavement gets longer slabs instead of more: 3
    // m by 40 m has 2 by 20 slabs, 3 m by 400 m stops at 2 by 128, each 3.125 m long.
    int along = std::clamp(static_cast<int>(std::lround(s.z / 2)), 1, 256 / across);
    // Dividing by the rounded counts makes the cells fill the box exactly, whatever its size.
    const float cx = s.x / across, cz = s.z / along, joint = std::min(0.06f, std::min(cx, cz) * 0.1f);
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < along; ++j) {
            const float x0 = -hx + i * cx, z0 = -hz + j * cz;
            b.Block({x0 + joint / 2, top - tile, z0 + joint / 2},
                    {x0 + cx - joint / 2, top, z0 + cz - joint / 2}, (i + j) % 2 ? kPaving : kPavingDark);
        }
}

void Car(PropBuilder& b, Vec3 s, int variant) {
    const Color paint = Pick(kCars, variant);
    const float hx = s.x / 2, hz = s.z / 2, h = s.y;
    // `wheel` is a radius and also the height of the axle, so the tyres just touch the ground. A
    // car 2 × 1.5 × 4.4 m gets 0.33 m; the second limit holds the wheels within the length of a
    // short, tall car.
    const float wheel = std::min(0.22f * h, 0.11f * s.z), tyre = 0.16f * s.x;
    const float bodyLo = wheel * 0.55f, bodyHi = bodyLo + 0.45f * h;
    // The body stops 2 cm short of the box at both ends, and the lights below fill that space, so
    // they stand out of the paint.
    b.RoundBlock({-0.46f * s.x, bodyLo, -hz + 0.02f}, {0.46f * s.x, bodyHi, hz - 0.02f},
                 std::min(0.25f, 0.3f * (bodyHi - bodyLo)), paint);
    // The cabin: a band of glass under a roof in the body's colour, set back from the bonnet.
    const float roof = 0.1f * h;
    // Sunk 2 cm into the body so that no gap shows between them. The cabin sits towards the back,
    // leaving 0.3 of the length for the bonnet at +z and 0.2 behind.
    b.RoundBlock({-0.4f * s.x, bodyHi - 0.02f, -0.3f * s.z}, {0.4f * s.x, h - roof, 0.2f * s.z}, 0.12f,
                 kGlass);
    b.RoundBlock({-0.42f * s.x, h - roof, -0.28f * s.z}, {0.42f * s.x, h, 0.18f * s.z}, 0.06f, paint);
    const float lightY = bodyLo + 0.6f * (bodyHi - bodyLo), lightH = 0.18f * (bodyHi - bodyLo);
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * 0.3f * s.x - 0.08f * s.x, x1 = x0 + 0.16f * s.x;
        b.Block({x0, lightY - lightH, hz - 0.06f}, {x1, lightY + lightH, hz}, kHeadlight);
        b.Block({x0, lightY - lightH, -hz}, {x1, lightY + lightH, -hz + 0.06f}, kTaillight);
    }
    // Lays a cylinder's axis along x: in the sizes below y is the width of the wheel, x and z its
    // diameter.
    const Quat sideways = Quat::Euler(0, 0, 90);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const float outer = hx - 0.02f * s.x, z = sz * 0.32f * s.z;
            b.Cylinder({sx * (outer - tyre / 2), wheel, z}, {2 * wheel, tyre, 2 * wheel}, kTyre, sideways);
            // The cap starts 0.3 of a tyre's width inside the tyre and stands 0.02 * s.x out of
            // it, ending at the side of the box.
            const float cap = 0.3f * tyre + 0.02f * s.x;
            b.Cylinder({sx * (hx - cap / 2), wheel, z}, {wheel, cap, wheel}, kHubcap, sideways);
        }
}

void Tree(PropBuilder& b, Vec3 s, int variant) {
    const float m = std::min(s.x, s.z), trunkHeight = 0.45f * s.y;
    b.Cylinder({0, trunkHeight / 2, 0}, {0.16f * m, trunkHeight, 0.16f * m}, kBark);
    // Variant 0 is a green round tree, 1 a fir and 2 a lime round tree.
    if (variant % 3 == 1) {
        // A fir: three stacked cones, each narrower than the one below.
        const float tier = 0.38f * s.y;
        // Fractions of the box. With tiers 0.38 high the tips lie at 0.60, 0.80 and 1.00, so each
        // cone starts below the tip of the one beneath and the last one ends at the top of the
        // box.
        const float widths[] = {1.0f, 0.78f, 0.56f}, bases[] = {0.22f, 0.42f, 0.62f};
        for (int i = 0; i < 3; ++i)
            b.Cone({0, bases[i] * s.y, 0}, {widths[i] * s.x, tier, widths[i] * s.z},
                   Shade(kLeavesDark, 1 + 0.06f * i));
        return;
    }
    // A round crown of three puffs.
    const Color leaves = variant % 3 == 0 ? kLeaves : kLeavesLime;
    // The crown's underside lies at 0.38 of the height and the trunk ends at 0.45, so the trunk's
    // top is hidden in the leaves.
    const float crown = 0.62f * s.y;
    b.Ball({0, s.y - crown / 2, 0}, {0.94f * s.x, crown, 0.94f * s.z}, leaves);
    // The side puffs stay in the box: 0.22 off centre plus half of 0.56 is 0.5, the box's side.
    // Different shades keep the three apart.
    b.Ball({0.22f * s.x, 0.5f * s.y, 0.16f * s.z}, {0.56f * s.x, 0.36f * s.y, 0.56f * s.z},
           Shade(leaves, 0.9f));
    b.Ball({-0.22f * s.x, 0.54f * s.y, -0.22f * s.z}, {0.56f * s.x, 0.36f * s.y, 0.56f * s.z},
           Shade(leaves, 1.06f));
}

void Bush(PropBuilder& b, Vec3 s, int variant) {
    const Color leaves = variant % 2 ? kLeavesDark : kLeaves;
    // No single ball fills the box, but the three together reach its sides: this one the left and
    // back, the next the right and top, the last the front.
    b.Ball({-0.2f * s.x, 0.45f * s.y, -0.1f * s.z}, {0.6f * s.x, 0.9f * s.y, 0.8f * s.z}, leaves);
    b.Ball({0.2f * s.x, 0.5f * s.y, 0.05f * s.z}, {0.6f * s.x, s.y, 0.8f * s.z}, Shade(leaves, 1.07f));
    b.Ball({0, 0.4f * s.y, 0.1f * s.z}, {0.5f * s.x, 0.8f * s.y, 0.8f * s.z}, Shade(leaves, 0.93f));
    if (variant % 2) {
        // Blossoms dotted over the top.
        const float dot = std::min({0.14f, 0.15f * s.x, 0.15f * s.y});
        // Fractions of the box, x and z from the middle and y from the ground. The places stretch
        // with the bush, while `dot` is the same on all axes and keeps the blossoms round.
        const Vec3 at[] = {
            {0.25f, 0.85f, 0.2f}, {-0.2f, 0.78f, 0.15f}, {0.05f, 0.9f, -0.15f}, {-0.3f, 0.6f, 0.3f}};
        for (Vec3 p : at) b.Ball({p.x * s.x, p.y * s.y, p.z * s.z}, {dot, dot, dot}, kBlossom);
    }
}

void Bench(PropBuilder& b, Vec3 s, int) {
    const float hx = s.x / 2, hz = s.z / 2, seat = 0.42f * s.y, slat = 0.06f * s.y;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.8f * hx;
        b.Block({x - 0.04f, 0, -0.7f * hz}, {x + 0.04f, seat, 0.7f * hz}, kMetal);
        b.Block({x - 0.04f, seat, -hz}, {x + 0.04f, s.y, -hz + 0.08f * s.z}, kMetal);
    }
    for (int i = 0; i < 3; ++i) {
        // Slats 0.4 * hz deep at steps of 0.47 * hz leave narrow gaps; the last one ends at 0.94 *
        // hz, just inside the front.
        const float z0 = -0.4f * hz + i * 0.47f * hz;
        b.Block({-hx, seat, z0}, {hx, seat + slat, z0 + 0.4f * hz}, kWood);
    }
    for (int i = 0; i < 2; ++i) {
        // The upper slat ends at 0.42 + 0.18 + 0.22 + 0.18 = 1.00 of the height, level with the
        // posts that carry it.
        const float y0 = seat + 0.18f * s.y + i * 0.22f * s.y;
        b.Block({-hx, y0, -hz + 0.02f * s.z}, {hx, y0 + 0.18f * s.y, -hz + 0.12f * s.z}, kWood);
    }
}

void LampPost(PropBuilder& b, Vec3 s, int) {
    const float m = std::min(s.x, s.z), pole = std::min(0.22f, 0.35f * m);
    b.Cylinder({0, 0.03f * s.y, 0}, {0.6f * m, 0.06f * s.y, 0.6f * m}, kMetal);
    b.Cylinder({0, 0.41f * s.y, 0}, {pole, 0.82f * s.y, pole}, kMetal);
    // The pole ends at 0.82 and the cap starts at 0.94 of the height, both inside this lantern, so
    // the parts join without gaps.
    b.RoundBlock({-0.4f * s.x, 0.8f * s.y, -0.4f * s.z}, {0.4f * s.x, 0.95f * s.y, 0.4f * s.z}, 0.05f,
                 kLampGlow);
    b.Cone({0, 0.94f * s.y, 0}, {s.x, 0.06f * s.y, s.z}, kMetal);
}

void Hydrant(PropBuilder& b, Vec3 s, int) {
    b.Cylinder({0, 0.03f * s.y, 0}, {0.8f * s.x, 0.06f * s.y, 0.8f * s.z}, Shade(kHydrant, 0.8f));
    b.Cylinder({0, 0.37f * s.y, 0}, {0.6f * s.x, 0.62f * s.y, 0.6f * s.z}, kHydrant);
    b.Ball({0, 0.68f * s.y, 0}, {0.6f * s.x, 0.3f * s.y, 0.6f * s.z}, kHydrant);
    b.Cylinder({0, 0.915f * s.y, 0}, {0.2f * s.x, 0.17f * s.y, 0.2f * s.z}, Shade(kHydrant, 0.8f));
    // Turned about z, the cylinder's x becomes upright, so that slot takes its thickness from s.y,
    // and its length s.x spans the box.
    b.Cylinder({0, 0.5f * s.y, 0}, {0.22f * s.y, s.x, 0.22f * s.z}, Shade(kHydrant, 0.9f),
               Quat::Euler(0, 0, 90));
    // Turned about x, it is the z slot that becomes upright and the length that runs from back to
    // front.
    b.Cylinder({0, 0.42f * s.y, 0}, {0.28f * s.x, s.z, 0.28f * s.y}, kBrass, Quat::Euler(90, 0, 0));
}

void Trashcan(PropBuilder& b, Vec3 s, int variant) {
    const Color bin = Pick(kBins, variant);
    b.Cylinder({0, 0.425f * s.y, 0}, {0.9f * s.x, 0.85f * s.y, 0.9f * s.z}, bin);
    // A band slightly wider than the bin, so that it stands out instead of sharing the bin's
    // surface.
    b.Cylinder({0, 0.3f * s.y, 0}, {0.94f * s.x, 0.06f * s.y, 0.94f * s.z}, Shade(bin, 0.8f));
    b.Cylinder({0, 0.9f * s.y, 0}, {s.x, 0.1f * s.y, s.z}, Shade(bin, 0.85f));
    b.Block({-0.12f * s.x, 0.95f * s.y, -0.06f * s.z}, {0.12f * s.x, s.y, 0.06f * s.z}, kMetal);
}

}  // namespace mobtown::content::shapes
