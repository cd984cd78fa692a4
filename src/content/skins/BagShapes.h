// The bag model templates' meshes. A bag's origin is the middle of the side that rests on the
// wearer's back; the bag reaches out behind (towards -z). Light shades, tinted by the scheme.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace mobtown::content {

/// The bag templates, by BagType.
enum class BagShape { Backpack = 0, Duffel = 1, Sack = 2, Satchel = 3, Barrel = 4, Chest = 5 };
inline constexpr int kBagShapeCount = 6;

/// The mesh of `shape`, baked on first use and shared by every bag of that shape.
std::shared_ptr<Mesh> MeshOf(BagShape shape);

}  // namespace mobtown::content
