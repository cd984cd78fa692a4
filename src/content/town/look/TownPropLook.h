// How the town's things look: a flat-shaded low-poly mesh made by code for every kind of thing
// the town file names, fitted to the thing's box, and one material per kind.
//
// A mesh has its origin at the bottom centre of its box and its front towards +z; a kind that is
// long one way (a car, a bench, a road) turns to lie along the longer side of the box it is given.
// Meshes are made once per kind, size and variant and shared, so that the renderer can draw the
// many copies of a street in one instanced call.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mobtown {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace mobtown

namespace mobtown::content {

/// Every kind the town file may name, in a fixed order.
const std::vector<std::string_view>& TownPropKinds();
bool IsTownPropKind(std::string_view kind);
/// How many colourings `kind` has (1 for an unknown kind); variant numbers wrap around it.
int TownPropVariants(std::string_view kind);
/// A size of the town's scale for `kind` in metres (a car 2 × 1.5 × 4.4), lying the kind's own way;
/// one metre each way for an unknown kind.
Vec3 TownPropTypicalSize(std::string_view kind);

/// The mesh of a thing of `kind` filling a box of `size` metres (x wide, y high, z deep), origin at
/// the bottom centre; `variant` picks one of its colourings (a street of houses in several
/// colours). "ground", "road" and "sidewalk" are slabs and may be 0 high (then 2 cm); every other
/// kind needs all three sides above 0. Made once per kind, size (to the millimetre) and variant.
/// An unknown kind or a bad size logs an error naming it and gives null.
std::shared_ptr<Mesh> TownPropMesh(std::string_view kind, Vec3 size, int variant = 0);

/// The shared material of `kind`: flat-shaded and lit, white so that the mesh's colours show,
/// opaque with "_Alpha" 1 so that a building can be faded through it. Null for an unknown kind
/// (with an error naming it).
std::shared_ptr<Material> TownPropMaterial(std::string_view kind);

/// Gives `object` a renderer showing `kind` at `size`, drawn instanced with every other thing of
/// the same kind, size and variant; null (nothing added) for an unknown kind or a bad size.
MeshRenderer* AddTownPropLook(GameObject& object, std::string_view kind, Vec3 size, int variant = 0);

}  // namespace mobtown::content
