// A list of coloured primitive pieces that bakes into one flat-shaded mesh: how the skin and bag
// models are put together.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ProceduralMeshes.h"

namespace mobtown::content {

class ModelParts {
public:
    /// Every piece added from now on is placed by `root` first (a whole-body bob or lean).
    void SetRoot(const Mat4& root) { root_ = root; }

    /// A box of `size` centred at `center`, turned by `rotation`.
    void Box(Vec3 center, Vec3 size, Color color, Quat rotation = Quat::Identity());
    /// A ball stretched to `size` (its diameters), centred.
    void Ball(Vec3 center, Vec3 size, Color color, Quat rotation = Quat::Identity());
    /// An upright cylinder of diameters `size.x`/`size.z` and height `size.y`, centred.
    void Cylinder(Vec3 center, Vec3 size, Color color, Quat rotation = Quat::Identity());
    /// A cone with its base centred at `base`, pointing along +y before `rotation`.
    void Cone(Vec3 base, Vec3 size, Color color, Quat rotation = Quat::Identity());
    /// A box hanging from `pivot` (its top face centred there), swung by `rotation`; what is
    /// added to the same limb goes through Attach.
    Mat4 Limb(Vec3 pivot, Quat rotation, Vec3 size, Color color);
    /// A box placed by `frame` (a limb's frame from Limb) at `offset` in that frame.
    void Attach(const Mat4& frame, Vec3 offset, Vec3 size, Color color);
    /// Any mesh placed by `local`, its vertex colours multiplied by `color`; the mesh must live
    /// until Bake.
    void Piece(const Mesh& mesh, const Mat4& local, Color color) { Add(&mesh, local, color); }

    std::shared_ptr<Mesh> Bake(std::string name) const;

private:
    void Add(const Mesh* mesh, const Mat4& local, Color color);

    Mat4 root_ = Mat4::Identity();
    std::vector<meshes::MeshPart> parts_;
};

}  // namespace mobtown::content
