// Houses, the taller buildings, and the walls, doors and roofs that enterable houses are made of.
#include <algorithm>
#include <cmath>

#include "content/town/look/TownPalette.h"
#include "content/town/look/TownShapes.h"

namespace mobtown::content::shapes {

using namespace palette;

namespace {

/// A window in a wall whose outer face lies at `face` along the axis `normal` (±x or ±z, unit),
/// centred at `across` along that face and at height `y`; its frame and glass stand out of the
/// wall by `depth`.
void Window(PropBuilder& b, Vec3 normal, float face, float across, float y, float width, float height,
            float depth, bool framed) {
    // A slab from the wall's face outwards by `out`, whichever way the face looks.
    auto place = [&](float w, float h, float out, Color color) {
        const float lo = normal.x + normal.z > 0 ? face : -face - out;
        const float hi = normal.x + normal.z > 0 ? face + out : -face;
        if (normal.x != 0)
            b.Block({lo, y - h / 2, across - w / 2}, {hi, y + h / 2, across + w / 2}, color);
        else
            b.Block({across - w / 2, y - h / 2, lo}, {across + w / 2, y + h / 2, hi}, color);
    };
    if (framed) place(width + 0.16f, height + 0.16f, depth * 0.6f, kWindowFrame);
    place(width, height, depth, kWindow);
}

/// Windows evenly along a face of `length`, one per slot of about `spacing` metres.
void WindowRow(PropBuilder& b, Vec3 normal, float face, float length, float y, float height, float spacing,
               float depth, bool framed, float skipHalfWidth = 0) {
    const int count = std::max(1, static_cast<int>(length / spacing));
    const float slot = length / count, width = std::min(1.3f, slot * 0.55f);
    for (int i = 0; i < count; ++i) {
        const float across = -length / 2 + slot * (i + 0.5f);
        if (std::fabs(across) < skipHalfWidth + width / 2) continue;  // the door is there
        Window(b, normal, face, across, y, width, height, depth, framed);
    }
}

/// A row of windows on each of the four walls of a block `wx` by `wz` from its centre to its
/// faces, the front's row leaving `doorHalfWidth` free around the middle.
void WindowsAllRound(PropBuilder& b, float wx, float wz, float y, float height, float depth, bool framed,
                     float doorHalfWidth) {
    WindowRow(b, {0, 0, 1}, wz, 2 * wx, y, height, 2.6f, depth, framed, doorHalfWidth);
    WindowRow(b, {0, 0, -1}, wz, 2 * wx, y, height, 2.6f, depth, framed);
    WindowRow(b, {1, 0, 0}, wx, 2 * wz, y, height, 2.6f, depth, framed);
    WindowRow(b, {-1, 0, 0}, wx, 2 * wz, y, height, 2.6f, depth, framed);
}

}  // namespace

void House(PropBuilder& b, Vec3 s, int variant) {
    const Color walls = Pick(kHouseWalls, variant), roof = Pick(kRoofs, variant);
    const float m = std::min(s.x, s.z);
    const float eave = std::clamp(0.06f * m, 0.1f, 0.4f);
    const float roofHeight = std::min(0.38f * s.y, 0.45f * m), wallHeight = s.y - roofHeight;
    const float wx = s.x / 2 - eave, wz = s.z / 2 - eave;
    b.Block({-wx, 0, -wz}, {wx, wallHeight, wz}, walls);
    b.Block({-wx - 0.04f, 0, -wz - 0.04f}, {wx + 0.04f, std::min(0.35f, 0.1f * wallHeight), wz + 0.04f},
            kConcrete);
    const bool ridgeAlongX = s.x > s.z;
    b.Gable({0, wallHeight, 0}, {s.x, roofHeight, s.z}, roof, ridgeAlongX);
    // The chimney rises out of one slope, off the ridge.
    const float c = 0.12f * m;
    const Vec3 chimney =
        ridgeAlongX ? Vec3{-0.15f * s.x, 0, 0.22f * s.z} : Vec3{0.22f * s.x, 0, -0.15f * s.z};
    b.Block({chimney.x - c / 2, wallHeight + 0.4f * roofHeight, chimney.z - c / 2},
            {chimney.x + c / 2, wallHeight + 0.95f * roofHeight, chimney.z + c / 2}, Shade(roof, 0.8f));

    // The front door, with a step, and windows on every side, a row per floor.
    const float doorWidth = std::clamp(0.18f * s.x, 0.8f, 1.2f),
                doorHeight = std::min(2.1f, 0.75f * wallHeight);
    b.Block({-doorWidth / 2, 0, wz}, {doorWidth / 2, doorHeight, wz + 0.06f}, Pick(kDoors, variant + 1));
    b.Ball({doorWidth * 0.3f, doorHeight * 0.5f, wz + 0.08f}, {0.06f, 0.06f, 0.04f}, kBrass);
    b.Block({-doorWidth / 2 - 0.15f, 0, wz}, {doorWidth / 2 + 0.15f, 0.12f, wz + std::min(0.3f, eave)},
            kConcrete);
    const int floors = std::max(1, static_cast<int>(wallHeight / 2.8f));
    const float storey = wallHeight / static_cast<float>(floors);
    const float windowHeight = std::min(1.2f, 0.45f * storey), depth = 0.07f;
    for (int f = 0; f < floors; ++f) {
        const float y = storey * (f + 0.58f);
        const float door = f == 0 ? doorWidth / 2 + 0.2f : 0.0f;
        WindowsAllRound(b, wx, wz, y, windowHeight, depth, true, door);
    }
}

void Building(PropBuilder& b, Vec3 s, int variant) {
    const Color walls = Pick(kBuildingWalls, variant);
    const float parapet = std::min(0.5f, 0.05f * s.y), rim = std::min(0.25f, 0.05f * std::min(s.x, s.z));
    const float hx = s.x / 2, hz = s.z / 2, top = s.y - parapet, inset = 0.08f;
    const float bx = hx - inset, bz = hz - inset;
    b.Block({-bx, 0, -bz}, {bx, top, bz}, walls);
    // A flat roof behind a parapet, a vent box on it.
    b.Block({-hx, top, -hz}, {hx, s.y, -hz + rim}, Shade(walls, 0.9f));
    b.Block({-hx, top, hz - rim}, {hx, s.y, hz}, Shade(walls, 0.9f));
    b.Block({-hx, top, -hz + rim}, {-hx + rim, s.y, hz - rim}, Shade(walls, 0.9f));
    b.Block({hx - rim, top, -hz + rim}, {hx, s.y, hz - rim}, Shade(walls, 0.9f));
    b.Block({-hx + rim, top, -hz + rim}, {hx - rim, top + 0.03f, hz - rim}, kRoofTop);
    const float vent = std::min(1.5f, 0.2f * std::min(s.x, s.z));
    b.Block({0.1f * s.x, top, -0.1f * s.z - vent}, {0.1f * s.x + vent, top + 0.8f * parapet, -0.1f * s.z},
            kConcrete);
    b.Block({-bx - 0.02f, 0, -bz - 0.02f}, {bx + 0.02f, std::min(0.6f, 0.08f * top), bz + 0.02f},
            Shade(walls, 0.8f));

    // A glass door and shop windows at the street, rows of windows above.
    const float doorWidth = std::clamp(0.12f * s.x, 1.2f, 2.4f);
    const int floors = std::max(1, static_cast<int>(std::lround(top / 3.0f)));
    const float storey = top / static_cast<float>(floors), depth = inset - 0.02f;
    b.Block({-doorWidth / 2, 0, bz}, {doorWidth / 2, std::min(2.4f, 0.8f * storey), bz + depth}, kGlass);
    for (int f = 0; f < floors; ++f) {
        const float height = (f == 0 ? 0.55f : 0.42f) * storey, y = storey * (f + 0.55f);
        const float door = f == 0 ? doorWidth / 2 + 0.3f : 0.0f;
        WindowsAllRound(b, bx, bz, y, height, depth, false, door);
    }
}

void Wall(PropBuilder& b, Vec3 s, int variant) {
    const float hx = s.x / 2, hz = s.z / 2;
    const float skirting = std::min(0.25f, 0.12f * s.y), cap = std::min(0.12f, 0.05f * s.y);
    b.Block({-hx, 0, -hz}, {hx, skirting, hz}, kConcrete);
    b.Block({-hx, skirting, -0.42f * s.z}, {hx, s.y - cap, 0.42f * s.z}, Pick(kHouseWalls, variant));
    b.Block({-hx, s.y - cap, -hz}, {hx, s.y, hz}, kWindowFrame);
}

void Door(PropBuilder& b, Vec3 s, int variant) {
    const Color panel = Pick(kDoors, variant);
    const float hx = s.x / 2, hz = s.z / 2, frame = std::min(0.1f, 0.1f * s.x);
    b.Block({-hx, 0, -hz}, {-hx + frame, s.y, hz}, kWindowFrame);
    b.Block({hx - frame, 0, -hz}, {hx, s.y, hz}, kWindowFrame);
    b.Block({-hx + frame, s.y - frame, -hz}, {hx - frame, s.y, hz}, kWindowFrame);
    b.Block({-hx + frame, 0, -0.3f * s.z}, {hx - frame, s.y - frame, 0.3f * s.z}, panel);
    // Two raised panels and a knob on the front.
    const float x0 = -hx + 2 * frame, x1 = hx - 2 * frame;
    b.Block({x0, 0.55f * s.y, 0.3f * s.z}, {x1, s.y - 2 * frame, 0.38f * s.z}, Shade(panel, 1.08f));
    b.Block({x0, 2 * frame, 0.3f * s.z}, {x1, 0.45f * s.y, 0.38f * s.z}, Shade(panel, 1.08f));
    const float knob = std::min(0.08f, 0.12f * s.z);
    b.Ball({hx - 2.5f * frame, 0.47f * s.y, 0.38f * s.z + knob / 2}, {knob, knob, knob}, kBrass);
}

void Roof(PropBuilder& b, Vec3 s, int variant) { b.Gable({0, 0, 0}, s, Pick(kRoofs, variant), s.x > s.z); }

}  // namespace mobtown::content::shapes
