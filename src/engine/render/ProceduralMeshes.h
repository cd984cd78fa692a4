// Meshes made by code for the game's low-poly look. Every shape is flat-shaded (faces do not
// share vertices, so each face has one normal), has white vertex colours, sits centred on the
// origin unless said otherwise, and is wound with its front faces outwards (see Mesh::SetTriangles).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace mobtown::meshes {

/// A box of `size`, centred.
std::shared_ptr<Mesh> Box(Vec3 size = Vec3::One());
/// An upright cylinder, centred; `segments` around (at least 3).
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);
/// An upright cone: base on y = 0, tip at y = height.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
/// A UV sphere, centred; `segments` around (at least 3) and `rings` from pole to pole (at least 2).
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
/// An upright capsule of total `height` (at least 2 × radius), centred; rings per half-sphere.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 10, int capRings = 3);
/// A flat plane on y = 0 facing up, of width (x) by depth (z), split into cells.
std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int cellsX = 1, int cellsZ = 1);

/// One piece of a merged mesh: a mesh placed by `transform`, its vertex colours multiplied by `color`.
struct MeshPart {
    const Mesh* mesh = nullptr;
    Mat4 transform;
    Color color = Color::White();
    int subMesh = 0;  ///< the sub-mesh of the result the part goes into
};

/// Bakes parts into one mesh (all sub-meshes of each part into its target sub-mesh), e.g. a
/// house from boxes and a cone roof, each in its own colour. Null parts are skipped.
std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts);

/// Sets every vertex colour of `mesh` to `color`.
void Paint(Mesh& mesh, Color color);

/// A copy whose faces share the vertices they have in common (same position and colour; the
/// first one's uv is kept), with face-averaged normals. Far fewer vertices to transform, so
/// cheaper to draw in thousands; a flat-shaded material still shows every face flat.
std::shared_ptr<Mesh> Weld(const Mesh& mesh);

}  // namespace mobtown::meshes
