/*
 * Builds each bag mesh from a few primitive pieces and keeps it for reuse. MeshOf looks in a cache
 * indexed by the enum value; on a miss, Bake runs the shape's function on an empty ModelParts and
 * merges the result. The pieces overlap a little, so that trim and metal stand out from the main
 * body.
 */
#include "content/skins/BagShapes.h"

#include <array>
#include <string>

#include "content/skins/ModelParts.h"

namespace mobtown::content {

namespace {

constexpr Color kMain{1.0f, 1.0f, 1.0f};
constexpr Color kTrim{0.62f, 0.62f, 0.62f};
constexpr Color kMetal{0.36f, 0.36f, 0.4f};

void Backpack(ModelParts& p) {
    p.Box({0, 0, -0.13f}, {0.44f, 0.54f, 0.24f}, kMain);
    p.Box({0, 0.22f, -0.14f}, {0.46f, 0.14f, 0.27f}, kTrim);
    p.Box({0, -0.12f, -0.27f}, {0.32f, 0.2f, 0.08f}, kTrim);
    for (int side : {-1, 1}) p.Box({side * 0.15f, 0.02f, 0.01f}, {0.06f, 0.5f, 0.03f}, kMetal);
}

void Duffel(ModelParts& p) {
    // An upright cylinder turned 90 degrees about z lies along x, so its height of 0.64 becomes
    // the bag's width.
    p.Cylinder({0, 0, -0.19f}, {0.38f, 0.64f, 0.38f}, kMain, Quat::Euler(0, 0, 90.0f));
    for (int side : {-1, 1})
        p.Cylinder({side * 0.33f, 0, -0.19f}, {0.4f, 0.03f, 0.4f}, kTrim, Quat::Euler(0, 0, 90.0f));
    p.Box({0, 0.22f, -0.19f}, {0.3f, 0.05f, 0.05f}, kMetal);
}

void Sack(ModelParts& p) {
    p.Ball({0, -0.04f, -0.2f}, {0.5f, 0.56f, 0.4f}, kMain);
    p.Cylinder({0, 0.27f, -0.2f}, {0.12f, 0.08f, 0.12f}, kTrim);
    // A cone is placed by its base, not its middle: this one spans 0.3 to 0.46.
    p.Cone({0, 0.3f, -0.2f}, {0.22f, 0.16f, 0.22f}, kMain);
}

void Satchel(ModelParts& p) {
    p.Box({0, -0.04f, -0.07f}, {0.42f, 0.32f, 0.12f}, kMain);
    p.Box({0, 0.05f, -0.14f}, {0.43f, 0.18f, 0.03f}, kTrim);
    p.Box({0, -0.02f, -0.16f}, {0.08f, 0.06f, 0.02f}, kMetal);
}

void Barrel(ModelParts& p) {
    p.Cylinder({0, 0, -0.22f}, {0.42f, 0.6f, 0.42f}, kMain);
    for (float y : {-0.2f, 0.2f}) p.Cylinder({0, y, -0.22f}, {0.45f, 0.05f, 0.45f}, kMetal);
    p.Cylinder({0, 0.31f, -0.22f}, {0.36f, 0.02f, 0.36f}, kTrim);
}

void Chest(ModelParts& p) {
    p.Box({0, -0.06f, -0.16f}, {0.5f, 0.32f, 0.32f}, kMain);
    p.Box({0, 0.16f, -0.16f}, {0.52f, 0.12f, 0.34f}, kTrim);
    p.Box({0, 0.07f, -0.335f}, {0.08f, 0.1f, 0.03f}, kMetal);
    for (int side : {-1, 1}) p.Box({side * 0.2f, 0.02f, -0.16f}, {0.04f, 0.46f, 0.35f}, kMetal);
}

std::shared_ptr<Mesh> Bake(BagShape shape) {
    ModelParts parts;
    // A new shape needs a case here, or its part list stays empty.
    switch (shape) {
        case BagShape::Backpack:
            Backpack(parts);
            break;
        case BagShape::Duffel:
            Duffel(parts);
            break;
        case BagShape::Sack:
            Sack(parts);
            break;
        case BagShape::Satchel:
            Satchel(parts);
            break;
        case BagShape::Barrel:
            Barrel(parts);
            break;
        case BagShape::Chest:
            Chest(parts);
            break;
    }
    return parts.Bake("Bag_" + std::to_string(static_cast<int>(shape)));
}

}  // namespace

std::shared_ptr<Mesh> MeshOf(BagShape shape) {
    static std::array<std::shared_ptr<Mesh>, kBagShapeCount> baked;
    // The array does no range check, so kBagShapeCount must stay above the highest enum value.
    auto& slot = baked[static_cast<int>(shape)];
    if (!slot) slot = Bake(shape);
    return slot;
}

}  // namespace mobtown::content
