// The shape of each kind of town prop, built into a PropBuilder for a box of `s` metres (x wide,
// y high, z deep; origin at the bottom centre, front towards +z). A kind that is long one way is
// built along its own axis (see TownPropLook.cpp) and turned there.
#pragma once

#include "content/town/look/PropBuilder.h"

namespace mobtown::content::shapes {

// The street: slabs, greenery, furniture of the pavement, cars.
void Ground(PropBuilder& b, Vec3 s, int variant);
void Road(PropBuilder& b, Vec3 s, int variant);      // along z
void Sidewalk(PropBuilder& b, Vec3 s, int variant);  // along z
void Car(PropBuilder& b, Vec3 s, int variant);       // along z
void Tree(PropBuilder& b, Vec3 s, int variant);
void Bush(PropBuilder& b, Vec3 s, int variant);
void Bench(PropBuilder& b, Vec3 s, int variant);  // along x
void LampPost(PropBuilder& b, Vec3 s, int variant);
void Hydrant(PropBuilder& b, Vec3 s, int variant);
void Trashcan(PropBuilder& b, Vec3 s, int variant);

// Buildings and their parts.
void House(PropBuilder& b, Vec3 s, int variant);
void Building(PropBuilder& b, Vec3 s, int variant);
void Wall(PropBuilder& b, Vec3 s, int variant);  // along x
void Door(PropBuilder& b, Vec3 s, int variant);  // along x
void Roof(PropBuilder& b, Vec3 s, int variant);

// What stands in the houses.
void Sofa(PropBuilder& b, Vec3 s, int variant);  // along x
void Table(PropBuilder& b, Vec3 s, int variant);
void Chair(PropBuilder& b, Vec3 s, int variant);
void Bed(PropBuilder& b, Vec3 s, int variant);  // along z
void Fridge(PropBuilder& b, Vec3 s, int variant);
void Tv(PropBuilder& b, Vec3 s, int variant);  // along x
void Washer(PropBuilder& b, Vec3 s, int variant);
void Shelf(PropBuilder& b, Vec3 s, int variant);  // along x
void Plant(PropBuilder& b, Vec3 s, int variant);
void SmallBox(PropBuilder& b, Vec3 s, int variant);
void LargeBox(PropBuilder& b, Vec3 s, int variant);
void Crate(PropBuilder& b, Vec3 s, int variant);
void Barrel(PropBuilder& b, Vec3 s, int variant);

/// `c` darker (below 1) or lighter (above 1), alpha kept.
inline Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace mobtown::content::shapes
